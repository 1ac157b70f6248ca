/*
 * A pick-up that holds fixed effect values from construction until the hero touches it; collisions
 * are the only events it handles. It blocks nothing, and on the hero's touch it sends one event
 * with all five values, queues itself for deletion and plays a sound.
 */
#include "PowerUp.h"

#include "EventCollision.h"
#include "EventPowerUp.h"
#include "WorldManager.h"
#include "collisionRules.h"
#include "eventTypes.h"
#include "objectTypes.h"
#include "playSound.h"
#include "resourceTable.h"

#include <utility>

PowerUp::PowerUp(std::string label, int x, int y, int vx, int vy, float initDamageMultiplier,
                 float initCooldownMultiplier, int initSpells, int initHealth, int initDuration)
{
    setSolidness(Solidness::Passable);
    setAltitude(4);
    setType(POWERUP_TYPE);
    setSprite(std::move(label));
    setVelocity(Vector(static_cast<float>(vx), static_cast<float>(vy)));
    setPosition(Vector(static_cast<float>(x), static_cast<float>(y)));
    damageMultiplier = initDamageMultiplier;
    cooldownMultiplier = initCooldownMultiplier;
    spells = initSpells;
    health = initHealth;
    duration = initDuration;
}

int PowerUp::eventHandler(const Event* event)
{
    if (event->getType() != COLLISION_EVENT)
        return -1;
    onCollision(static_cast<const EventCollision*>(event));
    return 1;
}

void PowerUp::onCollision(const EventCollision* event)
{
    // Only the hero takes it, and takes the whole effect at once
    if (!eitherIs(event, PLAYER_TYPE))
        return;
    // The hero's handler replaces its multipliers with these, adds the spells and health, and
    // counts the duration down in steps.
    const EventPowerUp effect(damageMultiplier, cooldownMultiplier, spells, health, duration);
    WorldManager::getInstance().onEvent(&effect);
    WorldManager::getInstance().markForDelete(this);
    playSound(POWER_UP_SOUND);
}
