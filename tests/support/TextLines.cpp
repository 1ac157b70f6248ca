/*
 * Splits text into lines with getline, so a final line break adds no empty line.
 */
#include "TextLines.h"

#include <sstream>

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // An empty text gives no lines; a last line without a line break is still kept.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
