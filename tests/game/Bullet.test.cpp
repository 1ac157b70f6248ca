/*
 * Tests for Bullet covering construction defaults, counted lifetimes, which objects stop a bullet
 * or take its damage, overlaps with several objects at once, removal alongside a dying target,
 * flight past the world's edge, and an object that only carries the "Enemy" type. Most tests fire
 * a bullet from (17, 5) that moves two cells right per step toward something placed at (20, 5),
 * then advance a GameDriver one step at a time. inWorld reads the world's full object list to
 * learn whether the bullet is still registered, and healthOf reads health through dynamic casts.
 * Table tests call freshWorld before each row so that no row meets the objects of another.
 */
#include "Bullet.h"

#include "Enemy.h"
#include "GameDriver.h"
#include "GameFixture.h"
#include "ObjectListIterator.h"
#include "Player.h"
#include "Recorder.h"
#include "Sprite.h"
#include "Wall.h"
#include "WorldManager.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{
using BulletTest = GameFixture;

/// Whether this object is still registered (compares pointers only, so it is safe after deletion).
bool inWorld(const Object* o)
{
    const ObjectList all = WorldManager::getInstance().objectsOfType("all");
    // A match means the world still lists the object. Once an update has deleted it, no entry can
    // equal the old pointer, so the answer is false.
    for (ObjectListIterator it(&all); !it.isDone(); it.next())
        if (it.currentObject() == o)
            return true;
    return false;
}

/// Health of the enemies and the hero; 0 for everything else.
int healthOf(const Object* o)
{
    // Enemy is tried before Player. Walls, Recorders and bullets fall through to 0, so for those
    // rows the expected health loss is 0 by construction.
    if (const auto* enemy = dynamic_cast<const Enemy*>(o))
        return enemy->getHealth();
    if (const auto* hero = dynamic_cast<const Player*>(o))
        return hero->getHealth();
    return 0;
}

/// A spell at (17, 5) flying two cells right per step: it reaches x = 19 in the next update.
Bullet* fireSpell(const char* type = "PlayerSpell", int damage = 4)
{
    // The arguments are the position, the type, the sprite label, the damage, a lifetime of 0 and
    // false for the counted lifetime, so only a collision ends this bullet.
    auto* bullet = new Bullet(Vector(17, 5), type, "Bullet1", damage, 0, false);
    // 17 + 2 = 19 after one update. The case tables assert that this puts the bullet against an
    // object placed at x = 20.
    bullet->setVelocity(Vector(2, 0));
    return bullet;
}
} // namespace

// The test checks that a bullet is passable, sits at altitude 2, is one cell wide and starts at
// rest, and that setDamage replaces the damage.
TEST_F(BulletTest, ConstructorSetsPlaceTypeSpriteAndDamageAndLeavesItAtRest)
{
    auto* bullet = new Bullet(Vector(3, 4), "EnemyBullet", "Bullet2", 1, 0, false);

    EXPECT_EQ(bullet->getPosition(), Vector(3, 4));
    EXPECT_EQ(bullet->getType(), "EnemyBullet");
    EXPECT_EQ(bullet->getAnimation().getSprite()->getLabel(), "Bullet2");
    EXPECT_EQ(bullet->getBox().getHorizontal(), 1.0f);
    EXPECT_EQ(bullet->getSolidness(), Solidness::Passable);
    EXPECT_EQ(bullet->getAltitude(), 2);
    EXPECT_EQ(bullet->getVelocity(), Vector());
    EXPECT_EQ(bullet->getDamage(), 1);
    bullet->setDamage(7);
    EXPECT_EQ(bullet->getDamage(), 7);
}

TEST_F(BulletTest, ACountedLifetimeEndsTheBulletOnlyWhenItRunsOut)
{
    struct Case
    {
        bool hasLifetime;
        int lifetime;
        int stepsLived; // -1: still there after 20 steps
    };
    // A counted lifetime of n ends the bullet at step n, and a counted 0 still ends it at step 1.
    // When the lifetime is not counted, its value is ignored, negatives included.
    const Case cases[] = {
        {true, 2, 2}, {true, 1, 1}, {true, 0, 1}, {true, 5, 5}, {false, 2, -1}, {false, 0, -1}, {false, -5, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.lifetime) + (c.hasLifetime ? " counted" : " not counted"));
        freshWorld();
        GameDriver driver;
        const auto* bullet = new Bullet(Vector(10, 5), "PlayerMelee", "Melee", 4, c.lifetime, c.hasLifetime);

        int stepsLived = -1;
        // The loop stops at the first step after which the bullet is gone, so stepsLived keeps
        // that step or stays -1.
        for (int step = 1; step <= 20 && stepsLived < 0; ++step)
        {
            driver.step();
            if (!inWorld(bullet))
                stepsLived = step;
        }

        EXPECT_EQ(stepsLived, c.stepsLived);
    }
}

