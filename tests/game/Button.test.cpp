/*
 * Tests for Button: its type, sprite and blocking solidness; the rule that only a "Player" presses
 * it; the single press heard as a "vp::button" event by a distant listener; the button's removal
 * at the following update; and two buttons together with a Door producing one Boss. The fixture
 * places the listener at (70, 20) and the button at (24, 8), and walkers start at x = 21 moving
 * 1.5 cells per update.
 */
#include "Button.h"

#include "Door.h"
#include "GameDriver.h"
#include "GameFixture.h"
#include "Recorder.h"
#include "Sprite.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

class ButtonTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        listener = new Recorder("Listener", Vector(70, 20));
        button = new Button(24, 8);
    }

    /// An object of this type and solidness, one cell wide, that moves onto the button's left end.
    static Recorder* walkerInto(const char* type, Solidness solidness)
    {
        auto* walker = new Recorder(type, Vector(21, 8));
        walker->setSprite("Bullet1");
        walker->setSolidness(solidness);
        walker->setVelocity(Vector(1.5f, 0));
        return walker;
    }

    size_t pressesHeard() const { return listener->ofType("vp::button").size(); }

    Recorder* listener = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonTest, IsABlockingFloorButton)
{
    EXPECT_EQ(button->getType(), "Button");
    EXPECT_EQ(button->getAnimation().getSprite()->getLabel(), "Button");
    EXPECT_EQ(button->getSolidness(), Solidness::Blocking);
    EXPECT_EQ(button->getPosition(), Vector(24, 8));
}

TEST_F(ButtonTest, OnlyTheHeroPressesIt)
{
    struct Case
    {
        const char* type;
        Solidness solidness;
    };
    const Case others[] = {
        {"Enemy", Solidness::Passable},       {"EnemyBullet", Solidness::Passable},
        {"PlayerSpell", Solidness::Passable}, {"PlayerMelee", Solidness::Passable},
        {"Wall", Solidness::Blocking},
    };
    for (const Case& c : others)
    {
        SCOPED_TRACE(c.type);
        Recorder* walker = walkerInto(c.type, c.solidness);
        WorldManager::getInstance().update();
        WorldManager::getInstance().update();
        // Each of the two updates gives the walker one collision event. Neither presses the button
        // nor removes it, and the walker is deleted afterward so the next row starts without it.
        EXPECT_EQ(walker->ofType("vp::collision").size(), 2U);
        EXPECT_EQ(countOfType("Button"), 1);
        EXPECT_EQ(pressesHeard(), 0U);
        WorldManager::getInstance().markForDelete(walker);
        WorldManager::getInstance().update();
    }
}

TEST_F(ButtonTest, TheHeroWalkingIntoItIsHeldAndPressesItOnce)
{
    Recorder* hero = walkerInto("Player", Solidness::Blocking);
    WorldManager::getInstance().update();
    // The blocking button holds the hero at 21 during the step in which it is pressed. One update
    // later the button is gone and the hero advances 1.5 to 22.5 without pressing again.
    EXPECT_EQ(hero->getPosition(), Vector(21, 8));
    EXPECT_EQ(pressesHeard(), 1U);
    EXPECT_EQ(countOfType("Button"), 1);

    // Gone at the next update, before the hero moves again
    WorldManager::getInstance().update();
    EXPECT_EQ(countOfType("Button"), 0);
    EXPECT_EQ(hero->getPosition(), Vector(22.5f, 8));
    EXPECT_EQ(pressesHeard(), 1U);
}

TEST_F(ButtonTest, AButtonMovingIntoTheHeroIsPressedToo)
{
    auto* hero = new Recorder("Player", Vector(28, 8));
    hero->setSprite("player");
    // The press does not depend on which side moves: a button sliding into a hero at rest is
    // pressed as well.
    button->setVelocity(Vector(1, 0));
    WorldManager::getInstance().update();
    EXPECT_EQ(pressesHeard(), 1U);
    WorldManager::getInstance().update();
    EXPECT_EQ(countOfType("Button"), 0);
}

TEST_F(ButtonTest, TwoPressesOpenTheDoorIntoOneBoss)
{
    new Door;
    new Button(125, 8);
    Recorder* hero = walkerInto("Player", Solidness::Blocking);
    WorldManager::getInstance().update();
    EXPECT_EQ(countOfType("Boss"), 0);

    // The hero is moved beside the second button at 125. That second press spawns the boss at
    // once, and the next update removes both buttons and the door while keeping the single boss.
    hero->setPosition(Vector(122, 8));
    WorldManager::getInstance().update();
    EXPECT_EQ(countOfType("Boss"), 1);
    WorldManager::getInstance().update();
    EXPECT_EQ(countOfType("Button"), 0);
    EXPECT_EQ(countOfType("Door"), 0);
    EXPECT_EQ(countOfType("Boss"), 1);
}
