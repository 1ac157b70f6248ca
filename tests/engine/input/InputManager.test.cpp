#include "InputManager.h"

#include "DisplayManager.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "InputRecordWriter.h"
#include "InputSource.h"
#include "KeyboardSnapshot.h"
#include "Recorder.h"
#include "Screen.h"
#include "TempFolder.h"
#include "WorldFixture.h"
#include "WorldManager.h"
#include "XInput.h"
#include "sfmlCompat.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace
{
using SfKey = sf::Keyboard::Key;

InputManager& input()
{
    return InputManager::getInstance();
}

// An event in a few words, so a turn's events compare as one list
std::string keyEvent(KeyboardAction action, Key key)
{
    static const char* const ACTIONS[] = {"Pressed", "Released", "Down"};
    return std::string("key ") + ACTIONS[static_cast<int>(action)] + " " + std::to_string(static_cast<int>(key));
}

std::string mouseEvent(MouseAction action, MouseButton button)
{
    static const char* const ACTIONS[] = {"Clicked", "Pressed", "Moved"};
    return std::string("mouse ") + ACTIONS[static_cast<int>(action)] + " " + std::to_string(static_cast<int>(button));
}

std::string describe(const SeenEvent& seen)
{
    return seen.type == KEYBOARD_EVENT ? keyEvent(seen.keyboardAction, seen.key)
                                       : mouseEvent(seen.mouseAction, seen.mouseButton);
}

// An empty world, no window
class InputManagerTest : public WorldFixture
{
};

// A started display and input with the window focused, an empty world with one recording
// object, and real input that is all released again when the test ends
class InputManagerWindow : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        ASSERT_TRUE(startDisplay()) << "no window: the input tests need an X server";
        ASSERT_EQ(input().startUp(), 0);
        ASSERT_TRUE(x.isReady()) << "the X server offers no test extension";
        x.focus(window());
        // Whatever earlier tests or the window's start left queued goes to an empty world
        input().processInput();
        recorder = new Recorder;
    }

    void TearDown() override
    {
        x.releaseAll();
        input().processInput();
        WorldFixture::TearDown();
    }

    static sf::RenderWindow& window() { return *DisplayManager::getInstance().getWindow(); }

    // One turn of input: the keyboard and mouse events it delivered, in order
    std::vector<SeenEvent> turn()
    {
        recorder->events.clear();
        input().processInput();
        std::vector<SeenEvent> seen;
        for (const SeenEvent& e : recorder->events)
            if (e.type == KEYBOARD_EVENT || e.type == MOUSE_EVENT)
                seen.push_back(e);
        return seen;
    }

    // The same, in words, leaving out pointer moves (the pointer may travel before a click)
    std::vector<std::string> turnInWords()
    {
        std::vector<std::string> words;
        for (const SeenEvent& e : turn())
            if (!(e.type == MOUSE_EVENT && e.mouseAction == MouseAction::Moved))
                words.push_back(describe(e));
        return words;
    }

    XInput x;
    Recorder* recorder = nullptr;
};
} // namespace

TEST(InputManager, ToKeyMapsExactlyTheTable)
{
    std::map<SfKey, int> expected = {
        {SfKey::Space, 0},     {SfKey::Enter, 1},   {SfKey::Escape, 2},  {SfKey::Tab, 3},    {SfKey::Left, 4},
        {SfKey::Right, 5},     {SfKey::Up, 6},      {SfKey::Down, 7},    {SfKey::Pause, 8},  {SfKey::Hyphen, 9},
        {SfKey::Add, 10},      {KEY_GRAVE, 11},     {SfKey::Period, 12}, {SfKey::Comma, 13}, {SfKey::LControl, 15},
        {SfKey::RControl, 16}, {SfKey::LShift, 17}, {SfKey::RShift, 18}, {SfKey::Num0, 66},
    };
    for (int i = 0; i < 12; ++i)
        expected[static_cast<SfKey>(static_cast<int>(SfKey::F1) + i)] = 19 + i;
    for (int i = 0; i < 26; ++i)
        expected[static_cast<SfKey>(static_cast<int>(SfKey::A) + i)] = 31 + i;
    for (int i = 0; i < 9; ++i)
        expected[static_cast<SfKey>(static_cast<int>(SfKey::Num1) + i)] = 57 + i;
    ASSERT_EQ(expected.size(), 66u);

    // Every key SFML knows, and the unknown one: all not in the table are Undefined
    for (int code = static_cast<int>(SfKey::Unknown); code < static_cast<int>(sf::Keyboard::KeyCount); ++code)
    {
        SCOPED_TRACE(code);
        const auto found = expected.find(static_cast<SfKey>(code));
        const int want = found == expected.end() ? -1 : found->second;
        EXPECT_EQ(static_cast<int>(InputManager::toKey(static_cast<SfKey>(code))), want);
    }
}

