// What a player sees of each thing of the dungeon, read back from the window: the things that
// play different parts are told apart by their colour.
#include "Boss.h"
#include "Bullet.h"
#include "Button.h"
#include "Door.h"
#include "Enemy.h"
#include "GameDriver.h"
#include "GameFixture.h"
#include "Gnat.h"
#include "Mosquito.h"
#include "Player.h"
#include "PowerUp.h"
#include "Screen.h"
#include "Tile.h"
#include "Wall.h"
#include "WorldManager.h"
#include "objectTypes.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace
{
// A one-screen world with the window open
class LooksWindow : public GameFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startDisplay());
        GameFixture::SetUp();
    }

    // The colour letter of the ink at view cell (column, row) with this thing alone in the world
    char inkOf(const std::function<void()>& make, int column, int row)
    {
        freshWorld();
        make();
        return inkRow(drawnFrame(), row, column, column)[0];
    }
};
} // namespace

// Gnats, buttons, the door, the boss's shots, the hero's spells and each pick-up: the pairs a
// player must not mistake for each other differ in colour, and floor marks are not the walls' colour
TEST_F(LooksWindow, ThingsOfDifferentPartsDrawInDifferentColours)
{
    const auto at = [](Object* o) { o->setPosition(Vector(40, 12)); };
    std::map<std::string, char> ink;
    ink["gnat"] = inkOf([&] { at(new Gnat); }, 40, 12);
    ink["button"] = inkOf([] { new Button(40, 12); }, 40, 12);
    ink["door"] = inkOf([&] { at(new Door); }, 40, 12);
    ink["mosquito"] = inkOf([] { new Mosquito(40, 12, 0, 0); }, 40, 12);
    ink["heal"] = inkOf([] { new PowerUp("P-UP-H", 40, 12, 0, 0, 1, 1, 0, 2, 0); }, 40, 12);
    ink["recharge"] = inkOf([] { new PowerUp("P-UP-R", 40, 12, 0, 0, 1, 1, 3, 0, 0); }, 40, 12);
    for (const char* shot : {"Bullet1", "Bullet2", "Bullet3"})
        ink[shot] = inkOf([shot] { new Bullet(Vector(40, 12), ENEMY_BULLET_TYPE, shot, 1, 0, false); }, 40, 12);
    ink["spell"] = inkOf(
        []
        {
            auto* spell = new Bullet(Vector(40, 12), PLAYER_BULLET_TYPE, "Bullet1", 4, 0, false);
            spell->setType(PLAYER_SPELL_TYPE);
        },
        40, 12);
    ink["tile"] = inkOf([&] { at(new Tile); }, 40, 12);
    const int markInk = litPixels(drawnFrame(), cellPixels(40, 12));
    ink["wall"] = inkOf([] { new Wall(40, 12); }, 40, 12);
    const int wallInk = litPixels(drawnFrame(), cellPixels(40, 12));
    for (const auto& [thing, letter] : ink)
        EXPECT_NE(letter, '.') << thing << " shows";

    const std::pair<const char*, const char*> apart[] = {
        {"gnat", "button"},       {"gnat", "door"},       {"gnat", "Bullet1"},  {"gnat", "Bullet2"},
        {"button", "Bullet1"},    {"button", "Bullet2"},  {"door", "Bullet1"},  {"door", "Bullet2"},
        {"spell", "Bullet1"},     {"spell", "Bullet2"},   {"spell", "Bullet3"}, {"recharge", "Bullet1"},
        {"heal", "mosquito"},     {"heal", "recharge"},   {"gnat", "heal"},     {"mosquito", "button"},
        {"recharge", "mosquito"}, {"button", "recharge"},
    };
    for (const auto& [one, other] : apart)
        EXPECT_NE(ink[one], ink[other]) << one << " and " << other;
    EXPECT_EQ(ink["Bullet1"], ink["Bullet3"]) << "the boss's shots all look alike";
    EXPECT_EQ(ink["button"], ink["door"]) << "the buttons open the door: one colour";
    // The floor's marks are dim like the walls, but a dot against the walls' brackets
    EXPECT_LT(markInk * 4, wallInk) << "a floor mark is a small dot";
}

// The hero shows which way it faces, and stays in sight while its sword stroke is out
TEST_F(LooksWindow, TheHeroShowsItsFacingAndStaysInSightWhileStriking)
{
    GameDriver driver;
    WorldManager::getInstance().setBoundary(Box(Vector(), 80, 24));
    auto* hero = new Player;
    hero->setPosition(Vector(40, 12));
    const auto side = [](const sf::Image& image, int column) { return litPixels(image, cellPixels(column, 12)); };
    // Of a cell, the part its own drawing blanks: a character's blank sits a tenth of a cell left
    // of the cell and a fifth of one lower, so the cell's last column of pixels and its first six
    // rows are another's to blank
    const auto repainted = [](const sf::Image& image, int column)
    {
        const PixelArea cell = cellPixels(column, 12);
        return litPixels(image, PixelArea(cell.left, cell.top + 7, cell.width - 1, cell.height - 7));
    };

    // Facing right at first: the point is on the right
    sf::Image shown = drawnFrame();
    EXPECT_GT(side(shown, 41), side(shown, 39));
    EXPECT_EQ(inkRow(shown, 12, 39, 41), "WWW");

    driver.walk(Key::A, 1);
    hero->setPosition(Vector(40, 12));
    shown = drawnFrame();
    EXPECT_GT(side(shown, 39), side(shown, 41)) << "facing left, the point is on the left";

    // A stroke to the left covers the hero's cells; the hero is drawn over it
    const sf::Image alone = drawnFrame();
    driver.click(MouseButton::Left);
    driver.step();
    driver.letGo(MouseButton::Left);
    ASSERT_EQ(countOfType(PLAYER_MELEE_TYPE), 1);
    hero->setPosition(Vector(40, 12));
    shown = drawnFrame();
    // Whole: the stroke's glyphs show only at the edges of the cells that the hero leaves to others
    for (int column = 39; column <= 41; ++column)
        EXPECT_EQ(repainted(shown, column), repainted(alone, column)) << "the hero's cell " << column;
    EXPECT_EQ(inkRow(shown, 12, 39, 41), "WWW");
}

// A hero within the boss's picture stays in sight: the picture's blanks are drawn under it
TEST_F(LooksWindow, TheHeroStaysInSightWithinTheBoss)
{
    WorldManager::getInstance().setBoundary(Box(Vector(), 80, 24));
    new Boss;
    auto* hero = new Player;
    hero->setPosition(Vector(74, 12));
    const sf::Image shown = drawnFrame();
    EXPECT_EQ(inkRow(shown, 12, 73, 75), "WWW");
    EXPECT_NE(inkRow(shown, 12, 71, 79).find('M'), std::string::npos) << "the boss around it";
}
