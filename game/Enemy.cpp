#include "Enemy.h"

#include "EventCollision.h"
#include "EventView.h"
#include "GameOver.h"
#include "WorldManager.h"
#include "collisionRules.h"
#include "eventTypes.h"
#include "objectTypes.h"
#include "playSound.h"
#include "resourceTable.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
constexpr int PLAIN_SCORE_VALUE = 25;
} // namespace

Enemy::Enemy(int x, int y, int dx, int dy, int initHealth) : Enemy()
{
    setPosition(Vector(static_cast<float>(x), static_cast<float>(y)));
    setVelocity(Vector(static_cast<float>(dx), static_cast<float>(dy)));
    setHealth(initHealth);
    scoreValue = PLAIN_SCORE_VALUE;
    setSolidness(Solidness::Passable);
}

Enemy::Enemy()
{
    setType(ENEMY_TYPE);
    setSprite(ENEMY_SPRITE);
    setSolidness(Solidness::Passable);
}

Enemy::~Enemy()
{
    // Mixing spells and sword strokes pays: the multiplier falls with the difference
    const int multiplier = std::max(2, 10 - std::abs(meleeHits - spellHits));
    int points = scoreValue * multiplier / 10;
    if (points <= 0)
        points = 1;
    const EventView score(SCORE_TAG, points, true);
    WorldManager::getInstance().onEvent(&score);
}

int Enemy::eventHandler(const Event* event)
{
    if (event->getType() == COLLISION_EVENT)
        hit(static_cast<const EventCollision*>(event));
    return 0;
}

int Enemy::stepAndHit(const Event* event)
{
    const std::string eventType = event->getType();
    if (eventType == STEP_EVENT)
        step();
    else if (eventType == COLLISION_EVENT)
        hit(static_cast<const EventCollision*>(event));
    return 0;
}

void Enemy::step() {}

void Enemy::hit(const EventCollision* collision)
{
    // Turn back at walls: the move into the wall still completes, so the enemy spends a step in it
    if (eitherIs(collision, WALL_TYPE))
    {
        const Vector v = getVelocity();
        setVelocity(Vector(-v.getX(), -v.getY()));
        return;
    }
    if (eitherIs(collision, PLAYER_SPELL_TYPE))
    {
        ++spellHits;
        return;
    }
    if (eitherIs(collision, PLAYER_MELEE_TYPE))
        ++meleeHits;
}

void Enemy::setHealth(int newHealth)
{
    health = newHealth;
    maxHealth = newHealth;
}

void Enemy::changeHealth(int delta)
{
    health = std::min(health + delta, maxHealth);
    if (health > 0)
        return;
    // Dying again on a later call repeats all of this, as the game expects
    WorldManager::getInstance().markForDelete(this);
    playSound(ENEMY_DEATH_SOUND);
    if (getType() == BOSS_TYPE)
        new GameOver(GAME_WON_SPRITE);
}
