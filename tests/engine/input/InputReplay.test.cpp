#include "InputReplay.h"

#include "InputManager.h"
#include "InputRecordReader.h"
#include "InputRecordWriter.h"
#include "Recorder.h"
#include "TempFolder.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// A recording made by the writer: W pressed and held, then held, then released
std::string walkRecording()
{
    std::vector<InputRecord> steps(3);
    steps[0].queueKey(Key::W, KeyboardAction::Pressed);
    steps[0].heldKeys = {Key::W};
    steps[1].heldKeys = {Key::W};
    steps[2].queueKey(Key::W, KeyboardAction::Released);
    std::string text = "vesperine input recording\nversion 1\n";
    for (const InputRecord& step : steps)
        text += InputRecordWriter::formatStep(step) + "\n";
    return text + "end 3\n";
}

// The keyboard events a recorder saw, one word each
std::vector<std::string> keyWords(const Recorder& seen)
{
    static const char* const ACTIONS[] = {"pressed", "released", "down"};
    std::vector<std::string> words;
    for (const SeenEvent& event : seen.ofType(KEYBOARD_EVENT))
        words.push_back(std::string(ACTIONS[static_cast<int>(event.keyboardAction)]) + " " +
                        std::to_string(static_cast<int>(event.key)));
    return words;
}

// Live input given step by step, as a window would give it; nothing once the steps run out
class ScriptedLive : public InputSource
{
public:
    explicit ScriptedLive(std::vector<InputRecord> script = {}) : steps(std::move(script)) {}
    InputRecord gather() override
    {
        ++asked;
        return asked <= static_cast<int>(steps.size()) ? steps[static_cast<std::size_t>(asked - 1)] : InputRecord();
    }
    int asked = 0;

private:
    std::vector<InputRecord> steps;
};

InputRecord holding(std::vector<Key> keys, std::vector<Key> pressed = {})
{
    InputRecord step;
    for (const Key key : pressed)
        step.queueKey(key, KeyboardAction::Pressed);
    step.heldKeys = std::move(keys);
    return step;
}

// No window: the recording and a scripted live source give the input
class InputReplayTest : public WorldFixture
{
protected:
    void TearDown() override
    {
        InputManager::getInstance().setSource(nullptr);
        WorldFixture::TearDown();
    }
};
} // namespace

TEST_F(InputReplayTest, DeliversEachRecordedStepThenTellsTheEndOnceWithTheStepCount)
{
    InputRecordReader reader;
    ASSERT_EQ(reader.parse(walkRecording()), 0) << reader.getFault();
    ScriptedLive live;
    InputReplay replay(reader, live);
    std::vector<int> ends;
    replay.setOnEnd([&ends](int steps) { ends.push_back(steps); });
    auto* watcher = new Recorder;
    InputManager& input = InputManager::getInstance();
    input.setSource(&replay);

    input.processInput();
    EXPECT_EQ(keyWords(*watcher), (std::vector<std::string>{"pressed 53", "down 53"}));
    input.processInput();
    EXPECT_TRUE(ends.empty());
    EXPECT_FALSE(replay.hasEnded());
    input.processInput();
    EXPECT_EQ(ends, std::vector<int>{3}) << "told as the last step is handed out";
    EXPECT_TRUE(replay.hasEnded());
    EXPECT_EQ(keyWords(*watcher), (std::vector<std::string>{"pressed 53", "down 53", "down 53", "released 53"}));

    // Past the end the live input comes through: there is none here
    input.processInput();
    input.processInput();
    EXPECT_EQ(ends, std::vector<int>{3});
    EXPECT_EQ(watcher->ofType(KEYBOARD_EVENT).size(), 4U);
    EXPECT_EQ(live.asked, 5) << "the live source is read every step, during the replay too";
}

TEST_F(InputReplayTest, AnEmptyRecordingEndsAtTheFirstStep)
{
    InputRecordReader reader;
    ASSERT_EQ(reader.parse("vesperine input recording\nversion 1\nend 0\n"), 0);
    ScriptedLive live;
    InputReplay replay(reader, live);
    std::vector<int> ends;
    replay.setOnEnd([&ends](int steps) { ends.push_back(steps); });
    InputManager::getInstance().setSource(&replay);
    InputManager::getInstance().processInput();
    InputManager::getInstance().processInput();
    EXPECT_EQ(ends, std::vector<int>{0});
}

TEST_F(InputReplayTest, ARecordingMadeWhileReplayingIsTheSameRecording)
{
    InputRecordReader reader;
    ASSERT_EQ(reader.parse(walkRecording()), 0);
    ScriptedLive live;
    InputReplay replay(reader, live);
    const TempFolder folder;
    InputRecordWriter writer;
    ASSERT_EQ(writer.open("again.vpr"), 0);
    InputManager& input = InputManager::getInstance();
    input.setSource(&replay);
    input.setRecorder(&writer);
    for (int step = 0; step < 3; ++step)
        input.processInput();
    input.setRecorder(nullptr);
    ASSERT_EQ(writer.close(), 0);
    EXPECT_EQ(TempFolder::read("again.vpr"), walkRecording());
}

// While the recording lasts only the keys let through come from the live input, after the
// recorded events; a key held both live and in the recorded step is held once; after the end the
// live input comes through whole
TEST_F(InputReplayTest, LiveKeysLetThroughJoinTheRecordedStepsOnceAndTheRestWaitsForTheEnd)
{
    InputRecordReader reader;
    ASSERT_EQ(reader.parse(walkRecording()), 0);
    ScriptedLive live({holding({Key::P, Key::Q}, {Key::Q}), holding({Key::W, Key::Q}), holding({Key::W}),
                       holding({Key::P}, {Key::P})});
    InputReplay replay(reader, live);
    replay.letThrough({Key::Q, Key::W});
    auto* watcher = new Recorder;
    InputManager& input = InputManager::getInstance();
    input.setSource(&replay);
    for (int step = 0; step < 4; ++step)
        input.processInput();
    // W is 53, Q 47 and P 46; Down events come in the polling order (P, Q, W)
    EXPECT_EQ(keyWords(*watcher),
              (std::vector<std::string>{"pressed 53", "pressed 47", "down 47", "down 53", "down 47", "down 53",
                                        "released 53", "down 53", "pressed 46", "down 46"}));
}
