/*
 * Tests the title screen object. It checks where the screen sits in the view, and how the I, B and
 * Q keys swap its picture or end the game under every keyboard action. It checks that mouse, step
 * and view events leave the screen alone, and that it still answers its keys when the title sprite
 * is unloaded. The local fixture clears the game-over flag and reloads the resources after each
 * test, since some tests press Q or unload the title. The last two tests read the instructions
 * picture, once as loaded and once straight from its file, and check the rows and phrases it
 * shows.
 */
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
#include "SpriteReader.h"
#include "WorldHelpers.h"
#include "WorldManager.h"
#include "sourceFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class GameStartTest : public GameFixture
{
protected:
    // Order matters here: the flag is cleared before the base fixture tears down, and the title
    // sprite is checked afterwards, so a test that pressed Q or unloaded the title leaves neither
    // behind.
    void TearDown() override
    {
        // Q sets an engine-wide flag; without this reset, later tests would begin with the game
        // already over.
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
    // The position is expected to equal the view's centre because the screen sits at CenterCenter;
    // a centre of (75, 25) gives a position of (75, 25).
    const Case cases[] = {{Vector(40, 12), Vector(40, 12)}, {Vector(75, 25), Vector(75, 25)}};
    for (const Case& c : cases)
    {
        // Each case starts from a fresh world, so the previous case's start screen does not linger
        // and change the object count.
        freshWorld();
        // The 150 by 50 boundary is set before the view is moved, so the view can be centred on
        // (75, 25) inside it.
        WorldManager::getInstance().setBoundary(Box(Vector(), 150, 50));
        WorldManager::getInstance().setViewPosition(c.viewCentre);

        // Made with new and left to the world, which counts it among its objects from then on.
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
    // All three actions are tried, because the screen reacts to a key whatever its action; Q
    // released also ends the game, as another test shows.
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
            // None of these keys adds or removes an object, so the start screen stays the world's
            // only object.
            EXPECT_EQ(WorldManager::getInstance().objectsOfType("all").getCount(), 1);
            EXPECT_EQ(start->getPosition(), where);
        }
}

TEST_F(GameStartTest, IAndBSwitchBetweenTheTwoPicturesAnyNumberOfTimes)
{
    const auto* start = new GameStart;
    // The driver sends each key through whole engine steps rather than a direct broadcast.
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
    // A view event tagged with the screen's own type still leaves its value at 0.
    const EventView value("GameStart", 5, false);
    EventKeyboard instructionsKey;
    instructionsKey.setKey(Key::I);
    instructionsKey.setKeyboardAction(KeyboardAction::Pressed);

    // The keyboard event is kept out of this loop because it changes the picture; it is checked
    // last, and only for its return of 0.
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
    // unloadSprite answers 0 on success; TearDown reloads the title afterwards.
    ASSERT_EQ(resources.unloadSprite("GameStart"), 0);
    const auto* start = new GameStart;
    EXPECT_EQ(start->getAnimation().getSprite(), nullptr);

    broadcastKey(Key::I, KeyboardAction::Pressed);
    EXPECT_EQ(spriteLabel(start), "Instructions");
    broadcastKey(Key::B, KeyboardAction::Pressed);
    // B asks for the missing title, so the instructions picture stays on screen.
    EXPECT_EQ(spriteLabel(start), "Instructions") << "an absent picture leaves the one shown";
    // Q works on release as well, even without the title picture.
    broadcastKey(Key::Q, KeyboardAction::Released);
    EXPECT_TRUE(GameManager::getInstance().getGameOver());
}

TEST_F(GameStartTest, TheInstructionsPromiseOnlyWhatTheGameDoes)
{
    // Touching the boss's body costs nothing, only its shots do (the player's tests); Q does
    // nothing while the lost screen shows, as no player is left to hear it (the game-over tests)
    const Sprite* instructions = ResourceManager::getInstance().getSprite("Instructions");
    ASSERT_NE(instructions, nullptr);
    // The frame's text is the 24 rows of 80 characters joined without separators, so row(i) is the
    // slice starting at i * 80; row(11) is the twelfth row.
    const std::string text = instructions->getFrame(0).getText();
    ASSERT_EQ(text.size(), 80U * 24U);
    const auto row = [&text](int index) { return text.substr(static_cast<std::size_t>(index) * 80, 80); };
    EXPECT_EQ(row(11), "|        the top of the dungeon. Inside, beat the boss: only its shots hurt.   |");
    EXPECT_EQ(row(16), "| Esc or P pauses the play. Q quits here and during play, not on death screen. |");
}

TEST_F(GameStartTest, TheInstructionsTeachWhatAFirstGameNeedsOnOneScreen)
{
    // The picture as the sprite reader makes it from the file
    std::ifstream file(sourceFolder() + "/sprites/gameinstructions-spr.txt");
    // The file is read from the source tree, so the picture that ships is checked, not one already
    // loaded into the resources.
    ASSERT_TRUE(file.is_open());
    const std::unique_ptr<Sprite> instructions = SpriteReader::read(file);
    ASSERT_NE(instructions, nullptr);
    ASSERT_EQ(instructions->getFrameCount(), 1);
    EXPECT_EQ(instructions->getWidth(), 80) << "as wide as the screen";
    EXPECT_EQ(instructions->getHeight(), 24) << "as high as the screen";
    const std::string text = instructions->getFrame(0).getText();
    ASSERT_EQ(text.size(), 80U * 24U);

    // The rows inside the frame joined by a space and every run of spaces made one, so a phrase
    // may wrap to the next row
    std::string words;
    for (std::size_t start = 0; start < text.size(); start += 80)
    {
        // Skipping the first and last character of each row drops the frame's side borders,
        // leaving 78 characters of text.
        std::istringstream row(text.substr(start + 1, 78));
        // The >> operator splits on whitespace, so runs of spaces collapse and each word gets a
        // single trailing space; a phrase that wraps onto the next row still matches.
        for (std::string word; row >> word;)
            words += word + " ";
    }

    struct Fact
    {
        const char* fact;
        std::vector<const char*> phrases; // each must be on the screen
    };
    // The fact text only labels the trace; the phrases are what is searched for.
    const Fact facts[] = {
        {"the keys walk and turn the hero", {"W A S D", "walk", "A and D also turn you"}},
        {"the left button strikes with the sword", {"Left button", "sword stroke"}},
        {"the stroke reaches what sits on the hero and 8 cells ahead", {"hits what sits on you", "8 cells ahead"}},
        {"the right button casts a spell at the marker", {"Right button", "spell", "+ marker"}},
        {"holding a button repeats its attack", {"Hold a button and its attack repeats"}},
        {"the cooldowns", {"a stroke every 0.3 s", "a spell every 0.45 s"}},
        {"the other button waits for the cooldown", {"The other button waits out that pause"}},
        {"two floor buttons open the door", {"both floor buttons", "open the door"}},
        {"where the buttons are", {"one north of where you start", "one far to the west"}},
        {"the door is at the top of the dungeon", {"at the top of the dungeon"}},
        {"a pressed button vanishes with a chime", {"vanishes with a chime"}},
        {"the goal is to beat the boss", {"beat the boss"}},
        {"the boss's body is harmless, its shots are not", {"beat the boss: only its shots hurt"}},
        {"gnats keep coming until the door opens", {"GNATS", "every 3 seconds until the door opens"}},
        {"gnats pass through walls", {"fly through walls"}},
        {"how to face a gnat and strike it", {"Face one with A or D and strike", "sitting on you is always hit"}},
        {"what costs health", {"each costs 1 HP", "At 0 HP you die"}},
        {"what the power-ups do", {"[+] heals you", "[*] gives spells back"}},
        {"the demo shows a win", {"Watch a win", "vesperine --demo"}},
        {"the start screen's keys", {"P play", "B back to the title", "Q quit"}},
    };
    // Every phrase of every fact must appear somewhere in the joined words.
    for (const Fact& fact : facts)
    {
        SCOPED_TRACE(fact.fact);
        for (const char* phrase : fact.phrases)
            EXPECT_NE(words.find(phrase), std::string::npos) << "missing: " << phrase;
    }
}
