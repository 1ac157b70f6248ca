#pragma once

#include "Event.h"

/// The whole effect of a power-up, handed to whoever applies it.
class EventPowerUp : public Event
{
public:
    EventPowerUp(float initDamageMultiplier, float initCooldownMultiplier, int initSpells, int initHealth,
                 int initDuration);

    float getDamageMultiplier() const { return damageMultiplier; }
    float getCooldownMultiplier() const { return cooldownMultiplier; }
    int getSpells() const { return spells; }
    int getHealth() const { return health; }
    int getDuration() const { return duration; }

private:
    float damageMultiplier;
    float cooldownMultiplier;
    int spells;
    int health;
    int duration;
};
