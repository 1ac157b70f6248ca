#include "GameStart.h"

#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventStep.h"
#include "EventView.h"
#include "GameDriver.h"
#include "GameFixture.h"
#include "GameManager.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "WorldHelpers.h"
#include "WorldManager.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
class GameStartTest : public GameFixture
{
protected:
    void TearDown() override
    {
        GameManager::getInstance().setGameOver(false);
        GameFixture::TearDown();
        // A test that took a picture away gives it back, also when it failed half-way
        if (ResourceManager::getInstance().getSprite("GameStart") == nullptr)
            reloadGameResources();
    }
};
} // namespace

TEST_F(GameStartTest, TheStartScreenShowsTheTitleInTheMiddleOfTheView)
{
    struct Case
    {
        Vector viewCentre;
        Vector position;
    };
    const Case cases[] = {{Vector(40, 12), Vector(40, 12)}, {Vector(75, 25), Vector(75, 25)}};
    for (const Case& c : cases)
    {
        freshWorld();
        WorldManager::getInstance().setBoundary(Box(Vector(), 150, 50));
        WorldManager::getInstance().setViewPosition(c.viewCentre);

        const auto* start = new GameStart;

        EXPECT_EQ(start->getType(), "GameStart");
        EXPECT_EQ(spriteLabel(start), "GameStart");
        EXPECT_EQ(start->getSolidness(), Solidness::Intangible);
        EXPECT_EQ(start->getLocation(), ViewLocation::CenterCenter);
        EXPECT_EQ(start->getAltitude(), 0);
        EXPECT_EQ(start->getPosition(), c.position);
    }
}

TEST_F(GameStartTest, QIAndBActOnEveryKeyboardActionAndOtherKeysDoNothing)
{
    struct Case
    {
        Key key;
        const char* sprite; // shown after the key, starting from the instructions picture
        bool over;
    };
    const Case cases[] = {
        {Key::Q, "Instructions", true},       {Key::I, "Instructions", false},
        {Key::B, "GameStart", false},         {Key::A, "Instructions", false},
        {Key::W, "Instructions", false},      {Key::Space, "Instructions", false},
        {Key::Return, "Instructions", false}, {Key::Num0, "Instructions", false},
        {Key::Escape, "Instructions", false}, {Key::Undefined, "Instructions", false},
    };
    const KeyboardAction actions[] = {KeyboardAction::Pressed, KeyboardAction::Released, KeyboardAction::Down};
    for (const Case& c : cases)
        for (KeyboardAction action : actions)
        {
            SCOPED_TRACE("key " + std::to_string(static_cast<int>(c.key)) + ", action " +
                         std::to_string(static_cast<int>(action)));
            freshWorld();
            const auto* start = new GameStart;
            const Vector where = start->getPosition();
            broadcastKey(Key::I, KeyboardAction::Pressed);

            broadcastKey(c.key, action);

            EXPECT_EQ(spriteLabel(start), c.sprite);
            EXPECT_EQ(GameManager::getInstance().getGameOver(), c.over);
            EXPECT_EQ(WorldManager::getInstance().objectsOfType("all").getCount(), 1);
            EXPECT_EQ(start->getPosition(), where);
        }
}

TEST_F(GameStartTest, IAndBSwitchBetweenTheTwoPicturesAnyNumberOfTimes)
{
    const auto* start = new GameStart;
    GameDriver driver;
    const struct
    {
        Key key;
        const char* sprite;
    } presses[] = {{Key::I, "Instructions"}, {Key::I, "Instructions"}, {Key::B, "GameStart"},
                   {Key::I, "Instructions"}, {Key::B, "GameStart"},    {Key::B, "GameStart"}};
    for (const auto& press : presses)
    {
        driver.press(press.key);
        driver.step();
        driver.release(press.key);
        driver.step();
        EXPECT_EQ(spriteLabel(start), press.sprite);
    }
}

TEST_F(GameStartTest, TheMouseAndOtherEventsDoNothingAndEveryEventAnswersZero)
{
    auto* start = new GameStart;
    EventMouse click;
    click.setMouseAction(MouseAction::Clicked);
    click.setMouseButton(MouseButton::Left);
    EventMouse move;
    move.setMouseAction(MouseAction::Moved);
    EventMouse held;
    held.setMouseAction(MouseAction::Pressed);
    held.setMouseButton(MouseButton::Right);
    const EventStep tick(1);
    const EventView value("GameStart", 5, false);
    EventKeyboard instructionsKey;
    instructionsKey.setKey(Key::I);
    instructionsKey.setKeyboardAction(KeyboardAction::Pressed);

    for (const Event* event : std::initializer_list<const Event*>{&click, &move, &held, &tick, &value})
    {
        SCOPED_TRACE(event->getType());
        EXPECT_EQ(start->eventHandler(event), 0);
        EXPECT_EQ(spriteLabel(start), "GameStart");
        EXPECT_EQ(start->getValue(), 0);
        EXPECT_FALSE(GameManager::getInstance().getGameOver());
    }
    EXPECT_EQ(start->eventHandler(&instructionsKey), 0);
}

TEST_F(GameStartTest, WithoutItsPicturesTheStartScreenStillAnswersItsKeys)
{
    ResourceManager& resources = ResourceManager::getInstance();
    ASSERT_EQ(resources.unloadSprite("GameStart"), 0);
    const auto* start = new GameStart;
    EXPECT_EQ(start->getAnimation().getSprite(), nullptr);

    broadcastKey(Key::I, KeyboardAction::Pressed);
    EXPECT_EQ(spriteLabel(start), "Instructions");
    broadcastKey(Key::B, KeyboardAction::Pressed);
    EXPECT_EQ(spriteLabel(start), "Instructions") << "an absent picture leaves the one shown";
    broadcastKey(Key::Q, KeyboardAction::Released);
    EXPECT_TRUE(GameManager::getInstance().getGameOver());
}

TEST_F(GameStartTest, TheInstructionsPromiseOnlyWhatTheGameDoes)
{
    // Touching the boss's body costs nothing, only its shots do (the player's tests); Q does
    // nothing while the lost screen shows, as no player is left to hear it (the game-over tests)
    const Sprite* instructions = ResourceManager::getInstance().getSprite("Instructions");
    ASSERT_NE(instructions, nullptr);
    const std::string text = instructions->getFrame(0).getText();
    ASSERT_EQ(text.size(), 80U * 24U);
    const auto row = [&text](int index) { return text.substr(static_cast<std::size_t>(index) * 80, 80); };
    EXPECT_EQ(row(17), "|    Guards, the mosquito, gnats and boss shots cost 1 HP. At 0 HP you die.    |");
    EXPECT_EQ(row(18), "|    Q quits here and during play, though not while the death screen shows.    |");
}
