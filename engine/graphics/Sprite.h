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
    /// Frames held.
    int getFrameCount() const { return frameCount; }
    /// Draws frame `index` in the sprite's colour. 0, or -1 when out of range (nothing drawn).
    int draw(int index, Vector position) const;

    /// Characters across every frame.
    int getWidth() const { return width; }
    /// Sets the characters across.
    void setWidth(int newWidth) { width = newWidth; }
    /// Characters down every frame.
    int getHeight() const { return height; }
    /// Sets the characters down.
    void setHeight(int newHeight) { height = newHeight; }
    /// The colour the frames are drawn in.
    Color getColor() const { return color; }
    /// Sets the colour the frames are drawn in.
    void setColor(Color newColor) { color = newColor; }
    /// Draws each frame is shown for before the next.
    int getSlowdown() const { return slowdown; }
    /// Sets the draws each frame is shown for.
    void setSlowdown(int newSlowdown) { slowdown = newSlowdown; }
    /// The label the sprite is found by.
    std::string getLabel() const { return label; }
    /// Sets the label the sprite is found by.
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
