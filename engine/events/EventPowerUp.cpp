/*
 * Stores the two multipliers, spells, health and duration as given, without range checks, then
 * tags the event with the power-up type.
 */
#include "EventPowerUp.h"

#include "eventTypes.h"

EventPowerUp::EventPowerUp(float initDamageMultiplier, float initCooldownMultiplier, int initSpells, int initHealth,
                           int initDuration)
    : damageMultiplier(initDamageMultiplier), cooldownMultiplier(initCooldownMultiplier), spells(initSpells),
      health(initHealth), duration(initDuration)
{
    setType(POWERUP_EVENT);
}
