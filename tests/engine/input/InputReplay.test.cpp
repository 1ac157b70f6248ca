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

// No window: only the recording gives input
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
    InputReplay replay(reader);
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

    // Past the end the window's input comes through: there is none here
    input.processInput();
    input.processInput();
    EXPECT_EQ(ends, std::vector<int>{3});
    EXPECT_EQ(watcher->ofType(KEYBOARD_EVENT).size(), 4U);
}

TEST_F(InputReplayTest, AnEmptyRecordingEndsAtTheFirstStep)
{
    InputRecordReader reader;
    ASSERT_EQ(reader.parse("vesperine input recording\nversion 1\nend 0\n"), 0);
    InputReplay replay(reader);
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
    InputReplay replay(reader);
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
