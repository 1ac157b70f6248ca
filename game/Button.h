#pragma once

#include "Object.h"

class EventCollision;

/// A floor button that the hero presses by walking into it, telling every object.
class Button : public Object
{
public:
    Button(int x, int y);

    /// Collisions run the press rule; everything else is ignored. Always 0.
    int eventHandler(const Event* event) override;

private:
    void press(const EventCollision* collision);
};
