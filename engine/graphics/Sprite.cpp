#include "Sprite.h"

#include <algorithm>
#include <utility>

Sprite::Sprite(int initCapacity) : capacity(std::max(0, initCapacity)), frames(static_cast<std::size_t>(capacity)) {}

int Sprite::pushFrame(Frame frame)
{
    if (frameCount >= capacity)
        return -1;
    frames[static_cast<std::size_t>(frameCount)] = std::move(frame);
    ++frameCount;
    return 0;
}

Frame Sprite::getFrame(int index) const
{
    if (index < 0 || index >= frameCount)
        return Frame();
    return frames[static_cast<std::size_t>(index)];
}

int Sprite::draw(int index, Vector position) const
{
    if (index < 0 || index >= frameCount)
        return -1;
    // Only the index can fail here: a frame in range with nothing to show still counts as drawn
    frames[static_cast<std::size_t>(index)].draw(position, color);
    return 0;
}

void Sprite::setLabel(std::string newLabel)
{
    label = std::move(newLabel);
}
