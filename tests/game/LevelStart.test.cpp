/*
 * Tests what pressing P on the start screen builds. LevelStart presses P through GameDriver for
 * one full step. It checks the world's objects in order as runs of kinds, the three displays'
 * starting values, that the start screen is gone and a held P builds nothing more, and the world
 * and view sizes. LevelLayout broadcasts the P press directly, before any update can move what it
 * placed, and checks each enemy's, button's and power-up's place and settings. kindOf and
 * worldRuns name the objects and fold neighbouring objects of the same kind into runs.
 */
#include "Enemy.h"
#include "EventCollision.h"
#include "EventKeyboard.h"
#include "GameDriver.h"
#include "GameFixture.h"
#include "GameStart.h"
#include "Mosquito.h"
#include "ObjectListIterator.h"
#include "Player.h"
#include "Sprite.h"
#include "ViewObject.h"
#include "WorldHelpers.h"
#include "WorldManager.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace
{
/// One run of objects of the same kind in world order, e.g. 150 "Tile".
struct KindRun
{
    std::string kind;
    int count;
};

// Equality lets EXPECT_EQ compare whole vectors of runs.
bool operator==(const KindRun& a, const KindRun& b)
{
    return a.kind == b.kind && a.count == b.count;
}

// gtest finds PrintTo by argument-dependent lookup, so a failing comparison prints runs as "150 x
// Tile".
void PrintTo(const KindRun& run, std::ostream* out)
{
    *out << run.count << " x " << run.kind;
}

/// The type of an object, or for a display its caption, so that the three displays tell apart.
std::string kindOf(const Object* o)
{
    // Only objects typed exactly "ViewObject" are named by their caption; display subclasses typed
    // otherwise keep their own type.
    if (const auto* display = dynamic_cast<const ViewObject*>(o))
        if (o->getType() == "ViewObject")
            return "ViewObject " + display->getCaption();
    // A Mosquito is named apart from other Enemy objects, so it shows as its own run after the
    // four plain enemies.
    if (dynamic_cast<const Mosquito*>(o) != nullptr)
        return "Mosquito";
    return o->getType();
}

/// The world's objects in order, with neighbours of the same kind folded into one run.
std::vector<KindRun> worldRuns()
{
    std::vector<KindRun> runs;
    const ObjectList all = WorldManager::getInstance().objectsOfType("all");
    for (ObjectListIterator it(&all); !it.isDone(); it.next())
    {
        const std::string kind = kindOf(it.currentObject());
        // A kind equal to the last run's kind lengthens that run; any other kind starts a new run
        // of 1.
        if (!runs.empty() && runs.back().kind == kind)
            ++runs.back().count;
        else
            runs.push_back({kind, 1});
    }
    return runs;
}

const ViewObject* displayCaptioned(const std::string& caption)
{
    const ObjectList displays = WorldManager::getInstance().objectsOfType("ViewObject");
    for (ObjectListIterator it(&displays); !it.isDone(); it.next())
    {
        const auto* display = static_cast<const ViewObject*>(it.currentObject());
        if (display->getCaption() == caption)
            return display;
    }
    // nullptr when no display has this caption; the caller ASSERTs on it.
    return nullptr;
}
} // namespace

class LevelStart : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        new GameStart;
        // P goes down in this step: its press and its held-key event both arrive
        driver.press(Key::P);
        driver.step();
        driver.release(Key::P);
    }

    GameDriver driver;
};

TEST_F(LevelStart, PressingPBuildsTheWholeLevelInOrder)
{
    // Runs follow the world's order of creation, so any change in build order fails this test even
    // when the counts match.
    const std::vector<KindRun> expected = {
        {"Tile", 150},   {"Wall", 275},  {"Door", 1},          {"Enemy", 4},
        {"Mosquito", 1}, {"Button", 2},  {"PowerUp", 3},       {"ViewObject SCORE", 1},
        {"Player", 1},   {"Reticle", 1}, {"ViewObject HP", 1}, {"ViewObject Spells Left", 1},
    };
    EXPECT_EQ(worldRuns(), expected);
}

TEST_F(LevelStart, TheDisplaysStartAtFiveHealthFiveSpellsAndNoScore)
{
    struct Case
    {
        const char* caption;
        int value;
    };
    for (const Case& c : {Case{"HP", 5}, Case{"Spells Left", 5}, Case{"SCORE", 0}})
    {
        SCOPED_TRACE(c.caption);
        const ViewObject* display = displayCaptioned(c.caption);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->getValue(), c.value);
    }
}

TEST_F(LevelStart, TheStartScreenIsGoneAndTheHeldPStartsNothingMore)
{
    EXPECT_EQ(countOfType("GameStart"), 0);
    EXPECT_EQ(countOfType("Player"), 1);
    // Keeping P down for more steps still builds no second level
    driver.press(Key::P);
    // Three more steps with P held still build no second hero and no extra walls.
    driver.steps(3);
    EXPECT_EQ(countOfType("Player"), 1);
    EXPECT_EQ(countOfType("Wall"), 275);
}

