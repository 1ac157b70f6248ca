#include "Animation.h"

#include "Sprite.h"

int Animation::draw(Vector position)
{
    if (sprite == nullptr)
        return -1;

    // An index out of range for this sprite draws nothing; the advance below wraps it
    sprite->draw(index, position);
    if (slowdownCount < 0)
        return 0;

    // Drawing advances the animation, so it counts draws, not steps
    int count = slowdownCount + 1;
    if (count >= sprite->getSlowdown())
    {
        count = 0;
        ++index;
        if (index >= sprite->getFrameCount())
            index = 0;
    }
    slowdownCount = count;
    return 0;
}

Box Animation::getBox() const
{
    if (sprite == nullptr)
        return Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f);
    const int w = sprite->getWidth();
    const int h = sprite->getHeight();
    return Box(Vector(static_cast<float>(-w / 2.0), static_cast<float>(-h / 2.0)), static_cast<float>(w),
               static_cast<float>(h));
}
