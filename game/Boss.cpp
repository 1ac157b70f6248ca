#include "Boss.h"

#include "Bullet.h"
#include "ObjectListIterator.h"
#include "Player.h"
#include "WorldManager.h"
#include "objectTypes.h"
#include "playSound.h"
#include "resourceTable.h"
#include "utility.h"

#include <cstdlib>

namespace
{
constexpr int BOSS_HEALTH = 70;
constexpr int BOSS_SCORE = 150;
constexpr float FIRST_ATTACK_DELAY = 75;
// Health at or below which the second and third phases begin
constexpr int PHASE_2_HEALTH = 50;
constexpr int PHASE_3_HEALTH = 28;
// The spinning cross fires while its count has not passed this, turning a degree per volley
constexpr int SPIN_VOLLEYS = 90;
} // namespace

Boss::Boss()
{
    patternStep = 0;
    setPosition(Vector(75, 13));
    setHealth(BOSS_HEALTH);
    attackCooldown = FIRST_ATTACK_DELAY;
    setSprite(BOSS_SPRITE);
    setType(BOSS_TYPE);
    setScoreValue(BOSS_SCORE);
    lastPhase = 1;
    spinCount = 0;
    spinDirection = 1;
    phase = 1;
}

int Boss::eventHandler(const Event* event)
{
    return stepAndHit(event);
}

void Boss::step()
{
    if (attackCooldown > 0)
    {
        attackCooldown -= 1;
        return;
    }
    // Attack only while there is a hero to aim at
    const ObjectList heroes = WorldManager::getInstance().objectsOfType(PLAYER_TYPE);
    if (heroes.isEmpty())
        return;
    const Object* hero = ObjectListIterator(&heroes).currentObject();
    const float aim = radiansToDegrees(angleTo(getPosition(), hero->getPosition()));

    // The phase follows the health; entering a new phase starts its pattern from the top
    const int h = getHealth();
    if (h > PHASE_2_HEALTH)
    {
        phase = 1;
    }
    else if (h > PHASE_3_HEALTH)
    {
        phase = 2;
        if (lastPhase != 2)
        {
            lastPhase = 2;
            patternStep = 0;
        }
    }
    else
    {
        phase = 3;
        if (lastPhase != 3)
        {
            lastPhase = 3;
            patternStep = 0;
        }
    }

    if (phase == 1)
        attackPhase1(aim);
    else if (phase == 2)
        attackPhase2(aim);
    else
        attackPhase3(aim);
}

void Boss::attackPhase1(float aim)
{
    if (patternStep == 0 || patternStep == 1)
    {
        // Aimed triple
        for (const float offset : {-15.0f, 0.0f, 15.0f})
            shoot(BULLET1_SPRITE, aim + offset, 0.7f);
        attackCooldown = static_cast<float>(6 * patternStep + 18);
        ++patternStep;
        playSound(BOSS_MAGIC_1_SOUND);
    }
    else if (patternStep == 2)
    {
        // Ring, not aimed
        for (int i = 0; i < 8; ++i)
            shoot(BULLET3_SPRITE, static_cast<float>(45 * i), 1.1f);
        attackCooldown = 40;
        patternStep = 0;
        playSound(BOSS_MAGIC_2_SOUND);
    }
}

void Boss::attackPhase2(float aim)
{
    if (patternStep == 0 || patternStep == 1)
    {
        // Double fan: a slow wide one and a faster narrow one
        for (const float offset : {-36.0f, -12.0f, 12.0f, 36.0f})
            shoot(BULLET1_SPRITE, aim + offset, 0.4f);
        for (const float offset : {-24.0f, 0.0f, 24.0f})
            shoot(BULLET2_SPRITE, aim + offset, 0.67f);
        attackCooldown = 12;
        ++patternStep;
        playSound(BOSS_MAGIC_1_SOUND);
    }
    else if (patternStep == 2 || patternStep == 7)
    {
        // Pause
        attackCooldown = 25;
        patternStep = patternStep == 7 ? 0 : patternStep + 1;
    }
    else if (patternStep >= 3 && patternStep <= 6)
    {
        // Arrowhead: pairs of shots whose spread and speed grow along the aim line into a diamond
        for (int k = -4; k <= 4; ++k)
        {
            for (const int s : {-1, 1})
            {
                const float offset = 1.5f * static_cast<float>(s) * static_cast<float>(std::abs(k) - 4);
                shoot(BULLET1_SPRITE, aim + offset, 0.7f + 0.04f * static_cast<float>(k));
            }
        }
        attackCooldown = 7;
        ++patternStep;
        playSound(BOSS_MAGIC_2_SOUND);
    }
}

void Boss::attackPhase3(float aim)
{
    if (patternStep >= 0 && patternStep <= 2)
    {
        // Star, turned a little further each time
        for (int i = 0; i < 5; ++i)
            shoot(BULLET1_SPRITE,
                  aim + static_cast<float>(72 * i) + static_cast<float>(11 * patternStep * spinDirection), 1.2f);
        attackCooldown = patternStep == 2 ? 18.0f : 6.0f;
        ++patternStep;
        playSound(BOSS_MAGIC_3_SOUND);
    }
    else if (patternStep == 3 && spinCount <= SPIN_VOLLEYS)
    {
        // Spinning cross, not aimed, one volley every step
        for (int i = 0; i < 4; ++i)
            shoot(BULLET1_SPRITE, static_cast<float>(90 * i + spinCount * spinDirection), 1.2f);
        ++spinCount;
        playSound(BOSS_MAGIC_1_SOUND);
    }
    else if (patternStep == 3)
    {
        // Turn: the next cross spins the other way
        spinDirection = -spinDirection;
        attackCooldown = 20;
        spinCount = 0;
        ++patternStep;
    }
    else if (patternStep == 4)
    {
        patternStep = 0;
    }
}

void Boss::shoot(const std::string& sprite, float degrees, float shotSpeed)
{
    auto* shot = new Bullet(getPosition(), ENEMY_BULLET_TYPE, sprite, 1, 0, false);
    shot->setVelocity(directionFromDegrees(degrees).getNormalized() * shotSpeed);
}

int Boss::draw()
{
    // The picture's blanks would hide a hero standing within it
    const int drawn = Object::draw();
    Player::drawAgainWithin(worldBox(this));
    return drawn;
}