TEST_F(BulletTest, EachKindOfBulletStopsOrPassesByWhatItMeets)
{
    struct Case
    {
        const char* bullet;
        const char* meets;
        std::function<Object*()> place; // something at (20, 5)
        bool stops;
        int healthLost;
    };
    const auto enemy = [] { return static_cast<Object*>(new Enemy(20, 5, 0, 0, 10)); };
    // The boss here is a plain Enemy renamed "Boss", so these rows depend on the type name, not on
    // the Boss class.
    const auto boss = []
    {
        auto* bossTyped = new Enemy(20, 5, 0, 0, 10);
        bossTyped->setType("Boss");
        return static_cast<Object*>(bossTyped);
    };
    const auto wall = [] { return static_cast<Object*>(new Wall(20, 5)); };
    const auto hero = []
    {
        auto* player = new Player;
        player->setPosition(Vector(20, 5));
        return static_cast<Object*>(player);
    };
    const auto door = []
    {
        auto* doorTyped = new Recorder("Door", Vector(20, 5));
        doorTyped->setBox(Box(Vector(-0.5f, -2.5f), 1, 5));
        return static_cast<Object*>(doorTyped);
    };
    // This returns a factory for a bullet at rest on the meeting spot, used for the rows where one
    // bullet meets another.
    const auto restingBullet = [](const char* type)
    { return [type] { return static_cast<Object*>(new Bullet(Vector(20, 5), type, "Bullet1", 1, 0, false)); }; };
    // Enemy shots stop only at walls and the hero, and the hero loses 1 even though the shot
    // carries damage 4. Player spells and melee stop at enemies, the boss and walls, taking the
    // full 4 from enemies. Every other pairing passes through untouched.
    const Case cases[] = {
        {"EnemyBullet", "an enemy", enemy, false, 0},
        {"EnemyBullet", "the boss", boss, false, 0},
        {"EnemyBullet", "a wall", wall, true, 0},
        {"EnemyBullet", "the hero", hero, true, 1},
        {"EnemyBullet", "the door", door, false, 0},
        {"EnemyBullet", "another shot", restingBullet("EnemyBullet"), false, 0},
        {"EnemyBullet", "a spell", restingBullet("PlayerSpell"), false, 0},
        {"PlayerSpell", "an enemy", enemy, true, 4},
        {"PlayerSpell", "the boss", boss, true, 4},
        {"PlayerSpell", "a wall", wall, true, 0},
        {"PlayerSpell", "the hero", hero, false, 0},
        {"PlayerSpell", "the door", door, false, 0},
        {"PlayerSpell", "an enemy shot", restingBullet("EnemyBullet"), false, 0},
        {"PlayerMelee", "an enemy", enemy, true, 4},
        {"PlayerMelee", "the boss", boss, true, 4},
        {"PlayerMelee", "a wall", wall, true, 0},
        {"PlayerMelee", "the hero", hero, false, 0},
        {"PlayerMelee", "another spell", restingBullet("PlayerSpell"), false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.bullet) + " meeting " + c.meets);
        freshWorld();
        GameDriver driver;
        const Object* other = c.place();
        const int healthBefore = healthOf(other);
        const Bullet* bullet = fireSpell(c.bullet);

        // Damage is applied during the step of contact. A stopped bullet is still listed after
        // that step and is gone after the next one, so its presence is checked one step later.
        driver.step();
        ASSERT_EQ(bullet->getPosition(), Vector(19, 5)) << "it reached the other object";
        EXPECT_EQ(healthBefore - healthOf(other), c.healthLost);

        driver.step();
        EXPECT_EQ(inWorld(bullet), !c.stops);
    }
}

