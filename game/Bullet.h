#pragma once

#include "Object.h"

#include <string>

class EventCollision;

/// Every projectile: the hero's sword stroke and spells and the boss's shots. Flies by its
/// velocity, may count down a lifetime, and on collision damages an enemy, stops at a wall,
/// or vanishes on touching the hero.
class Bullet : public Object
{
public:
    /// The character the hero's spell is drawn with.
    static constexpr char SPELL_CHARACTER = '*';

    Bullet(Vector where, std::string bulletType, std::string sprite, int initDamage, int initLifetime,
           bool initHasLifetime);

    /// Step and collision rules. Always 0.
    int eventHandler(const Event* event) override;
    /// Its picture; the hero's spell in cyan of its own, and the sword stroke with the hero kept
    /// in sight over it.
    int draw() override;

    int getDamage() const { return damage; }
    void setDamage(int newDamage) { damage = newDamage; }

private:
    void onCollision(const EventCollision* collision);

    int damage;
    bool hasLifetime;
    int lifetime;
};
