#pragma once

#include <string>
#include <vector>

/// The lines of a text, without their line breaks: what a program printed, or a file it wrote.
std::vector<std::string> linesOf(const std::string& text);