// Whichever of the wall and the enemy is registered first, hitting the wall in the same move must
// not spare the enemy: 10 - 4 = 6.
TEST_F(BulletTest, ABulletOverlappingAWallAndAnEnemyInOneMoveStillDamagesTheEnemy)
{
    struct Case
    {
        const char* name;
        bool wallFirst;
    };
    const Case cases[] = {{"wall first in the world", true}, {"enemy first in the world", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        freshWorld();
        GameDriver driver;
        if (c.wallFirst)
            new Wall(20, 5);
        const auto* enemy = new Enemy(20, 5, 0, 0, 10);
        if (!c.wallFirst)
            new Wall(20, 5);
        const Bullet* spell = fireSpell();

        driver.step();
        EXPECT_EQ(enemy->getHealth(), 6);
        driver.step();
        EXPECT_FALSE(inWorld(spell));
    }
}

// The enemies stand on rows 5 and 6. A spell of damage 3 takes each from 10 to 7 within one step,
// so a bullet is not limited to a single victim.
TEST_F(BulletTest, APlayersBulletOverlappingTwoEnemiesDamagesBoth)
{
    GameDriver driver;
    const auto* first = new Enemy(20, 5, 0, 0, 10);
    const auto* second = new Enemy(20, 6, 0, 0, 10);
    // Half a cell lower, its box covers the row of each
    Bullet* spell = fireSpell("PlayerSpell", 3);
    spell->setPosition(Vector(17, 5.5f));

    driver.step();

    EXPECT_EQ(first->getHealth(), 7);
    EXPECT_EQ(second->getHealth(), 7);
    driver.step();
    EXPECT_FALSE(inWorld(spell));
}

// The enemy's 4 health meets damage 4 and reaches 0. Both objects stay listed for the rest of that
// step and are removed together at the next one.
TEST_F(BulletTest, ABulletWhoseTargetDiesIsRemovedWithIt)
{
    GameDriver driver;
    const auto* enemy = new Enemy(20, 5, 0, 0, 4);
    fireSpell();

    driver.step();
    EXPECT_EQ(enemy->getHealth(), 0);
    EXPECT_EQ(countOfType("PlayerSpell"), 1);
    EXPECT_EQ(countOfType("Enemy"), 1);

    driver.step();
    EXPECT_EQ(countOfType("PlayerSpell"), 0);
    EXPECT_EQ(countOfType("Enemy"), 0);
}

// The first shot leaves the hero at 4. A second shot arriving while the hero is still protected
// does no harm but is still removed.
TEST_F(BulletTest, AnEnemyShotIsRemovedByTheHeroEvenWhileTheHeroCannotBeHurt)
{
    GameDriver driver;
    auto* hero = new Player;
    hero->setPosition(Vector(20, 5));
    fireSpell("EnemyBullet");
    driver.step();
    ASSERT_EQ(hero->getHealth(), 4);

    const Bullet* second = fireSpell("EnemyBullet");
    driver.step();
    EXPECT_EQ(hero->getHealth(), 4) << "the hero is still protected";
    driver.step();
    EXPECT_FALSE(inWorld(second));
}

// Three steps of 5 take the spell from 78 to 93. It stays registered and keeps moving, so nothing
// removes it for leaving the world.
TEST_F(BulletTest, ABulletFliesOnOutOfTheWorld)
{
    GameDriver driver;
    auto* spell = new Bullet(Vector(78, 5), "PlayerSpell", "Bullet1", 4, 0, false);
    spell->setVelocity(Vector(5, 0));

    driver.steps(3);

    EXPECT_TRUE(inWorld(spell));
    EXPECT_EQ(spell->getPosition(), Vector(93, 5));
}

TEST_F(BulletTest, AnObjectOnlyCalledEnemyStopsAPlayersBulletWithoutHarm)
{
    // Every real "Enemy" is an Enemy; a stranger with the name must not be taken for one
    GameDriver driver;
    // This Recorder has the "Enemy" type but is not an Enemy. The spell still stops against it,
    // and the Recorder logs exactly one collision event.
    auto* impostor = new Recorder("Enemy", Vector(20, 5));
    impostor->setBox(Box(Vector(-0.5f, -0.5f), 1, 1));
    const Bullet* spell = fireSpell();

    driver.steps(2);

    EXPECT_FALSE(inWorld(spell));
    EXPECT_EQ(impostor->ofType(COLLISION_EVENT).size(), 1u);
}