TEST_F(InputManagerWindow, HeldKeyGivesPressedThenOneDownPerTurnThenReleased)
{
    x.pressKey(XK_w);
    const std::vector<std::string> firstTurn = {keyEvent(KeyboardAction::Pressed, Key::W),
                                                keyEvent(KeyboardAction::Down, Key::W)};
    EXPECT_EQ(turnInWords(), firstTurn);
    EXPECT_EQ(turnInWords(), std::vector<std::string>{keyEvent(KeyboardAction::Down, Key::W)});
    EXPECT_EQ(turnInWords(), std::vector<std::string>{keyEvent(KeyboardAction::Down, Key::W)});
    x.releaseKey(XK_w);
    EXPECT_EQ(turnInWords(), std::vector<std::string>{keyEvent(KeyboardAction::Released, Key::W)});
    EXPECT_TRUE(turnInWords().empty());
}

TEST_F(InputManagerWindow, HeldKeysAreDownInPollingOrder)
{
    const struct
    {
        std::vector<unsigned long> pressed;
        std::vector<Key> down;
    } cases[] = {
        {{XK_d, XK_a}, {Key::A, Key::D}},
        {{XK_1, XK_F1, XK_z}, {Key::Z, Key::Num1, Key::F1}},
        {{XK_Shift_L, XK_space, XK_0, XK_9}, {Key::Num9, Key::Num0, Key::Space, Key::LeftShift}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "first key " << c.pressed.front());
        for (const unsigned long key : c.pressed)
            x.pressKey(key);
        std::vector<Key> down;
        for (const SeenEvent& e : turn())
            if (e.type == KEYBOARD_EVENT && e.keyboardAction == KeyboardAction::Down)
                down.push_back(e.key);
        EXPECT_EQ(down, c.down);
        x.releaseAll();
        turn();
    }
}

// The whole keyboard read in one query answers as asking the window library key by key does,
// for every key it names, with nothing held and with a few keys of each kind held
TEST_F(InputManagerWindow, OneReadingOfTheKeyboardAnswersAsAskingKeyByKey)
{
    KeyboardSnapshot snapshot;
    ASSERT_TRUE(snapshot.open());
    const std::vector<std::vector<unsigned long>> held = {
        {}, {XK_w, XK_a}, {XK_0, XK_5, XK_F12}, {XK_Shift_R, XK_Control_L, XK_minus, XK_grave, XK_KP_Add}};
    for (const auto& keys : held)
    {
        SCOPED_TRACE(testing::Message() << keys.size() << " keys held");
        for (const unsigned long key : keys)
            x.pressKey(key);
        snapshot.take();
        int heldCount = 0;
        for (int code = 0; code < static_cast<int>(sf::Keyboard::KeyCount); ++code)
        {
            const auto key = static_cast<SfKey>(code);
            EXPECT_EQ(snapshot.isHeld(key), sf::Keyboard::isKeyPressed(key)) << "key " << code;
            heldCount += snapshot.isHeld(key) ? 1 : 0;
        }
        EXPECT_EQ(heldCount, static_cast<int>(keys.size()));
        x.releaseAll();
    }
}

