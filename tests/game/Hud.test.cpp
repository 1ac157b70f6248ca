/*
 * Tests the heads-up displays: the HP and Spells Left displays made by PlayerHud, the ScoreSystem
 * score display, and the Reticle that follows the pointer. HudTest builds a fresh PlayerHud after
 * the base fixture has cleared the world. Its startHero copies the hero's health and spells into
 * the displays, and GameDriver then drives keys, mouse and steps through the engine, so the shown
 * values change as they do in play. HudWindow opens a real window so that the last test can
 * capture frames and check that nothing drawn by the world shows inside the displays' frames.
 */
#include "Bullet.h"
#include "DisplayManager.h"
#include "Enemy.h"
#include "EventMouse.h"
#include "EventStep.h"
#include "EventView.h"
#include "GameDriver.h"
#include "GameFixture.h"
#include "Player.h"
#include "PlayerHud.h"
#include "PowerUp.h"
#include "Recorder.h"
#include "Reticle.h"
#include "ScoreSystem.h"
#include "Screen.h"
#include "ViewObject.h"
#include "WorldManager.h"
#include "utility.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace
{
class HudTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The world is made 150 by 50 so the view has room to scroll.
        WorldManager::getInstance().setBoundary(Box(Vector(), 150, 50));
        // Made after the world is cleared, which would take its displays away
        hud.emplace();
    }

    /// A hero at (40, 12) with its two displays set as the level start sets them.
    Player* startHero()
    {
        auto* hero = new Player;
        hero->setPosition(Vector(40, 12));
        // The displays start at 0, so the hero's values are copied in here as the level start
        // would do.
        hud->getHpView()->setValue(hero->getHealth());
        hud->getSpellsView()->setValue(hero->getSpells());
        return hero;
    }

    int hp() const { return hud->getHpView()->getValue(); }
    int spellsShown() const { return hud->getSpellsView()->getValue(); }

    // std::optional lets the displays be built in SetUp, after the world is cleared, rather than
    // when the fixture is constructed.
    std::optional<PlayerHud> hud;
    GameDriver driver;
};

// The same with the window open, to read the frames back
class HudWindow : public HudTest
{
protected:
    void SetUp() override
    {
        // The window is opened before the base setup; if opening fails, the ASSERT ends the test.
        ASSERT_TRUE(startDisplay());
        HudTest::SetUp();
    }

    // The inside of a display's frame in the picture: the two full-height lines of its colour
    // either side of the display's place, on its row
    static PixelArea frameOf(const sf::Image& image, const ViewObject& display)
    {
        // From the display's pixel position, the search scans left and right along its row for a
        // column of 32 green pixels. The left edge is the first such column before the place, and
        // the right edge is the first at or after it, kept within 0 and 1023.
        const Vector place = DisplayManager::getInstance().cellsToPixels(display.getPosition());
        const int top = static_cast<int>(place.getY());
        const auto isEdge = [&](int x) { return pixelsOf(image, PixelArea(x, top, 1, 32), sf::Color::Green) == 32; };
        int left = static_cast<int>(place.getX());
        while (left > 0 && !isEdge(left - 1))
            --left;
        int right = static_cast<int>(place.getX());
        while (right < 1023 && !isEdge(right))
            ++right;
        return PixelArea(left, top, right - left, 32);
    }
};

} // namespace

