#include "BossHealth.h"

#include "Boss.h"
#include "GameFixture.h"
#include "Screen.h"
#include "WorldManager.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
// The boss at the middle of a view over its room
class BossHealthWindow : public GameFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startDisplay());
        GameFixture::SetUp();
        WorldManager& world = WorldManager::getInstance();
        world.setBoundary(Box(Vector(), 150, 50));
        world.setView(Box(Vector(35, 1), 80, 24));
    }

    // The frame drawn now
    static sf::Image frame()
    {
        clearWindow();
        WorldManager::getInstance().draw();
        return captureWindow();
    }

    // Magenta pixels of the screen's bottom row, where the display stands
    static int bottomRowMagenta(const sf::Image& image)
    {
        return pixelsOf(image, PixelArea(0, 23 * 32, 1024, 32), sf::Color::Magenta);
    }
};
} // namespace

// The bar loses a cell for each 2 points of the 70, and keeps one for any health left
TEST(BossHealth, TheLineShowsTheBarAndTheNumbers)
{
    const struct
    {
        int health;
        int hashes;
        const char* numbers;
    } cases[] = {{70, 35, " 70/70 "}, {66, 33, " 66/70 "}, {50, 25, " 50/70 "}, {29, 15, " 29/70 "},
                 {2, 1, " 2/70 "},    {1, 1, " 1/70 "},    {0, 0, " 0/70 "},    {-3, 0, " 0/70 "}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.health);
        const std::string line = BossHealth::line(c.health, 70);
        EXPECT_EQ(line.rfind(" BOSS ", 0), 0U);
        EXPECT_EQ(line.substr(6, BossHealth::BAR_CELLS),
                  std::string(c.hashes, '#') + std::string(BossHealth::BAR_CELLS - c.hashes, '-'));
        EXPECT_EQ(line.substr(6 + BossHealth::BAR_CELLS), c.numbers);
    }
}

// While the boss lives its health stands in magenta at the bottom of the screen, shorter as it
// weakens; with the boss gone the display shows nothing
TEST_F(BossHealthWindow, TheBottomRowShowsTheBossWeakening)
{
    new BossHealth;
    EXPECT_EQ(bottomRowMagenta(frame()), 0) << "no boss, nothing shown";

    auto* boss = new Boss;
    const int whole = bottomRowMagenta(frame());
    EXPECT_GT(whole, 0);
    EXPECT_EQ(inkRow(frame(), 23, 17, 20), "MMMM") << "BOSS";
    boss->changeHealth(-36);
    const int weaker = bottomRowMagenta(frame());
    EXPECT_LT(weaker, whole);
    EXPECT_GT(weaker, 0);
    EXPECT_EQ(boss->getHealth(), 34) << "the rules stay: the display only reads the health";

    WorldManager::getInstance().markForDelete(boss);
    WorldManager::getInstance().update();
    EXPECT_EQ(bottomRowMagenta(frame()), 0);
}
