#include "Player.h"

#include "Bullet.h"
#include "DisplayManager.h"
#include "EventCollision.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventPowerUp.h"
#include "EventView.h"
#include "GameManager.h"
#include "GameOver.h"
#include "LogManager.h"
#include "ObjectList.h"
#include "ObjectListIterator.h"
#include "PauseScreen.h"
#include "Reticle.h"
#include "WorldManager.h"
#include "collisionRules.h"
#include "eventTypes.h"
#include "objectTypes.h"
#include "playSound.h"
#include "resourceTable.h"
#include "utility.h"

#include <cmath>

namespace
{
constexpr int BASE_DAMAGE = 4;
constexpr int MELEE_COOLDOWN = 10;
constexpr int SPELL_COOLDOWN = 15;
constexpr int MELEE_LIFETIME = 2;
constexpr float MELEE_REACH = 4;
// Nonzero, so the world moves the stroke and tests it for hits, while it stays in place to the eye
constexpr float MELEE_DRIFT = 0.0001f;
// A spell covers the distance to the reticle in ten steps
constexpr float SPELL_PACE = 0.1f;
constexpr int INVULNERABLE_STEPS = 12;

// The integer nearest to x, halves away from zero
int nearest(float x)
{
    return static_cast<int>(std::lround(x));
}

void sendView(const char* tag, int value)
{
    const EventView change(tag, value, true);
    WorldManager::getInstance().onEvent(&change);
}
} // namespace

Player::Player()
{
    health = 5;
    facing = Vector(1, 0);
    setSprite(PLAYER_SPRITE);
    speed = 1.0f;
    setPosition(Vector(146, 30));
    setType(PLAYER_TYPE);
    setSolidness(Solidness::Blocking);
    moveVelocity = Vector(0, 0);
    leftAttack = AttackKind::MeleeAttack;
    rightAttack = AttackKind::SpellAttack;
    attackCooldown = 0;
    reticle = new Reticle;
    damageMultiplier = 1.0f;
    cooldownMultiplier = 1.0f;
    spells = 5;
    setAltitude(0);
}

Player::~Player()
{
    WorldManager::getInstance().markForDelete(reticle);
    vp::LogManager::getInstance().writeLog("Player destroyed");
}

int Player::eventHandler(const Event* event)
{
    const std::string eventType = event->getType();
    if (eventType == KEYBOARD_EVENT)
    {
        vp::LogManager::getInstance().writeLog("Got keyboard event in player");
        onKeyboard(static_cast<const EventKeyboard*>(event));
        return 1;
    }
    if (eventType == MOUSE_EVENT)
    {
        onMouse(static_cast<const EventMouse*>(event));
        return 1;
    }
    if (eventType == STEP_EVENT)
    {
        onStep();
        return 1;
    }
    if (eventType == COLLISION_EVENT)
    {
        onCollision(static_cast<const EventCollision*>(event));
        return 1;
    }
    if (eventType == POWERUP_EVENT)
    {
        onPowerUp(static_cast<const EventPowerUp*>(event));
        return 1;
    }
    return -1;
}

int Player::draw()
{
    // Where its three-wide picture stands: one cell either side of its position
    const Vector left(getPosition().getX() - 1, getPosition().getY());
    return DisplayManager::getInstance().drawString(left, facing.getX() < 0 ? "<@-" : "-@>", Justification::Left,
                                                    Color::White);
}

void Player::drawAgainWithin(Box worldBox)
{
    const ObjectList heroes = WorldManager::getInstance().objectsOfType(PLAYER_TYPE);
    if (heroes.isEmpty())
        return;
    Object* hero = ObjectListIterator(&heroes).currentObject();
    if (boxesIntersect(worldBox, ::worldBox(hero)))
        hero->draw();
}

void Player::onStep()
{
    // The counters keep going below zero; only the tests against zero read them
    --invulnerableTimer;
    --powerUpTimer;
    if (powerUpTimer == 0)
    {
        leftAttack = AttackKind::MeleeAttack;
        rightAttack = AttackKind::SpellAttack;
        cooldownMultiplier = 1.0f;
        damageMultiplier = 1.0f;
    }
    // Stand still unless a key moves the hero again during this step
    moveVelocity = Vector(0, 0);
    setVelocity(moveVelocity);
    --attackCooldown;
}

