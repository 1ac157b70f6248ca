#include "GameManager.h"

#include "EventStep.h"
#include "InputManager.h"
#include "InputSource.h"
#include "LogManager.h"
#include "Recorder.h"
#include "TempFolder.h"
#include "WorldFixture.h"
#include "WorldManager.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class GameManagerTest : public WorldFixture
{
protected:
    void TearDown() override
    {
        GameManager::getInstance().setGameOver(false);
        vp::LogManager::getInstance().shutDown();
        WorldFixture::TearDown();
    }
};

// An object that moves one cell right every update, to show which phases ran
class Mover : public Recorder
{
public:
    Mover() { setVelocity(Vector(1, 0)); }
};

// What happened within one step, in order
using Journal = std::vector<std::string>;

// A scripted player that presses A in the one step it is asked for
class PressA : public InputSource
{
public:
    InputRecord gather() override
    {
        InputRecord input;
        input.queueKey(Key::A, KeyboardAction::Pressed);
        return input;
    }
};

// An object whose deletion goes into the journal
class Doomed : public Object
{
public:
    explicit Doomed(Journal* into) : journal(into) {}
    ~Doomed() override { journal->push_back("deletion"); }

private:
    Journal* journal;
};
} // namespace

TEST(GameManager, FrameWaitIsWhatIsLeftOfThirtyMilliseconds)
{
    const struct
    {
        std::int64_t elapsed;
        int wait;
    } cases[] = {{0, 30}, {10000, 20}, {10999, 20}, {29999, 1}, {30000, 0}, {45000, 0}, {-1, 30}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.elapsed);
        EXPECT_EQ(GameManager::frameWait(c.elapsed), c.wait);
    }
}

TEST_F(GameManagerTest, StepEventsCountFromZero)
{
    auto* watcher = new Recorder;
    GameManager& game = GameManager::getInstance();
    const int before = game.getStepCount();
    game.step();
    game.step();
    game.step();
    const auto steps = watcher->ofType("vp::step");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].stepCount, before);
    EXPECT_EQ(steps[1].stepCount, before + 1);
    EXPECT_EQ(steps[2].stepCount, before + 2);
    EXPECT_EQ(game.getStepCount(), before + 3);
}

TEST_F(GameManagerTest, GameOverFromAStepHandlerFinishesThatStep)
{
    TempFolder folder;
    vp::LogManager::getInstance().startUp();
    GameManager& game = GameManager::getInstance();

    // Game over is set in the third step's handler; that step still updates
    auto* mover = new Mover;
    int stepsSeen = 0;
    mover->onEvent = [&](const Event* event)
    {
        if (event->getType() == "vp::step" && ++stepsSeen == 3)
            game.setGameOver(true);
    };
    game.run();
    EXPECT_EQ(stepsSeen, 3);
    EXPECT_EQ(mover->getPosition(), Vector(3, 0)) << "the last step's update must run";
    EXPECT_EQ(mover->draws, 3 * 4) << "and its drawing too";

    vp::LogManager::getInstance().shutDown();
    EXPECT_EQ(TempFolder::read("vesperine.log"), "in run\nIn loop\nIn loop\nIn loop\n");
}

TEST_F(GameManagerTest, AStepSendsTheStepEventThenInputThenDeletesThenMoves)
{
    Journal journal;
    // The watcher notes the step event, the scripted key press, and the collision that the mover's
    // move into it causes
    auto* watcher = new Recorder("Watcher", Vector(1, 0));
    watcher->onEvent = [&](const Event* event)
    {
        const std::string type = event->getType();
        if (type == "vp::step")
            journal.push_back("step event");
        else if (type == "vp::keyboard")
            journal.push_back("input");
        else if (type == "vp::collision")
            journal.push_back("move");
    };
    new Mover;
    WorldManager::getInstance().markForDelete(new Doomed(&journal));

    PressA player;
    InputManager::getInstance().setSource(&player);
    GameManager::getInstance().stepWorld();
    InputManager::getInstance().setSource(nullptr);

    EXPECT_EQ(journal, (Journal{"step event", "input", "deletion", "move"}));
}

// While the world is paused a step is only its log line and its input, which the keeper alone
// has: no step event, no deletion, no move, and no step counted; resumed, the next step is whole
TEST_F(GameManagerTest, APausedStepIsOnlyTheLogLineAndTheKeepersInput)
{
    const TempFolder folder;
    ASSERT_EQ(vp::LogManager::getInstance().startUp(), 0);
    Journal journal;
    auto* watcher = new Recorder("Watcher", Vector(1, 0));
    watcher->onEvent = [&](const Event* event) { journal.push_back(std::string("world ") + event->getType()); };
    auto* keeper = new Recorder("Keeper", Vector(50, 20));
    keeper->onEvent = [&](const Event* event) { journal.push_back(std::string("keeper ") + event->getType()); };
    auto* mover = new Mover;
    WorldManager::getInstance().markForDelete(new Doomed(&journal));
    GameManager& game = GameManager::getInstance();
    const int stepsBefore = game.getStepCount();

    PressA player;
    InputManager::getInstance().setSource(&player);
    WorldManager::getInstance().pause(keeper);
    game.stepWorld();
    game.stepWorld();
    EXPECT_EQ(journal, (Journal{"keeper vp::keyboard", "keeper vp::keyboard"}));
    EXPECT_EQ(mover->getPosition(), Vector(0, 0));
    EXPECT_EQ(game.getStepCount(), stepsBefore);

    journal.clear();
    WorldManager::getInstance().resume();
    game.stepWorld();
    InputManager::getInstance().setSource(nullptr);
    EXPECT_EQ(journal, (Journal{"world vp::step", "keeper vp::step", "world vp::keyboard", "keeper vp::keyboard",
                                "deletion", "world vp::collision"}));
    EXPECT_EQ(game.getStepCount(), stepsBefore + 1);
    vp::LogManager::getInstance().shutDown();
    EXPECT_EQ(TempFolder::read("vesperine.log"), "In loop\nIn loop\nIn loop\n");
}
