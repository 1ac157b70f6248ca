#pragma once

#include "ViewObject.h"

#include <string>

/// The lost or won picture: shows for its sprite's frame count plus slowdown in steps, then
/// clears the whole world and brings back a start screen.
class GameOver : public ViewObject
{
public:
    /// The lost form, showing "GameOver".
    GameOver();
    /// The won form, showing the sprite with this label ("GameWon").
    explicit GameOver(const std::string& label);
    /// Queues every object in the world for deletion, then creates a new start screen.
    ~GameOver() override;

    /// Counts down on step events (1); 0 for every other event.
    int eventHandler(const Event* event) override;
    /// Draws its picture as any object draws its sprite.
    int draw() override;

private:
    int timeToLive = 0;
};
