#pragma once

#include "Event.h"

/// The whole effect of a power-up, handed to whoever applies it.
class EventPowerUp : public Event
{
public:
    /// A power-up with these multipliers, spells, health and duration in steps.
    EventPowerUp(float initDamageMultiplier, float initCooldownMultiplier, int initSpells, int initHealth,
                 int initDuration);

    /// Factor on the damage dealt.
    float getDamageMultiplier() const { return damageMultiplier; }
    /// Factor on the cooldown between attacks.
    float getCooldownMultiplier() const { return cooldownMultiplier; }
    /// Spells added.
    int getSpells() const { return spells; }
    /// Health added.
    int getHealth() const { return health; }
    /// Steps the multipliers last.
    int getDuration() const { return duration; }

private:
    float damageMultiplier;
    float cooldownMultiplier;
    int spells;
    int health;
    int duration;
};