TEST_F(InputManagerWindow, HeldKeysAndButtonsCountOnlyWhileTheWindowHasTheFocus)
{
    // Typed and clicked into another program's window: nothing of it reaches the game
    x.focusOtherWindow();
    turn();
    x.pressKey(XK_w);
    x.pressKey(XK_q);
    x.pressButton(3);
    EXPECT_TRUE(turnInWords().empty());
    EXPECT_TRUE(turnInWords().empty());

    // Back at the game's window, what is still held counts again
    x.focus(window());
    const std::vector<std::string> held = {keyEvent(KeyboardAction::Down, Key::Q),
                                           keyEvent(KeyboardAction::Down, Key::W),
                                           mouseEvent(MouseAction::Pressed, MouseButton::Right)};
    EXPECT_EQ(turnInWords(), held);
}

// A player who turns to another program is heard as a press of Pause, once, and then nothing
TEST_F(InputManagerWindow, LosingTheFocusReadsAsOnePressOfPause)
{
    EXPECT_TRUE(turnInWords().empty());
    x.focusOtherWindow();
    std::vector<std::string> heard;
    // The window hears of the loss a bounded few turns later at most
    for (int i = 0; i < 50 && heard.empty(); ++i)
        heard = turnInWords();
    EXPECT_EQ(heard, std::vector<std::string>{keyEvent(KeyboardAction::Pressed, Key::Pause)});
    EXPECT_TRUE(turnInWords().empty());

    // Coming back is no key at all
    x.focus(window());
    EXPECT_TRUE(turnInWords().empty());
}

// A key pressed in another window and released in this one (two games open, one closing under
// a held key) gives nothing here; one pressed and released here gives both events
TEST_F(InputManagerWindow, AReleaseOfAKeyPressedInAnotherWindowGivesNothing)
{
    x.focusOtherWindow();
    turn();
    x.pressKey(XK_q);
    EXPECT_TRUE(turnInWords().empty());
    x.focus(window());
    x.releaseKey(XK_q);
    EXPECT_TRUE(turnInWords().empty());

    x.pressKey(XK_q);
    x.releaseKey(XK_q);
    EXPECT_EQ(turnInWords(), (std::vector<std::string>{keyEvent(KeyboardAction::Pressed, Key::Q),
                                                       keyEvent(KeyboardAction::Released, Key::Q)}));
}

TEST_F(InputManagerWindow, UnmappedKeysGiveNoKeyboardEvent)
{
    for (const unsigned long key : {XK_KP_5, XK_Alt_L, XK_equal})
    {
        SCOPED_TRACE(key);
        x.pressKey(key);
        EXPECT_TRUE(turnInWords().empty());
        x.releaseKey(key);
        EXPECT_TRUE(turnInWords().empty());
    }
}

TEST_F(InputManagerWindow, ClickLandsOnTheWorldCellUnderThePointer)
{
    const struct
    {
        Vector viewCorner;
        int px;
        int py;
        Vector world;
    } cases[] = {
        {Vector(0, 0), 120, 64, Vector(10, 2)},
        {Vector(0, 0), 126, 80, Vector(10.5f, 2.5f)},
        {Vector(35, 13), 120, 64, Vector(45, 15)},
        {Vector(35, 13), 126, 80, Vector(45.5f, 15.5f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "pixel " << c.px << "," << c.py << " view " << c.viewCorner.getX());
        WorldManager::getInstance().setView(Box(c.viewCorner, 80, 24));
        x.moveTo(window(), c.px, c.py);
        turn();
        x.pressButton(1);
        std::vector<SeenEvent> clicks;
        for (const SeenEvent& e : turn())
            if (e.type == MOUSE_EVENT && e.mouseAction == MouseAction::Clicked)
                clicks.push_back(e);
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0].mouseButton, MouseButton::Left);
        EXPECT_EQ(clicks[0].position, c.world);
        x.releaseButton(1);
        turn();
    }
}

TEST_F(InputManagerWindow, EachButtonClicksAsItself)
{
    const struct
    {
        unsigned int button;
        MouseButton expected;
    } cases[] = {{1, MouseButton::Left}, {2, MouseButton::Middle}, {3, MouseButton::Right}};
    x.moveTo(window(), 300, 300);
    turn();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        x.pressButton(c.button);
        const std::vector<std::string> expected = {mouseEvent(MouseAction::Clicked, c.expected),
                                                   mouseEvent(MouseAction::Pressed, c.expected)};
        EXPECT_EQ(turnInWords(), expected);
        x.releaseButton(c.button);
        EXPECT_TRUE(turnInWords().empty());
    }
}

