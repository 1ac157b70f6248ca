#pragma once

#include "Box.h"
#include "Object.h"
#include "Vector.h"

class EventCollision;
class EventKeyboard;
class EventMouse;
class EventPowerUp;
class Reticle;

/// The two attacks the mouse buttons make.
enum class AttackKind : int
{
    MeleeAttack = 0, ///< sword stroke
    SpellAttack = 1, ///< spell
};

/// The hero: walks with W A S D, strikes with the left button, casts spells at the reticle with the
/// right, loses health to enemies and their shots, takes power-ups, and dies into the lost screen.
class Player : public Object
{
public:
    Player();
    /// Queues the reticle for deletion and logs "Player destroyed".
    ~Player() override;

    /// Keyboard, mouse, step, collision and power-up events (1); -1 for every other event.
    int eventHandler(const Event* event) override;
    /// The hero in white, its face "@" with a point on the side it faces: "-@>" or "<@-". The display's result.
    int draw() override;
    /// Draws the hero again when it stands within the box, so that a picture just drawn over it
    /// (its own sword stroke, the boss) leaves it in sight.
    static void drawAgainWithin(Box worldBox);

    int getHealth() const { return health; }
    int getSpells() const { return spells; }

private:
    void onKeyboard(const EventKeyboard* event);
    void onMouse(const EventMouse* event);
    void onStep();
    void onCollision(const EventCollision* event);
    void onPowerUp(const EventPowerUp* event);
    void attack(AttackKind kind);
    void changeHealth(int delta);

    float speed = 1.0f;
    AttackKind leftAttack = AttackKind::MeleeAttack;
    AttackKind rightAttack = AttackKind::SpellAttack;
    Vector moveVelocity;
    int health = 5;
    int attackCooldown = 0;
    Vector facing = Vector(1, 0);
    Reticle* reticle = nullptr;
    int invulnerableTimer = 0;
    int powerUpTimer = 0;
    int spells = 5;
    float damageMultiplier = 1.0f;
    float cooldownMultiplier = 1.0f;
};
