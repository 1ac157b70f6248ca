#pragma once

#include "Color.h"
#include "Vector.h"

#include <string>

/// One picture: width x height characters stored row after row without separators.
class Frame
{
public:
    Frame() = default;
    /// A frame of initWidth x initHeight characters, row after row in initText.
    Frame(int initWidth, int initHeight, std::string initText);

    /// Characters across.
    int getWidth() const { return width; }
    /// Sets the characters across.
    void setWidth(int newWidth) { width = newWidth; }
    /// Characters down.
    int getHeight() const { return height; }
    /// Sets the characters down.
    void setHeight(int newHeight) { height = newHeight; }
    /// The characters, row after row.
    std::string getText() const { return text; }
    /// Sets the characters, row after row.
    void setText(std::string newText);

    /// Draws the frame centred on the position. 0, or -1 when the text is empty.
    int draw(Vector position, Color color) const;

private:
    int width = 0;
    int height = 0;
    std::string text;
};
