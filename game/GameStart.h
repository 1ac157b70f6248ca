#pragma once

#include "ViewObject.h"

/// The start screen: shows the title or the instructions and waits for P, I, B or Q.
class GameStart : public ViewObject
{
public:
    GameStart();

    /// Acts on keyboard events (any action) by key; always 0.
    int eventHandler(const Event* event) override;
    /// Draws its picture as any object draws its sprite.
    int draw() override;
    /// The level start: removes this screen at once and builds a whole game.
    void startGame();
};
