#include "Boss.h"

#include "Bullet.h"
#include "EventStep.h"
#include "GameDriver.h"
#include "GameFixture.h"
#include "ObjectListIterator.h"
#include "Recorder.h"
#include "Sprite.h"
#include "WorldHelpers.h"
#include "WorldManager.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
/// One shot of a volley, read back from the bullet: its picture, its heading in degrees
/// (atan2 of the velocity) and its speed in cells per step.
struct Shot
{
    std::string sprite;
    float degrees;
    float speed;
};

constexpr float TOLERANCE = 1e-3f;

// Headings from the boss, which stands at (75, 13), to where the tests put the hero
constexpr float AIM_AT_START = -151.927513f; // the hero at (60, 5): atan2(-8, -15)
constexpr float AIM_LOW_RIGHT = 36.253838f;  // the hero at (90, 24): atan2(11, 15)

/// The heading of a direction in degrees, -180 to 180, y pointing down the map.
float headingOf(Vector d)
{
    constexpr double DEGREES_PER_RADIAN = 180.0 / 3.14159265358979323846;
    return static_cast<float>(std::atan2(static_cast<double>(d.getY()), static_cast<double>(d.getX())) *
                              DEGREES_PER_RADIAN);
}

/// Difference of two headings folded into -180..180, so that 180 and -180 agree.
float headingDifference(float a, float b)
{
    return static_cast<float>(std::remainder(static_cast<double>(a) - static_cast<double>(b), 360.0));
}

void expectVolley(const std::vector<Shot>& shots, const std::vector<Shot>& expected)
{
    ASSERT_EQ(shots.size(), expected.size());
    for (size_t i = 0; i < shots.size(); ++i)
    {
        SCOPED_TRACE("shot " + std::to_string(i));
        EXPECT_EQ(shots[i].sprite, expected[i].sprite);
        EXPECT_NEAR(headingDifference(shots[i].degrees, expected[i].degrees), 0.0f, TOLERANCE);
        EXPECT_NEAR(shots[i].speed, expected[i].speed, TOLERANCE);
    }
}
} // namespace

class BossTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        hero = new Recorder("Player", Vector(60, 5));
        boss = new Boss;
    }

    /// Steps until the boss fires; the number of steps it took (the firing one included), or -1.
    static int stepsToNextVolley(int limit = 300)
    {
        for (int n = 1; n <= limit; ++n)
        {
            broadcastStepEvent();
            if (countOfType("EnemyBullet") > 0)
                return n;
        }
        return -1;
    }

    /// Reads the boss's shots in creation order and removes them from the world.
    static std::vector<Shot> takeShots()
    {
        std::vector<Shot> shots;
        WorldManager& world = WorldManager::getInstance();
        const ObjectList bullets = world.objectsOfType("EnemyBullet");
        for (ObjectListIterator it(&bullets); !it.isDone(); it.next())
        {
            const Object* bullet = it.currentObject();
            const Vector v = bullet->getVelocity();
            shots.push_back({bullet->getAnimation().getSprite()->getLabel(), headingOf(v), v.getMagnitude()});
            world.markForDelete(it.currentObject());
        }
        world.update();
        return shots;
    }

    /// Fires the next volley and returns its shots, checking it comes after `steps` steps.
    std::vector<Shot> nextVolleyAfter(int steps)
    {
        EXPECT_EQ(stepsToNextVolley(), steps);
        return takeShots();
    }

    static std::vector<Shot> triple(float a = AIM_AT_START)
    {
        return {{"Bullet1", a - 15, 0.7f}, {"Bullet1", a, 0.7f}, {"Bullet1", a + 15, 0.7f}};
    }

    static std::vector<Shot> ring()
    {
        std::vector<Shot> shots;
        for (int i = 0; i < 8; ++i)
            shots.push_back({"Bullet3", static_cast<float>(45 * i), 1.1f});
        return shots;
    }

    static std::vector<Shot> doubleFan(float a = AIM_AT_START)
    {
        return {{"Bullet1", a - 36, 0.4f}, {"Bullet1", a - 12, 0.4f},  {"Bullet1", a + 12, 0.4f},
                {"Bullet1", a + 36, 0.4f}, {"Bullet2", a - 24, 0.67f}, {"Bullet2", a, 0.67f},
                {"Bullet2", a + 24, 0.67f}};
    }

    // Nine pairs, each one shot either side of the aim: offsets 0, 1.5, 3, 4.5, 6, 4.5, 3, 1.5, 0,
    // speeds 0.54 to 0.86
    static std::vector<Shot> arrowhead(float a = AIM_AT_START)
    {
        const float offsets[] = {0, 1.5f, 3, 4.5f, 6, 4.5f, 3, 1.5f, 0};
        const float speeds[] = {0.54f, 0.58f, 0.62f, 0.66f, 0.7f, 0.74f, 0.78f, 0.82f, 0.86f};
        std::vector<Shot> shots;
        for (int k = 0; k < 9; ++k)
        {
            shots.push_back({"Bullet1", a + offsets[k], speeds[k]});
            shots.push_back({"Bullet1", a - offsets[k], speeds[k]});
        }
        return shots;
    }

    static std::vector<Shot> star(float turn, float a = AIM_AT_START)
    {
        std::vector<Shot> shots;
        for (int i = 0; i < 5; ++i)
            shots.push_back({"Bullet1", a + static_cast<float>(72 * i) + turn, 1.2f});
        return shots;
    }

    static std::vector<Shot> cross(int turned)
    {
        std::vector<Shot> shots;
        for (int i = 0; i < 4; ++i)
            shots.push_back({"Bullet1", static_cast<float>(90 * i + turned), 1.2f});
        return shots;
    }

    Object* hero = nullptr;
    Boss* boss = nullptr;
};

