#include "Bullet.h"

#include "DisplayManager.h"
#include "Enemy.h"
#include "EventCollision.h"
#include "Player.h"
#include "WorldManager.h"
#include "collisionRules.h"
#include "eventTypes.h"
#include "objectTypes.h"
#include "utility.h"

#include <string>
#include <utility>

Bullet::Bullet(Vector where, std::string bulletType, std::string sprite, int initDamage, int initLifetime,
               bool initHasLifetime)
{
    setPosition(where);
    setType(std::move(bulletType));
    setSprite(std::move(sprite));
    setSolidness(Solidness::Passable);
    damage = initDamage;
    lifetime = initLifetime;
    hasLifetime = initHasLifetime;
}

int Bullet::eventHandler(const Event* event)
{
    const std::string eventType = event->getType();
    if (eventType == STEP_EVENT && hasLifetime)
    {
        --lifetime;
        if (lifetime <= 0)
            WorldManager::getInstance().markForDelete(this);
    }
    if (eventType == COLLISION_EVENT)
        onCollision(static_cast<const EventCollision*>(event));
    return 0;
}

void Bullet::onCollision(const EventCollision* collision)
{
    WorldManager& world = WorldManager::getInstance();
    // A wall stops every bullet; the rules below still apply to the same collision
    if (eitherIs(collision, WALL_TYPE))
        world.markForDelete(this);

    if (getType() == ENEMY_BULLET_TYPE)
    {
        if (eitherIs(collision, PLAYER_TYPE))
            world.markForDelete(this);
        return;
    }

    if (eitherIs(collision, ENEMY_TYPE) || eitherIs(collision, BOSS_TYPE))
    {
        // Every object of type "Enemy" or "Boss" is an Enemy
        if (auto* target = dynamic_cast<Enemy*>(otherThan(collision, this)))
            target->changeHealth(-damage);
        world.markForDelete(this);
    }
}

int Bullet::draw()
{
    const std::string kind = getType();
    // The spell shares its picture's shape with the boss's shots, so it takes a colour they never have
    if (kind == PLAYER_SPELL_TYPE)
        return DisplayManager::getInstance().drawCharacter(getPosition(), SPELL_CHARACTER, Color::Cyan);
    const int drawn = Object::draw();
    // The stroke starts at the hero; drawn again over it, the hero stays in sight while it strikes
    if (kind == PLAYER_MELEE_TYPE)
        Player::drawAgainWithin(worldBox(this));
    return drawn;
}
