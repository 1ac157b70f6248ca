/*
 * Tests a pick-up object by building it directly and then running whole game steps with simulated
 * keys and mouse clicks. SetUp gives each test a 150 by 50 world and a new input driver. startHero
 * places a hero at (40, 12) and seeds its displays, and walkOntoIt presses D for one step, which
 * brings the hero onto a pick-up placed at (44, 12). Table-driven cases check the hero's health,
 * spells and displays, that only the hero can take it, how long a damage multiplier holds, and its
 * sound, which is skipped when no audio device is open.
 */
#include "PowerUp.h"

#include "Bullet.h"
#include "Enemy.h"
#include "EventStep.h"
#include "GameDriver.h"
#include "GameFixture.h"
#include "Player.h"
#include "PlayerHud.h"
#include "SoundProbe.h"
#include "Sprite.h"
#include "ViewObject.h"
#include "WorldManager.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
class PowerUpTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        WorldManager::getInstance().setBoundary(Box(Vector(), 150, 50));
        driver = GameDriver();
    }

    /// A hero at (40, 12) with its displays, and the driver that walks it onto a power-up at (44, 12).
    Player* startHero()
    {
        auto* hero = new Player;
        hero->setPosition(Vector(40, 12));
        // Each call replaces the previous displays, so every loop case below starts with displays
        // of its own.
        hud = std::make_unique<PlayerHud>();
        // The displays are seeded from the hero, so the checks on them show that taking the
        // pick-up also updates them.
        hud->getHpView()->setValue(hero->getHealth());
        hud->getSpellsView()->setValue(hero->getSpells());
        return hero;
    }

    /// One step right with D, which lands the hero on (44, 12); D is released in the next step.
    void walkOntoIt()
    {
        driver.press(Key::D);
        driver.step();
        driver.release(Key::D);
    }

    std::unique_ptr<PlayerHud> hud;
    GameDriver driver;
};
} // namespace

TEST_F(PowerUpTest, ConstructorMakesAPassablePickUpWithItsPicture)
{
    // The checks show that the second and third arguments give the position (12, 47) and the
    // fourth and fifth give the velocity (1, -1); altitude 4 and width 3 come from none of the
    // arguments.
    const auto* heal = new PowerUp("P-UP-H", 12, 47, 1, -1, 1.0f, 1.0f, 0, 2, 0);

    EXPECT_EQ(heal->getType(), "PowerUp");
    EXPECT_EQ(heal->getSolidness(), Solidness::Passable);
    EXPECT_EQ(heal->getAltitude(), 4);
    EXPECT_EQ(heal->getAnimation().getSprite()->getLabel(), "P-UP-H");
    EXPECT_EQ(heal->getBox().getHorizontal(), 3.0f);
    EXPECT_EQ(heal->getPosition(), Vector(12, 47));
    EXPECT_NEAR(heal->getVelocity().getX(), 1.0f, 1e-6f);
    EXPECT_NEAR(heal->getVelocity().getY(), -1.0f, 1e-6f);
}

TEST_F(PowerUpTest, HandlesCollisionsOnly)
{
    auto* recharge = new PowerUp("P-UP-R", 18, 22, 0, 0, 1.0f, 1.0f, 3, 0, 0);
    const EventStep tick(1);

    // A step event is not one the pick-up handles, so it answers -1.
    EXPECT_EQ(recharge->eventHandler(&tick), -1);
}

TEST_F(PowerUpTest, TheHeroWalkingOntoItTakesItsEffectOnceAndItVanishesAtTheNextUpdate)
{
    struct Case
    {
        const char* label;
        int spells;
        int health;
        int heroHealth;
        int heroSpells;
    };
    // The hero starts with 5 health and 5 spells: 3 spells give 5 and 8, 2 health gives 7 and 5,
    // and 1 spell gives 5 and 6.
    const Case cases[] = {
        {"P-UP-R", 3, 0, 5, 8},
        {"P-UP-H", 0, 2, 7, 5},
        {"P-UP-R", 1, 0, 5, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.spells) + " " + std::to_string(c.health));
        freshWorld();
        const Player* hero = startHero();
        new PowerUp(c.label, 44, 12, 0, 0, 1.0f, 1.0f, c.spells, c.health, 0);

        walkOntoIt();
        EXPECT_EQ(hero->getHealth(), c.heroHealth);
        EXPECT_EQ(hero->getSpells(), c.heroSpells);
        EXPECT_EQ(hud->getHpView()->getValue(), c.heroHealth);
        EXPECT_EQ(hud->getSpellsView()->getValue(), c.heroSpells);
        // The effect is applied during the step, but the pick-up is removed only at the following
        // update.
        EXPECT_EQ(countOfType("PowerUp"), 1) << "still drawn at the end of the step it was taken";

        driver.step();
        EXPECT_EQ(countOfType("PowerUp"), 0);
        // The pick-up is still there during one more step, and unchanged numbers after that step
        // show it was not taken a second time.
        EXPECT_EQ(hero->getHealth(), c.heroHealth) << "taken once";
        EXPECT_EQ(hero->getSpells(), c.heroSpells);
    }
}

