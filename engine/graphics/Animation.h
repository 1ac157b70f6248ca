#pragma once

#include "Box.h"
#include "Vector.h"

class Sprite;

/// The playback state of a sprite inside an object: which frame shows and for how many draws.
class Animation
{
public:
    Animation() = default;

    /// Replaces the sprite alone; index and count stay.
    void setSprite(Sprite* newSprite) { sprite = newSprite; }
    /// The sprite shown, null for none.
    Sprite* getSprite() const { return sprite; }
    /// The frame shown.
    int getIndex() const { return index; }
    /// Shows frame newIndex.
    void setIndex(int newIndex) { index = newIndex; }
    /// Draws the current frame has had toward the sprite's slowdown; negative when frozen.
    int getSlowdownCount() const { return slowdownCount; }
    /// A negative count freezes the animation on its frame.
    void setSlowdownCount(int newCount) { slowdownCount = newCount; }

    /// Draws the current frame at the position, then advances. 0, or -1 without a sprite.
    int draw(Vector position);
    /// The picture's box relative to the position: the sprite's size centred, or a box just under one cell.
    Box getBox() const;

private:
    Sprite* sprite = nullptr;
    int index = 0;
    int slowdownCount = 0;
};
