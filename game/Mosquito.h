#pragma once

#include "Enemy.h"

/// A patrolling enemy that feeds on the hero: each touch gives it 4 health, up to 30.
class Mosquito : public Enemy
{
public:
    Mosquito(int x, int y, int dx, int dy);

    /// Steps go to step(), collisions to hit(). Always 0.
    int eventHandler(const Event* event) override;
    /// Does nothing.
    void step() override;
    /// Turns at walls and counts hits as any enemy, then feeds on the hero.
    void hit(const EventCollision* collision) override;
};