TEST_F(HudTest, PlayerHudMakesTheHealthAndSpellsDisplays)
{
    struct Case
    {
        const ViewObject* display;
        const char* caption;
        ViewLocation location;
        Vector position;
    };
    // The HP display's x, 80 / 6 ≈ 13.33, is not a whole number, so x is compared with a tolerance
    // below.
    const Case cases[] = {
        {hud->getHpView(), "HP", ViewLocation::TopLeft, Vector(80.0f / 6, 1)},
        {hud->getSpellsView(), "Spells Left", ViewLocation::TopCenter, Vector(40, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.caption);
        ASSERT_NE(c.display, nullptr);
        EXPECT_EQ(c.display->getCaption(), c.caption);
        EXPECT_EQ(c.display->getLocation(), c.location);
        EXPECT_EQ(c.display->getColor(), Color::Green);
        EXPECT_EQ(c.display->getValue(), 0);
        EXPECT_TRUE(c.display->hasBorder());
        EXPECT_EQ(c.display->getType(), "ViewObject");
        EXPECT_EQ(c.display->getSolidness(), Solidness::Intangible);
        EXPECT_EQ(c.display->getAltitude(), 4);
        EXPECT_NEAR(c.display->getPosition().getX(), c.position.getX(), 1e-4f);
        EXPECT_EQ(c.display->getPosition().getY(), c.position.getY());
    }
    // PlayerHud makes exactly these two displays and nothing else typed ViewObject.
    EXPECT_EQ(countOfType("ViewObject"), 2);
}

TEST_F(HudTest, ScoreSystemIsAGreenScoreDisplayAtTheTopRight)
{
    const auto* score = new ScoreSystem;

    EXPECT_EQ(score->getCaption(), "SCORE");
    EXPECT_EQ(score->getLocation(), ViewLocation::TopRight);
    EXPECT_EQ(score->getColor(), Color::Green);
    EXPECT_EQ(score->getValue(), 0);
    EXPECT_EQ(score->getType(), "ViewObject");
    // 400 / 6 ≈ 66.67, again compared with a tolerance.
    EXPECT_NEAR(score->getPosition().getX(), 400.0f / 6, 1e-4f);
    EXPECT_EQ(score->getPosition().getY(), 1.0f);
}

TEST_F(HudTest, ScoreSystemAddsTheScoreEventsItIsSent)
{
    const auto* score = new ScoreSystem;
    // Two SCORE events of 25 total 50. The HP event reaches only the HP display, which ends at 7.
    const EventView points("SCORE", 25, true);
    const EventView health("HP", 7, true);

    WorldManager::getInstance().onEvent(&points);
    WorldManager::getInstance().onEvent(&health);
    WorldManager::getInstance().onEvent(&points);

    EXPECT_EQ(score->getValue(), 50);
    EXPECT_EQ(hud->getHpView()->getValue(), 7);
}

TEST_F(HudTest, TheReticleIsAnIntangibleMarkerWithoutSprite)
{
    const auto* reticle = new Reticle;

    EXPECT_EQ(reticle->getType(), "Reticle");
    EXPECT_EQ(reticle->getSolidness(), Solidness::Intangible);
    EXPECT_EQ(reticle->getAltitude(), 4);
    // Before any pointer move, the reticle starts at (146, 20).
    EXPECT_EQ(reticle->getPosition(), Vector(146, 20));
    EXPECT_EQ(reticle->getAnimation().getSprite(), nullptr);
}

TEST_F(HudTest, OnlyPointerMovesMoveTheReticle)
{
    struct Case
    {
        MouseAction action;
        MouseButton button;
        bool moves;
    };
    const Case cases[] = {
        {MouseAction::Moved, MouseButton::Undefined, true},
        {MouseAction::Clicked, MouseButton::Left, false},
        {MouseAction::Clicked, MouseButton::Right, false},
        {MouseAction::Pressed, MouseButton::Left, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.action));
        auto* reticle = new Reticle;
        EventMouse mouse;
        mouse.setMouseAction(c.action);
        mouse.setMouseButton(c.button);
        mouse.setMousePosition(Vector(10.5f, 2.5f));

        // Only a pointer move's answer is checked; the answers to the other actions are left
        // unchecked.
        const int handled = reticle->eventHandler(&mouse);

        EXPECT_EQ(reticle->getPosition(), c.moves ? Vector(10.5f, 2.5f) : Vector(146, 20));
        if (c.moves)
        {
            EXPECT_EQ(handled, 1);
        }
        // The reticle is removed and the world updated, so each case starts with a single new
        // reticle.
        WorldManager::getInstance().markForDelete(reticle);
        WorldManager::getInstance().update();
    }
}

TEST_F(HudTest, TheReticleKeepsItsWorldCellWhileTheViewScrollsUntilThePointerMoves)
{
    Player* hero = startHero();
    WorldManager::getInstance().setViewFollowing(hero);
    driver.moveMouse(Vector(10, 5));
    driver.step();
    const Object* reticle = firstOfType("Reticle");
    ASSERT_EQ(reticle->getPosition(), Vector(10, 5));

    driver.press(Key::D);
    // Walking east for five steps scrolls the followed view until its corner reaches (12, 0); the
    // reticle keeps its world cell (10, 5) while the view moves.
    driver.steps(5);
    driver.release(Key::D);
    driver.step();
    ASSERT_EQ(WorldManager::getInstance().getView().getCorner(), Vector(12, 0));
    EXPECT_EQ(reticle->getPosition(), Vector(10, 5));

    // The pointer is sent to the same view point again. 12 + 10 gives world x 22, which maps back
    // to view (10, 5).
    driver.moveMouse(Vector(10, 5));
    driver.step();
    EXPECT_EQ(reticle->getPosition(), Vector(22, 5));
    EXPECT_EQ(worldToView(reticle->getPosition()), Vector(10, 5));
}

