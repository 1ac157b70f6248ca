#pragma once

#include "Enemy.h"

#include <string>

class Object;

/// The last enemy: stands in the boss room and fires patterned volleys in three phases by health.
class Boss : public Enemy
{
public:
    Boss();

    /// Steps go to step(), collisions to hit(). Always 0.
    int eventHandler(const Event* event) override;
    /// The attack routine: waits out its cooldown, then fires the next volley of its phase.
    void step() override;
    /// Its picture, and the hero again over it when the hero stands within it. The display's result.
    int draw() override;

private:
    void attackPhase1(float aim);
    void attackPhase2(float aim);
    void attackPhase3(float aim);
    /// One shot from the boss at `degrees`, flying at `speed` cells per step.
    void shoot(const std::string& sprite, float degrees, float shotSpeed);

    float attackCooldown = 75;
    int patternStep = 0;
    int lastPhase = 1;
    int phase = 1;
    int spinCount = 0;
    int spinDirection = 1;
};
