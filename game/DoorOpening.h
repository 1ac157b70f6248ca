#pragma once

#include "Object.h"

/// The door's bars giving way where the door stood, so that its opening is seen: a picture that
/// touches nothing, plays its frames once and goes.
class DoorOpening : public Object
{
public:
    explicit DoorOpening(Vector where);

    /// Counts down its life on step events. Always 0.
    int eventHandler(const Event* event) override;

private:
    int stepsLeft = 0;
};
