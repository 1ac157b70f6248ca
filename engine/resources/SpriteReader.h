#pragma once

/// \file
/// The sprite file reader and the helpers of the sprite file format (see the page \ref sprite_files).

#include "Color.h"
#include "LoadReport.h"

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <vector>

class Sprite;

/// Reads the sprite file format from a stream; the resource manager keeps what it makes.
class SpriteReader
{
public:
    // Most a sprite may declare; beyond them it is read as a sprite with no frames and no size
    /// Most frames a sprite may declare.
    static constexpr int MAX_FRAMES = 256;
    /// Most characters across a sprite may declare.
    static constexpr int MAX_WIDTH = 256;
    /// Most characters down a sprite may declare.
    static constexpr int MAX_HEIGHT = 256;
    // Most characters a sprite holds: frames x width x height may declare no more, rows longer than
    // declared are kept only up to it in all, and no line is read longer than it
    /// Most characters a sprite may hold in all.
    static constexpr int MAX_CELLS = 1 << 22;

    /// Most problems one read tells of.
    static constexpr std::size_t MAX_PROBLEMS = 64;

    /// The sprite the header, body and footer sections make, read from the stream's current place
    /// in that order; unlabelled. A stream that cannot be read reads as empty sections. What is
    /// wrong with the file is added to `problems`, when given, with its line (file and label left
    /// empty); the sprite is the same either way.
    static std::unique_ptr<Sprite> read(std::istream& stream, std::vector<LoadReport>* problems = nullptr);
};

/// The lines of one section of a sprite file, from the stream's current place; each line keeps at
/// most SpriteReader::MAX_CELLS characters.
std::vector<std::string> readSection(std::istream& stream, const std::string& tag);
/// A copy with every ASCII capital lowered.
std::string toLowerCase(std::string text);
/// The colour for a header colour number; Undefined outside -1..7.
Color toColor(int value);
