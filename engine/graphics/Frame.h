#pragma once

#include "Color.h"
#include "Vector.h"

#include <string>

/// One picture: width x height characters stored row after row without separators.
class Frame
{
public:
    Frame() = default;
    Frame(int initWidth, int initHeight, std::string initText);

    int getWidth() const { return width; }
    void setWidth(int newWidth) { width = newWidth; }
    int getHeight() const { return height; }
    void setHeight(int newHeight) { height = newHeight; }
    std::string getText() const { return text; }
    void setText(std::string newText);

    /// Draws the frame centred on the position. 0, or -1 when the text is empty.
    int draw(Vector position, Color color) const;

private:
    int width = 0;
    int height = 0;
    std::string text;
};
