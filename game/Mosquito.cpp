/*
 * Sets a mosquito up from a start cell and a velocity, with its sprite, 30 health and 50 points,
 * and passes every event to the base's stepAndHit; its own step does nothing.
 */
#include "Mosquito.h"

#include "EventCollision.h"
#include "collisionRules.h"
#include "objectTypes.h"
#include "resourceTable.h"

namespace
{
constexpr int MOSQUITO_HEALTH = 30;
constexpr int MOSQUITO_SCORE = 50;
constexpr int FEED = 4;
} // namespace

Mosquito::Mosquito(int x, int y, int dx, int dy)
{
    setPosition(Vector(static_cast<float>(x), static_cast<float>(y)));
    setVelocity(Vector(static_cast<float>(dx), static_cast<float>(dy)));
    setSprite(MOSQUITO_SPRITE);
    setHealth(MOSQUITO_HEALTH);
    setScoreValue(MOSQUITO_SCORE);
}

int Mosquito::eventHandler(const Event* event)
{
    return stepAndHit(event);
}

void Mosquito::step() {}

void Mosquito::hit(const EventCollision* collision)
{
    // The base's reaction to the collision runs first, and the feeding follows it.
    Enemy::hit(collision);
    // Every touch of the hero feeds it, up to its ceiling
    if (eitherIs(collision, PLAYER_TYPE))
        changeHealth(FEED);
}
