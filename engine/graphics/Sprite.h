#pragma once

#include "Color.h"
#include "Frame.h"
#include "Vector.h"

#include <string>
#include <vector>

/// A named sequence of frames sharing a size, a colour and a playback speed.
class Sprite
{
public:
    /// Room for `initCapacity` frames, none held yet; colour White.
    explicit Sprite(int initCapacity);
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    /// Copies the frame into the next slot. 0, or -1 when the sprite is full (unchanged).
    int pushFrame(Frame frame);
    /// A copy of frame `index`, or an empty Frame when out of range.
    Frame getFrame(int index) const;
    int getFrameCount() const { return frameCount; }
    /// Draws frame `index` in the sprite's colour. 0, or -1 when out of range (nothing drawn).
    int draw(int index, Vector position) const;

    int getWidth() const { return width; }
    void setWidth(int newWidth) { width = newWidth; }
    int getHeight() const { return height; }
    void setHeight(int newHeight) { height = newHeight; }
    Color getColor() const { return color; }
    void setColor(Color newColor) { color = newColor; }
    int getSlowdown() const { return slowdown; }
    void setSlowdown(int newSlowdown) { slowdown = newSlowdown; }
    std::string getLabel() const { return label; }
    void setLabel(std::string newLabel);

private:
    int width = 0;
    int height = 0;
    int capacity;
    int frameCount = 0;
    int slowdown = 0;
    std::string label;
    Color color = Color::White;
    std::vector<Frame> frames;
};