TEST_F(InputManagerWindow, HeldButtonsGiveOnePressedPerTurnForTheLastFound)
{
    x.moveTo(window(), 300, 300);
    turn();
    x.pressButton(1);
    x.pressButton(3);
    turn();
    const std::vector<std::string> held = {mouseEvent(MouseAction::Pressed, MouseButton::Right)};
    EXPECT_EQ(turnInWords(), held);
    EXPECT_EQ(turnInWords(), held);
    x.pressButton(2);
    turn();
    EXPECT_EQ(turnInWords(), std::vector<std::string>{mouseEvent(MouseAction::Pressed, MouseButton::Middle)});
}

TEST_F(InputManagerWindow, PointerMoveCarriesNoButton)
{
    x.moveTo(window(), 200, 100);
    turn();
    x.moveTo(window(), 300, 160);
    const std::vector<SeenEvent> seen = turn();
    ASSERT_FALSE(seen.empty());
    for (const SeenEvent& e : seen)
    {
        EXPECT_EQ(e.type, MOUSE_EVENT);
        EXPECT_EQ(e.mouseAction, MouseAction::Moved);
        EXPECT_EQ(e.mouseButton, MouseButton::Undefined);
    }
    EXPECT_EQ(seen.back().position, Vector(25, 5));
}

TEST_F(InputManagerWindow, QueuedEventsComeBeforeHeldOnes)
{
    x.moveTo(window(), 300, 300);
    turn();
    x.pressKey(XK_w);
    x.pressButton(1);
    x.moveTo(window(), 312, 332);
    const std::vector<SeenEvent> seen = turn();
    std::vector<std::string> words;
    for (const SeenEvent& e : seen)
        words.push_back(describe(e));
    const std::vector<std::string> expected = {
        keyEvent(KeyboardAction::Pressed, Key::W), mouseEvent(MouseAction::Clicked, MouseButton::Left),
        mouseEvent(MouseAction::Moved, MouseButton::Undefined), keyEvent(KeyboardAction::Down, Key::W),
        mouseEvent(MouseAction::Pressed, MouseButton::Left)};
    EXPECT_EQ(words, expected);
    EXPECT_EQ(seen.back().position, Vector(26, 10.375f));
}

// The one delivery every step uses, live or scripted: queued events as they happened, then the
// held keys in polling order (letters, digits 1 to 9 and 0, function keys, then the rest), then
// one event for the held buttons, Middle over Right over Left, at the pointer
TEST_F(InputManagerTest, DeliveryFollowsTheFixedOrderWhateverTheRecordsOrder)
{
    auto* watcher = new Recorder;
    WorldManager::getInstance().setView(Box(Vector(10, 5), 80, 24));

    InputRecord record;
    record.queueKey(Key::Q, KeyboardAction::Released);
    record.queueMouse(MouseAction::Clicked, MouseButton::Right, Vector(2, 3));
    record.queueKey(Key::P, KeyboardAction::Pressed);
    record.heldKeys = {Key::RightShift, Key::Space, Key::F1, Key::Num0, Key::Num1, Key::W, Key::A};
    record.heldButtons = {MouseButton::Left, MouseButton::Middle, MouseButton::Right};
    record.pointer = Vector(4, 6);
    input().deliver(record);

    std::vector<std::string> words;
    for (const SeenEvent& e : watcher->events)
        words.push_back(describe(e));
    const std::vector<std::string> expected = {
        keyEvent(KeyboardAction::Released, Key::Q),
        mouseEvent(MouseAction::Clicked, MouseButton::Right),
        keyEvent(KeyboardAction::Pressed, Key::P),
        keyEvent(KeyboardAction::Down, Key::A),
        keyEvent(KeyboardAction::Down, Key::W),
        keyEvent(KeyboardAction::Down, Key::Num1),
        keyEvent(KeyboardAction::Down, Key::Num0),
        keyEvent(KeyboardAction::Down, Key::F1),
        keyEvent(KeyboardAction::Down, Key::Space),
        keyEvent(KeyboardAction::Down, Key::RightShift),
        mouseEvent(MouseAction::Pressed, MouseButton::Middle),
    };
    EXPECT_EQ(words, expected);

    // Screen cells become world cells through the view
    ASSERT_EQ(watcher->events.size(), expected.size());
    EXPECT_EQ(watcher->events[1].position, Vector(12, 8));
    EXPECT_EQ(watcher->events.back().position, Vector(14, 11));
}

