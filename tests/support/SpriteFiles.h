#pragma once

#include <string>
#include <vector>

class Sprite;

/// A sprite file: the header lines, then the body lines, then an empty footer.
std::string spriteFile(const std::string& header, const std::string& body);
/// Every byte value, NUL and line ends included, in a scrambled order: 4096 bytes.
std::string binaryJunk();
/// The text of each of the sprite's frames, in order.
std::vector<std::string> frameTexts(const Sprite& sprite);