void Player::onKeyboard(const EventKeyboard* event)
{
    const bool held = event->getKeyboardAction() == KeyboardAction::Down;
    // Esc, P and Pause (also the window losing the focus) stop the game until Esc or P
    const Key key = event->getKey();
    if (event->getKeyboardAction() == KeyboardAction::Pressed &&
        (key == Key::Escape || key == Key::P || key == Key::Pause))
    {
        new PauseScreen;
        return;
    }
    switch (key)
    {
    case Key::A:
        // A and D act on every action, so the step of a release still moves the hero
        if (held)
            facing.setX(-1);
        moveVelocity.setX(-2 * speed);
        break;
    case Key::D:
        if (held)
            facing.setX(1);
        moveVelocity.setX(2 * speed);
        break;
    case Key::W:
        if (held)
            moveVelocity.setY(-speed);
        break;
    case Key::S:
        if (held)
            moveVelocity.setY(speed);
        break;
    case Key::Q:
        if (held)
            GameManager::getInstance().setGameOver(true);
        break;
    default:
        break;
    }
    setVelocity(moveVelocity);
}

void Player::onMouse(const EventMouse* event)
{
    if (attackCooldown > 0)
        return;
    // A click and every held step both count; the cooldown paces the attacks
    switch (event->getMouseButton())
    {
    case MouseButton::Left:
        attack(leftAttack);
        break;
    case MouseButton::Right:
        if (spells > 0)
            attack(rightAttack);
        break;
    default:
        break;
    }
}

void Player::attack(AttackKind kind)
{
    const int damage = nearest(BASE_DAMAGE * damageMultiplier);
    if (kind == AttackKind::MeleeAttack)
    {
        const Vector offset(facing.getX() == -1 ? -MELEE_REACH : MELEE_REACH, 0);
        auto* stroke =
            new Bullet(getPosition() + offset, PLAYER_BULLET_TYPE, MELEE_SPRITE, damage, MELEE_LIFETIME, true);
        stroke->setType(PLAYER_MELEE_TYPE);
        attackCooldown = nearest(MELEE_COOLDOWN * cooldownMultiplier);
        stroke->setVelocity(Vector(0, MELEE_DRIFT));
        playSound(SWORD_SOUND);
        return;
    }

    sendView(SPELLS_TAG, -1);
    --spells;
    const Vector toReticle = (reticle->getPosition() - getPosition()) * SPELL_PACE;
    auto* spell = new Bullet(getPosition(), PLAYER_BULLET_TYPE, BULLET1_SPRITE, damage, 0, false);
    spell->setType(PLAYER_SPELL_TYPE);
    spell->setVelocity(toReticle);
    attackCooldown = nearest(SPELL_COOLDOWN * cooldownMultiplier);
    playSound(SPELL_SOUND);
}

void Player::onCollision(const EventCollision* event)
{
    if (invulnerableTimer > 0)
        return;
    // Only enemies and their shots hurt; each harm protects for the next steps
    if (eitherIs(event, ENEMY_BULLET_TYPE))
    {
        changeHealth(-1);
        invulnerableTimer = INVULNERABLE_STEPS;
        playSound(DAMAGE_SOUND);
    }
    if (eitherIs(event, ENEMY_TYPE))
    {
        changeHealth(-1);
        invulnerableTimer = INVULNERABLE_STEPS;
        playSound(DAMAGE_SOUND);
    }
}

void Player::changeHealth(int delta)
{
    health += delta;
    sendView(HP_TAG, delta);
    if (health <= 0)
    {
        WorldManager::getInstance().markForDelete(this);
        playSound(PLAYER_DEATH_SOUND);
        new GameOver;
    }
}

void Player::onPowerUp(const EventPowerUp* event)
{
    // The multipliers are replaced, not multiplied
    damageMultiplier = event->getDamageMultiplier();
    cooldownMultiplier = event->getCooldownMultiplier();
    spells += event->getSpells();
    health += event->getHealth();
    sendView(SPELLS_TAG, event->getSpells());
    sendView(HP_TAG, event->getHealth());
    powerUpTimer = event->getDuration();
}