TEST_F(HudTest, CastingShowsOneSpellLessAndARechargeAddsItsSpells)
{
    startHero();
    driver.moveMouse(Vector(60, 12));
    driver.click(MouseButton::Right);
    driver.letGo(MouseButton::Right);
    driver.step();
    // One right-click casts one spell, taking the shown count from the hero's 5 down to 4.
    ASSERT_EQ(spellsShown(), 4);

    // A recharge of 3 just ahead of the hero, who walks onto it
    new PowerUp("P-UP-R", 44, 12, 0, 0, 1.0f, 1.0f, 3, 0, 0);
    driver.press(Key::D);
    driver.step();

    EXPECT_EQ(spellsShown(), 7);
}

TEST_F(HudTest, TwoHarmfulContactsTwelveStepsApartShowThree)
{
    const Player* hero = startHero();
    // Each enemy contact costs 1, so two contacts 12 steps apart take health from 5 to 3; the
    // display and the hero must agree.
    sendToucher(hero, "Enemy");
    driver.step();
    driver.steps(11);
    sendToucher(hero, "Enemy");
    driver.step();

    EXPECT_EQ(hp(), 3);
    EXPECT_EQ(hero->getHealth(), 3);
}

TEST_F(HudTest, AnEnemyKilledByOneSpellAddsItsScoreWhenItIsRemoved)
{
    startHero();
    const auto* score = new ScoreSystem;
    new Enemy(44, 12, 0, 0, 4);
    driver.moveMouse(Vector(50, 12));
    driver.click(MouseButton::Right);
    driver.letGo(MouseButton::Right);

    // After two steps the spell has hit and the enemy is marked for removal; the score changes
    // only when the next update removes it.
    driver.steps(2);
    EXPECT_EQ(countOfType("Enemy"), 1) << "marked, still in the world until the next update";
    EXPECT_EQ(score->getValue(), 0);

    driver.step();
    EXPECT_EQ(countOfType("Enemy"), 0);
    EXPECT_EQ(score->getValue(), 22) << "one spell and no strokes: a difference of one";
}

// Nothing of the world covers the three displays: enemies and shots made after them pass
// under them, and the displays' text and frames stay whole
TEST_F(HudWindow, NothingOfTheWorldDrawsOverTheDisplays)
{
    auto* score = new ScoreSystem;
    startHero();
    clearWindow();
    // First the displays are drawn alone; their ink row must contain 'G' before comparing with it
    // means anything.
    WorldManager::getInstance().draw();
    const sf::Image alone = captureWindow();
    const std::string hudRow = inkRow(alone, 1, 0, 79);
    ASSERT_NE(hudRow.find('G'), std::string::npos);

    // An enemy and an enemy shot on each display's middle, made after the displays
    for (const ViewObject* display : {hud->getHpView(), hud->getSpellsView(), static_cast<ViewObject*>(score)})
    {
        // Each display's view position is turned into a world cell, so the enemy and the shot land
        // under the display.
        const Vector over = viewToWorld(display->getPosition());
        new Enemy(static_cast<int>(over.getX()), static_cast<int>(over.getY()), 0, 0, 15);
        new Bullet(over + Vector(2, 0), "EnemyBullet", "Bullet1", 1, 0, false);
    }
    clearWindow();
    WorldManager::getInstance().draw();
    const sf::Image covered = captureWindow();
    // The display row must read the same with the enemies and shots underneath.
    EXPECT_EQ(inkRow(covered, 1, 0, 79), hudRow);
    // Not a pixel of them inside any display's frame, up to its edges
    for (const ViewObject* display : {hud->getHpView(), hud->getSpellsView(), static_cast<ViewObject*>(score)})
    {
        // The frame is measured in the uncovered picture, then applied to the covered one.
        const PixelArea frame = frameOf(alone, *display);
        SCOPED_TRACE(testing::Message() << "the display from pixel " << frame.left << " to "
                                        << frame.left + frame.width);
        // If the frame is not wider than 5 * 12 pixels, the edge search found no proper frame and
        // the counts below would prove nothing.
        ASSERT_GT(frame.width, 5 * 12);
        EXPECT_EQ(pixelsOf(covered, frame, sf::Color::Red), 0);
        EXPECT_GT(pixelsOf(covered, frame, sf::Color::Green), 0);
    }
}