TEST_F(PowerUpTest, OnlyTheHeroTakesIt)
{
    struct Case
    {
        const char* name;
        std::function<void()> sendPasser; // something that crosses (44, 12)
    };
    // Each passer starts at x 38 and, within the 12 steps run below, crosses the pick-up at x 44.
    const Case cases[] = {
        {"an enemy", [] { new Enemy(38, 12, 1, 0, 10); }},
        {"a boss-typed enemy",
         []
         {
             auto* boss = new Enemy(38, 12, 1, 0, 10);
             // Only the type changes, so this case shows that a Boss type does not take it either.
             boss->setType("Boss");
         }},
        {"a spell",
         []
         {
             auto* spell = new Bullet(Vector(38, 12), "PlayerSpell", "Bullet1", 4, 0, false);
             spell->setVelocity(Vector(1, 0));
         }},
        {"an enemy shot",
         []
         {
             auto* shot = new Bullet(Vector(38, 12), "EnemyBullet", "Bullet1", 1, 0, false);
             shot->setVelocity(Vector(1, 0));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        freshWorld();
        new PowerUp("P-UP-H", 44, 12, 0, 0, 1.0f, 1.0f, 0, 2, 0);
        c.sendPasser();

        driver.steps(12);

        EXPECT_EQ(countOfType("PowerUp"), 1);
    }
}

TEST_F(PowerUpTest, AMultiplierLastsUntilTheStepNumberedByItsDuration)
{
    struct Case
    {
        int duration;
        int strikeStepsAfterTaking;
        int damage;
    };
    // The multiplier 2 doubles a base stroke damage of 4 to 8; with duration 100, a stroke 99
    // steps after taking still does 8 and one 100 steps after does 4; duration 0 still doubles
    // after 300 steps.
    const Case cases[] = {{100, 1, 8}, {100, 99, 8}, {100, 100, 4}, {100, 150, 4}, {0, 300, 8}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("duration " + std::to_string(c.duration) + ", struck " + std::to_string(c.strikeStepsAfterTaking) +
                     " steps after");
        freshWorld();
        startHero();
        new PowerUp("P-UP-R", 44, 12, 0, 0, 2.0f, 1.0f, 0, 0, c.duration);
        walkOntoIt();
        // walkOntoIt has already run the step in which the pick-up is taken, so n minus 1 more
        // steps plus the click step put the stroke n steps after it; for n = 1, the stroke is in
        // the very next step.
        driver.steps(c.strikeStepsAfterTaking - 1);

        driver.click(MouseButton::Left);
        driver.step();

        // ASSERT stops the case before firstOfType or the cast is used when no stroke exists.
        ASSERT_EQ(countOfType("PlayerMelee"), 1);
        const auto* stroke = dynamic_cast<Bullet*>(firstOfType("PlayerMelee"));
        ASSERT_NE(stroke, nullptr);
        EXPECT_EQ(stroke->getDamage(), c.damage);
    }
}

class PowerUpAudio : public PowerUpTest
{
protected:
    void SetUp() override
    {
        PowerUpTest::SetUp();
        if (!audioDeviceOpen())
            GTEST_SKIP() << "no audio device";
    }
};

TEST_F(PowerUpAudio, TakingItPlaysPowerUpAndPassingItDoesNot)
{
    const SoundProbe sound("PowerUp", "sounds/powerup.wav");
    new PowerUp("P-UP-H", 44, 12, 0, 0, 1.0f, 1.0f, 0, 2, 0);
    // The enemy crosses the pick-up first, so silence after these 10 steps shows that passing over
    // it plays nothing.
    new Enemy(38, 12, 1, 0, 10);
    driver.steps(10);
    EXPECT_FALSE(sound.playing());

    startHero();
    walkOntoIt();
    EXPECT_TRUE(sound.playing());
}