TEST_F(LevelStart, TheWorldIsTheDungeonAndTheViewIsCentredOnTheHero)
{
    const Box boundary = WorldManager::getInstance().getBoundary();
    EXPECT_EQ(boundary.getCorner(), Vector(0, 0));
    EXPECT_EQ(boundary.getHorizontal(), 150);
    EXPECT_EQ(boundary.getVertical(), 50);

    // The hero at (146, 30) pulls the view against the dungeon's right edge
    EXPECT_EQ(firstOfType("Player")->getPosition(), Vector(146, 30));
    const Box view = WorldManager::getInstance().getView();
    // The view cannot centre on x = 146 without running past 150, so its corner stops at 150 - 80
    // = 70; vertically, 30 - 12 = 18.
    EXPECT_EQ(view.getCorner(), Vector(70, 18));
    EXPECT_EQ(view.getHorizontal(), 80);
    EXPECT_EQ(view.getVertical(), 24);
}

// The level straight after P is pressed, before any update has moved what it placed
class LevelLayout : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        new GameStart;
        // A direct broadcast builds the level without an update, so the objects are still exactly
        // where they were placed.
        broadcastKey(Key::P, KeyboardAction::Pressed);
    }

    /// The objects of this type, in world order.
    static std::vector<Object*> all(const std::string& type)
    {
        std::vector<Object*> found;
        const ObjectList matches = WorldManager::getInstance().objectsOfType(type);
        for (ObjectListIterator it(&matches); !it.isDone(); it.next())
            found.push_back(it.currentObject());
        return found;
    }
};

TEST_F(LevelLayout, TheEnemiesStartAtTheirPlacesPacesAndHealth)
{
    struct Case
    {
        bool mosquito;
        Vector position;
        Vector velocity;
        int health;
    };
    const Case expected[] = {
        {false, Vector(124, 12), Vector(1, 0), 15}, {false, Vector(124, 16), Vector(-1, 0), 15},
        {false, Vector(87, 40), Vector(0, -1), 15}, {false, Vector(94, 30), Vector(0, 1), 15},
        {true, Vector(13, 30), Vector(1, 0), 30},
    };
    const std::vector<Object*> enemies = all("Enemy");
    ASSERT_EQ(enemies.size(), std::size(expected));
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        SCOPED_TRACE("enemy " + std::to_string(i + 1));
        const auto* enemy = dynamic_cast<const Enemy*>(enemies[i]);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(dynamic_cast<const Mosquito*>(enemy) != nullptr, expected[i].mosquito);
        EXPECT_EQ(enemy->getPosition(), expected[i].position);
        // Velocities are floats, so they are compared with a small tolerance.
        EXPECT_NEAR(enemy->getVelocity().getX(), expected[i].velocity.getX(), 1e-6f);
        EXPECT_NEAR(enemy->getVelocity().getY(), expected[i].velocity.getY(), 1e-6f);
        EXPECT_EQ(enemy->getHealth(), expected[i].health);
    }
}

TEST_F(LevelLayout, TheButtonsLieAtTheirPlaces)
{
    const std::vector<Object*> buttons = all("Button");
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->getPosition(), Vector(24, 8));
    EXPECT_EQ(buttons[1]->getPosition(), Vector(125, 8));
}

TEST_F(LevelLayout, ThePowerUpsLieStillWithTheirPicturesAndEffects)
{
    // Each row: where it lies and its picture, then the hero's health and spells once it is taken,
    // the three taken in turn from the hero's start of 5 and 5
    struct Case
    {
        const char* sprite;
        Vector position;
        int heroHealth;
        int heroSpells;
    };
    // The power-ups are taken in turn from 5 health and 5 spells: the first recharge gives spells
    // 8, the heal gives health 7, and the last recharge gives spells 9.
    const Case expected[] = {
        {"P-UP-R", Vector(18, 22), 5, 8},
        {"P-UP-H", Vector(12, 47), 7, 8},
        {"P-UP-R", Vector(130, 47), 7, 9},
    };
    auto* hero = dynamic_cast<Player*>(firstOfType("Player"));
    ASSERT_NE(hero, nullptr);
    const std::vector<Object*> powerUps = all("PowerUp");
    ASSERT_EQ(powerUps.size(), std::size(expected));
    for (std::size_t i = 0; i < powerUps.size(); ++i)
    {
        SCOPED_TRACE("power-up " + std::to_string(i + 1));
        Object* powerUp = powerUps[i];
        ASSERT_NE(powerUp->getAnimation().getSprite(), nullptr);
        EXPECT_EQ(powerUp->getAnimation().getSprite()->getLabel(), expected[i].sprite);
        EXPECT_EQ(powerUp->getPosition(), expected[i].position);
        EXPECT_EQ(powerUp->getVelocity(), Vector(0, 0));

        // The collision is sent straight to the power-up, with the hero as the first object, so no
        // movement is needed.
        const EventCollision touch(hero, powerUp, powerUp->getPosition());
        powerUp->eventHandler(&touch);
        EXPECT_EQ(hero->getHealth(), expected[i].heroHealth);
        EXPECT_EQ(hero->getSpells(), expected[i].heroSpells);
    }
}
