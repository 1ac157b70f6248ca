/*
 * Checks what a new Tile is: an intangible object of type "Tile" at altitude 4 with no sprite,
 * placed on a random whole cell. Reseeding std::srand before each tile makes its cell repeatable,
 * and the count of draws shows how many random numbers each tile uses.
 */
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
    // The cells the C library's generator gives for these seeds: y = first draw % 50, then
    // x = second draw % 150
    const struct
    {
        unsigned seed;
        Vector cell;
    } cases[] = {{1U, Vector(136, 33)}, {9U, Vector(74, 15)}, {4242U, Vector(43, 15)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.seed);
        std::srand(c.seed);
        const auto* tile = new Tile;
        EXPECT_EQ(tile->getPosition(), c.cell);
    }
}

TEST_F(TileTest, AFloorOf150TilesTakes300Draws)
{
    std::srand(3);
    std::vector<int> sequence;
    // Records the 301st value of seed 3; if 150 tiles take exactly two draws each, the next
    // std::rand after them returns sequence[300].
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
    // One update moves the mover by its velocity of 1 onto the tile's own position, yet no
    // collision is recorded.
    WorldManager::getInstance().update();
    EXPECT_EQ(mover->getPosition(), tile->getPosition());
    EXPECT_TRUE(mover->ofType("vp::collision").empty());
}
