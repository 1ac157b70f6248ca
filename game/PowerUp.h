#pragma once

#include "Object.h"

#include <string>

class EventCollision;

/// A pick-up that hands its whole effect to the hero in one event, then removes itself.
class PowerUp : public Object
{
public:
    PowerUp(std::string label, int x, int y, int vx, int vy, float initDamageMultiplier, float initCooldownMultiplier,
            int initSpells, int initHealth, int initDuration);

    /// Collisions (1); -1 for every other event.
    int eventHandler(const Event* event) override;

private:
    void onCollision(const EventCollision* event);

    float damageMultiplier;
    float cooldownMultiplier;
    int spells;
    int health;
    int duration;
};