// While the world is paused the whole turn goes to the pause's keeper alone, in the same order;
// once it runs again every object has the input
TEST_F(InputManagerTest, WhilePausedTheKeeperAloneHasTheInput)
{
    auto* other = new Recorder;
    auto* keeper = new Recorder("Keeper");
    InputRecord record;
    record.queueKey(Key::Escape, KeyboardAction::Pressed);
    record.queueMouse(MouseAction::Clicked, MouseButton::Left, Vector(2, 3));
    record.heldKeys = {Key::W};
    record.heldButtons = {MouseButton::Left};
    const std::vector<std::string> expected = {
        keyEvent(KeyboardAction::Pressed, Key::Escape),
        mouseEvent(MouseAction::Clicked, MouseButton::Left),
        keyEvent(KeyboardAction::Down, Key::W),
        mouseEvent(MouseAction::Pressed, MouseButton::Left),
    };
    const auto inWords = [](const Recorder* recorder)
    {
        std::vector<std::string> words;
        for (const SeenEvent& e : recorder->events)
            words.push_back(describe(e));
        return words;
    };

    WorldManager::getInstance().pause(keeper);
    input().deliver(record);
    EXPECT_TRUE(other->events.empty());
    EXPECT_EQ(inWords(keeper), expected);

    WorldManager::getInstance().resume();
    keeper->events.clear();
    input().deliver(record);
    EXPECT_EQ(inWords(other), expected);
    EXPECT_EQ(inWords(keeper), expected);

    // A keeper that leaves the world ends the pause with it
    WorldManager::getInstance().pause(keeper);
    delete keeper;
    EXPECT_FALSE(WorldManager::getInstance().isPaused());
}

TEST_F(InputManagerTest, AScriptedSourceIsGatheredOncePerStepAndDeliveredTheSameWay)
{
    // A source that holds Left and Right and presses one key, counting how often it is asked
    struct Script : InputSource
    {
        int asked = 0;
        InputRecord gather() override
        {
            ++asked;
            InputRecord record;
            record.queueKey(Key::D, KeyboardAction::Pressed);
            record.heldKeys = {Key::D};
            record.heldButtons = {MouseButton::Right, MouseButton::Left};
            return record;
        }
    } script;
    auto* watcher = new Recorder;
    input().setSource(&script);
    input().processInput();
    input().setSource(nullptr);

    EXPECT_EQ(script.asked, 1);
    std::vector<std::string> words;
    for (const SeenEvent& e : watcher->events)
        words.push_back(describe(e));
    EXPECT_EQ(words, (std::vector<std::string>{keyEvent(KeyboardAction::Pressed, Key::D),
                                               keyEvent(KeyboardAction::Down, Key::D),
                                               mouseEvent(MouseAction::Pressed, MouseButton::Right)}));
}

TEST_F(InputManagerTest, ARecorderWritesEveryTurnAsDeliveredTurnsWithoutInputToo)
{
    struct Script : InputSource
    {
        int turn = 0;
        InputRecord gather() override
        {
            InputRecord record;
            if (turn++ == 1)
            {
                record.queueKey(Key::D, KeyboardAction::Pressed);
                record.heldKeys = {Key::D};
            }
            return record;
        }
    } script;
    const TempFolder folder;
    InputRecordWriter writer;
    ASSERT_EQ(writer.open("turns.vpr"), 0);
    input().setRecorder(&writer);
    input().setSource(&script);
    for (int turn = 0; turn < 3; ++turn)
        input().processInput();
    input().setSource(nullptr);
    input().setRecorder(nullptr);
    input().processInput();
    ASSERT_EQ(writer.close(), 0);
    EXPECT_EQ(TempFolder::read("turns.vpr"), "vesperine input recording\nversion 1\n-\np34 h34\n-\nend 3\n");
}