TEST_F(BossTest, StandsInTheBossRoomWithItsOwnValues)
{
    EXPECT_EQ(boss->getType(), "Boss");
    EXPECT_EQ(boss->getAnimation().getSprite()->getLabel(), "Boss");
    EXPECT_EQ(boss->getPosition(), Vector(75, 13));
    EXPECT_EQ(boss->getHealth(), 70);
    EXPECT_EQ(boss->getScoreValue(), 150);
    EXPECT_EQ(boss->getSolidness(), Solidness::Passable);
    EXPECT_EQ(boss->getVelocity(), Vector(0, 0));
}

TEST_F(BossTest, FirstAttackComesWithThe76thStepEvent)
{
    EXPECT_EQ(stepsToNextVolley(), 76);
}

TEST_F(BossTest, ShotsAreEnemyBulletsOfDamageOneWithoutLifetimeStartingAtTheBoss)
{
    stepsToNextVolley();
    const ObjectList bullets = WorldManager::getInstance().objectsOfType("EnemyBullet");
    for (ObjectListIterator it(&bullets); !it.isDone(); it.next())
    {
        const auto* shot = static_cast<const Bullet*>(it.currentObject());
        EXPECT_EQ(shot->getPosition(), Vector(75, 13));
        EXPECT_EQ(shot->getDamage(), 1);
        EXPECT_EQ(shot->getSolidness(), Solidness::Passable);
    }
    // No lifetime: step events until the next volley leave them all in place
    for (int i = 0; i < 18; ++i)
        broadcastStepEvent();
    WorldManager::getInstance().update();
    EXPECT_EQ(countOfType("EnemyBullet"), 3);
}

TEST_F(BossTest, PhaseOneFiresTwoTriplesAndARingEvery85Steps)
{
    expectVolley(nextVolleyAfter(76), triple());
    expectVolley(nextVolleyAfter(19), triple());
    expectVolley(nextVolleyAfter(25), ring());
    expectVolley(nextVolleyAfter(41), triple());
}

TEST_F(BossTest, AimedVolleysFollowTheHeroButTheRingDoesNot)
{
    expectVolley(nextVolleyAfter(76), triple());
    hero->setPosition(Vector(90, 24));
    expectVolley(nextVolleyAfter(19), triple(AIM_LOW_RIGHT));
    hero->setPosition(Vector(60, 20));
    expectVolley(nextVolleyAfter(25), ring());
}

