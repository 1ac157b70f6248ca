#pragma once

#include "Object.h"

class EventCollision;

/// Base of every hostile creature: health with a ceiling, a score value, and counts of the
/// hero's spells and sword strokes it has taken, which decide the score it reports when destroyed.
class Enemy : public Object
{
public:
    /// A plain patrolling enemy: position (x, y), velocity (dx, dy), health and ceiling `health`, score 25.
    Enemy(int x, int y, int dx, int dy, int health);
    /// The base the other kinds build on: everything at 0.
    Enemy();
    /// Reports the score to the displays ("SCORE", added).
    ~Enemy() override;

    /// Collisions go to hit(); everything else is ignored. Always 0.
    int eventHandler(const Event* event) override;
    /// A per-step action for the kinds that have one; the plain enemy does nothing.
    virtual void step();
    /// Turns back at walls; counts spell and sword hits.
    virtual void hit(const EventCollision* collision);

    /// Sets both the health and its ceiling.
    void setHealth(int newHealth);
    int getHealth() const { return health; }
    /// The ceiling of the health: what it started at.
    int getMaxHealth() const { return maxHealth; }
    /// Adds delta up to the ceiling; at 0 or below the enemy dies (again on every such call).
    void changeHealth(int delta);
    void setScoreValue(int newScoreValue) { scoreValue = newScoreValue; }
    int getScoreValue() const { return scoreValue; }

protected:
    /// The handler of the kinds that act every step: step events go to step(), collisions to
    /// hit(), everything else is ignored. Always 0.
    int stepAndHit(const Event* event);

private:
    int health = 0;
    int maxHealth = 0;
    int scoreValue = 0;
    int meleeHits = 0;
    int spellHits = 0;
};
