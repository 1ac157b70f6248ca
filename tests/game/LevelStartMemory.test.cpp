// Memory that starting a level leaves behind, counted by a replaced global allocator: in a test
// program of its own, so that no other test runs on that allocator.
#include "CountingAllocator.h"
#include "GameFixture.h"
#include "GameStart.h"
#include "WorldHelpers.h"

#include <cstdlib>
#include <gtest/gtest.h>

class LevelStartMemory : public GameFixture
{
};

TEST_F(LevelStartMemory, StartingAndClearingALevelLeavesNoBlockBehind)
{
    // Both levels put their tiles in the same cells, so the world's storage is warm for the second
    const auto startAndClear = []
    {
        std::srand(1);
        new GameStart;
        broadcastKey(Key::P, KeyboardAction::Pressed);
        clearWorld();
    };
    // A first level warms up whatever the engine keeps for the whole run
    startAndClear();

    startCountingBlocks();
    startAndClear();
    EXPECT_EQ(stopCountingBlocks(), 0);
}