TEST_F(BossTest, HealthChoosesThePhaseAtTheBoundaries)
{
    struct Case
    {
        int health;
        const char* volley;
    };
    const Case cases[] = {{70, "triple"}, {51, "triple"}, {50, "fan"}, {29, "fan"}, {28, "star"}, {1, "star"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.health);
        // The fixture's hero and boss, made anew
        freshWorld();
        boss->changeHealth(c.health - 70);
        const std::string volley = c.volley;
        const std::vector<Shot> expected = volley == "triple" ? triple() : volley == "fan" ? doubleFan() : star(0);
        expectVolley(nextVolleyAfter(76), expected);
    }
}

TEST_F(BossTest, PhaseTwoRepeatsEvery110Steps)
{
    boss->changeHealth(-20);
    expectVolley(nextVolleyAfter(76), doubleFan());
    expectVolley(nextVolleyAfter(13), doubleFan());
    // A pause of 26 steps follows the second fan, then four arrowheads 8 apart
    expectVolley(nextVolleyAfter(13 + 26), arrowhead());
    expectVolley(nextVolleyAfter(8), arrowhead());
    expectVolley(nextVolleyAfter(8), arrowhead());
    expectVolley(nextVolleyAfter(8), arrowhead());
    expectVolley(nextVolleyAfter(8 + 26), doubleFan());
}

TEST_F(BossTest, TheArrowheadSpreadsIntoADiamondAlongTheAim)
{
    boss->changeHealth(-20);
    nextVolleyAfter(76);
    nextVolleyAfter(13);
    ASSERT_EQ(stepsToNextVolley(), 13 + 26);
    expectVolley(takeShots(), arrowhead());
}

TEST_F(BossTest, PhaseThreeFiresStarsThen91SpinningCrossesAndRepeatsEvery146Steps)
{
    boss->changeHealth(-42);
    expectVolley(nextVolleyAfter(76), star(0));
    expectVolley(nextVolleyAfter(7), star(11));
    expectVolley(nextVolleyAfter(7), star(22));
    expectVolley(nextVolleyAfter(19), cross(0));
    for (int turned = 1; turned <= 90; ++turned)
    {
        SCOPED_TRACE(turned);
        expectVolley(nextVolleyAfter(1), cross(turned));
    }
    // The turn comes on the step after the last cross, then 20 steps, the reset, and a star
    expectVolley(nextVolleyAfter(1 + 21 + 1), star(0));
    expectVolley(nextVolleyAfter(7), star(-11));
    expectVolley(nextVolleyAfter(7), star(-22));
    expectVolley(nextVolleyAfter(19), cross(0));
    expectVolley(nextVolleyAfter(1), cross(-1));
}

TEST_F(BossTest, APhaseChangeWaitsForTheNextAttack)
{
    boss->changeHealth(-10);
    nextVolleyAfter(76);
    nextVolleyAfter(19);
    expectVolley(nextVolleyAfter(25), ring());
    // Health falls from 60 to 45 while the boss waits after the ring: the wait is unchanged
    broadcastStepEvent();
    boss->changeHealth(-15);
    expectVolley(nextVolleyAfter(40), doubleFan());
}

TEST_F(BossTest, WithoutAHeroItHoldsFireAndResumesOnceOneExists)
{
    WorldManager::getInstance().markForDelete(hero);
    WorldManager::getInstance().update();
    EXPECT_EQ(stepsToNextVolley(200), -1);

    hero = new Recorder("Player", Vector(60, 5));
    EXPECT_EQ(stepsToNextVolley(), 1);
    expectVolley(takeShots(), triple());
}

TEST_F(BossTest, DyingBringsTheWonScreen)
{
    boss->changeHealth(-70);
    ASSERT_EQ(countOfType("GameOver"), 1);
    EXPECT_EQ(firstOfType("GameOver")->getAnimation().getSprite()->getLabel(), "GameWon");
    WorldManager::getInstance().update();
    EXPECT_EQ(countOfType("Boss"), 0);
}
