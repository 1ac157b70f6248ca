#include "Tile.h"

#include "GameDriver.h"
#include "GameFixture.h"
#include "Recorder.h"
#include "WorldManager.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

class TileTest : public GameFixture
{
};

TEST_F(TileTest, IsIntangibleDecorationAtTheTopAltitudeWithoutASprite)
{
    const auto* tile = new Tile;
    EXPECT_EQ(tile->getType(), "Tile");
    EXPECT_EQ(tile->getSolidness(), Solidness::Intangible);
    EXPECT_EQ(tile->getAltitude(), 4);
    EXPECT_EQ(tile->getAnimation().getSprite(), nullptr);
}

TEST_F(TileTest, TakesARandomWholeCellDrawingYBeforeX)
{
    for (const unsigned seed : {1U, 9U, 4242U})
    {
        SCOPED_TRACE(seed);
        std::srand(seed);
        const int y = std::rand() % 50;
        const int x = std::rand() % 150;

        std::srand(seed);
        const auto* tile = new Tile;
        EXPECT_EQ(tile->getPosition(), Vector(static_cast<float>(x), static_cast<float>(y)));
    }
}

TEST_F(TileTest, AFloorOf150TilesTakes300Draws)
{
    std::srand(3);
    std::vector<int> sequence;
    for (int i = 0; i < 301; ++i)
        sequence.push_back(std::rand());

    std::srand(3);
    for (int i = 0; i < 150; ++i)
        new Tile;
    EXPECT_EQ(std::rand(), sequence[300]);
    EXPECT_EQ(countOfType("Tile"), 150);
}

TEST_F(TileTest, NothingCollidesWithATile)
{
    new Tile;
    const Object* tile = firstOfType("Tile");
    auto* mover = new Recorder("Mover", tile->getPosition() - Vector(1, 0));
    mover->setVelocity(Vector(1, 0));
    WorldManager::getInstance().update();
    EXPECT_EQ(mover->getPosition(), tile->getPosition());
    EXPECT_TRUE(mover->ofType("vp::collision").empty());
}
