/*
 * Builds the dungeon once per test by constructing a DungeonBuilder in the fixture's SetUp, then
 * snapshots every "Wall" object as a Piece holding its sprite label, position and world box, in
 * the order the world lists them. The tests check the world boundary and view, the object count
 * and solidness, the order and places of the 250 border pieces, how many pieces share each corner,
 * the plain piece's box, the 25 inner walls against a table, and that wall pictures differ from
 * floor tiles. The order-based tests index this snapshot directly, so they depend on the world
 * listing walls in creation order.
 */
#include "DungeonBuilder.h"

#include "GameDriver.h"
#include "GameFixture.h"
#include "Object.h"
#include "ObjectListIterator.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "utility.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{
/// A wall piece as the world holds it: its picture, its place and the cells its box covers.
struct Piece
{
    std::string sprite;
    Vector position;
    // Edges of the world box in cells: left and top are the box corner, while right and bottom add
    // the box's width and height to it.
    float left;
    float right;
    float top;
    float bottom;
};

// Reads the box in world coordinates through worldBox rather than the object's own box, so the
// edges below are absolute cells.
Piece pieceOf(const Object* wall)
{
    const Box box = worldBox(wall);
    const Sprite* sprite = wall->getAnimation().getSprite();
    // A wall without a sprite is recorded with an empty label instead of dereferencing a null
    // pointer.
    return {sprite != nullptr ? sprite->getLabel() : "",
            wall->getPosition(),
            box.getCorner().getX(),
            box.getCorner().getX() + box.getHorizontal(),
            box.getCorner().getY(),
            box.getCorner().getY() + box.getVertical()};
}

std::vector<Piece> walls()
{
    std::vector<Piece> pieces;
    // Only objects of type "Wall" are collected, in the order the world returns them, and the
    // order-sensitive tests rely on that order.
    const ObjectList all = WorldManager::getInstance().objectsOfType("Wall");
    for (ObjectListIterator it(&all); !it.isDone(); it.next())
        pieces.push_back(pieceOf(it.currentObject()));
    return pieces;
}
} // namespace

class DungeonBuilderTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // Constructing the builder is all the tests do to fill the world; the object itself is
        // never used afterwards.
        const DungeonBuilder builder;
        // The snapshot is taken once, right after building, so every test reads the same list of
        // pieces.
        pieces = walls();
    }

    std::vector<Piece> pieces;
};

TEST_F(DungeonBuilderTest, SetsTheDungeonBoundaryAndAFirstScreenSizedView)
{
    const Box boundary = WorldManager::getInstance().getBoundary();
    EXPECT_EQ(boundary.getCorner(), Vector(0, 0));
    EXPECT_EQ(boundary.getHorizontal(), 150);
    EXPECT_EQ(boundary.getVertical(), 50);
    const Box view = WorldManager::getInstance().getView();
    EXPECT_EQ(view.getCorner(), Vector(40, 12));
    EXPECT_EQ(view.getHorizontal(), 80);
    EXPECT_EQ(view.getVertical(), 24);
}

TEST_F(DungeonBuilderTest, PlacesOnlyBlockingWalls275InAll)
{
    // 275 is the 250 border pieces plus the 25 inner walls, and the count over "all" being equal
    // shows the builder places nothing but walls.
    EXPECT_EQ(pieces.size(), 275U);
    EXPECT_EQ(countOfType("all"), 275);
    const ObjectList all = WorldManager::getInstance().objectsOfType("all");
    for (ObjectListIterator it(&all); !it.isDone(); it.next())
        EXPECT_EQ(it.currentObject()->getSolidness(), Solidness::Blocking);
}

TEST_F(DungeonBuilderTest, TheBorderIsLeftSideRightSideTopRowThenBottomRowOfPlainPieces)
{
    std::vector<Vector> expected;
    for (int y = 0; y < 50; ++y)
        expected.emplace_back(0, static_cast<float>(y));
    for (int y = 0; y < 50; ++y)
        expected.emplace_back(150, static_cast<float>(y));
    // The top and bottom rows step by 2 because a plain piece is two cells wide, giving 75 pieces
    // per row at x = 0, 2, …, 148.
    for (int x = 0; x < 150; x += 2)
        expected.emplace_back(static_cast<float>(x), 0);
    for (int x = 0; x < 150; x += 2)
        expected.emplace_back(static_cast<float>(x), 49);
    // 50 left + 50 right + 75 top + 75 bottom = 250 border pieces.
    ASSERT_EQ(expected.size(), 250U);

    ASSERT_GE(pieces.size(), 250U);
    for (size_t i = 0; i < 250; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(pieces[i].sprite, "Wall");
        EXPECT_EQ(pieces[i].position, expected[i]);
    }
}

TEST_F(DungeonBuilderTest, TheCornersAtTheLeftGetTwoPiecesAndThoseAtTheRightOne)
{
    struct Case
    {
        Vector where;
        long pieces;
    };
    // (0,0) holds both a left-side piece and the first top-row piece, so it has 2. (150,0) holds
    // only a right-side piece because the rows stop at 148, and (148,0) only a row piece. (149,0)
    // and (1,49) hold none, since rows sit at even x only.
    const Case cases[] = {
        {Vector(0, 0), 2},   {Vector(0, 49), 2},   {Vector(150, 0), 1}, {Vector(150, 49), 1},
        {Vector(148, 0), 1}, {Vector(148, 49), 1}, {Vector(149, 0), 0}, {Vector(1, 49), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.where));
        EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(), [&](const Piece& p) { return p.position == c.where; }),
                  c.pieces);
    }
}

TEST_F(DungeonBuilderTest, ThePlainPieceIsTwoCellsWideAndOneHigh)
{
    // The first piece is the left side's piece at (0,0), and its box runs −1..1 by −0.5..0.5: two
    // cells wide, one high, centred on its position.
    const Piece corner = pieces.front();
    EXPECT_EQ(corner.left, -1);
    EXPECT_EQ(corner.right, 1);
    EXPECT_EQ(corner.top, -0.5f);
    EXPECT_EQ(corner.bottom, 0.5f);
}

TEST_F(DungeonBuilderTest, TheInnerWallsFollowTheTableInOrderAndCoverTheirCells)
{
    // sprite, position, then the cells covered: columns left..right, rows top..bottom
    const Piece table[] = {
        {"Wall-H-50", Vector(74, 25), 49, 99, 24.5f, 25.5f},
        {"Wall-V-25", Vector(100, 13), 99.5f, 100.5f, 0.5f, 25.5f},
        {"Wall-V-10", Vector(50, 10), 49.5f, 50.5f, 5, 15},
        {"Wall-V-10", Vector(50, 20), 49.5f, 50.5f, 15, 25},
        {"Wall-V-20", Vector(140, 35), 139.5f, 140.5f, 25, 45},
        {"Wall-V-15", Vector(140, 13), 139.5f, 140.5f, 5.5f, 20.5f},
        {"Wall-V-10", Vector(110, 11), 109.5f, 110.5f, 6, 16},
        {"Wall-H-30", Vector(124, 5), 109, 139, 4.5f, 5.5f},
        {"Wall-H-30", Vector(124, 25), 109, 139, 24.5f, 25.5f},
        {"Wall-H-34", Vector(120, 20), 103, 137, 19.5f, 20.5f},
        {"Wall-V-20", Vector(110, 35), 109.5f, 110.5f, 25, 45},
        {"Wall-H-30", Vector(124, 44), 109, 139, 43.5f, 44.5f},
        {"Wall-H-30", Vector(94, 44), 79, 109, 43.5f, 44.5f},
        {"Wall-V-10", Vector(80, 31), 79.5f, 80.5f, 26, 36},
        {"Wall-V-10", Vector(100, 31), 99.5f, 100.5f, 26, 36},
        {"Wall-H-30", Vector(54, 44), 39, 69, 43.5f, 44.5f},
        {"Wall-H-30", Vector(24, 44), 9, 39, 43.5f, 44.5f},
        {"Wall-H-50", Vector(34, 39), 9, 59, 38.5f, 39.5f},
        {"Wall-V-15", Vector(68, 37), 67.5f, 68.5f, 29.5f, 44.5f},
        {"Wall-V-10", Vector(58, 30), 57.5f, 58.5f, 25, 35},
        {"Wall-V-25", Vector(10, 26), 9.5f, 10.5f, 13.5f, 38.5f},
        {"Wall-V-10", Vector(10, 10), 9.5f, 10.5f, 5, 15},
        {"Wall-H-30", Vector(26, 5), 11, 41, 4.5f, 5.5f},
        {"Wall-V-20", Vector(40, 16), 39.5f, 40.5f, 6, 26},
        {"Wall-V-10", Vector(40, 30), 39.5f, 40.5f, 25, 35},
    };
    // Exactly 250 + 25 pieces, so nothing follows the last table row.
    ASSERT_EQ(pieces.size(), 250U + std::size(table));
    for (size_t i = 0; i < std::size(table); ++i)
    {
        SCOPED_TRACE("inner piece " + std::to_string(i + 1));
        const Piece& want = table[i];
        // Inner piece i sits at index 250 + i, after the whole border.
        const Piece& got = pieces[250 + i];
        EXPECT_EQ(got.sprite, want.sprite);
        EXPECT_EQ(got.position, want.position);
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.right, want.right);
        EXPECT_EQ(got.top, want.top);
        EXPECT_EQ(got.bottom, want.bottom);
    }
}

TEST_F(DungeonBuilderTest, NoWallPieceLooksLikeAFloorTile)
{
    // A tile is a white '#' scattered on the floor; a wall shares neither, so the two never read
    // alike at a glance. Each picture the builder places, once.
    std::set<const Sprite*> pictures;
    // Reads the sprite pointer straight from each wall, so a null sprite would join the set and be
    // caught below.
    const ObjectList all = WorldManager::getInstance().objectsOfType("Wall");
    for (ObjectListIterator it(&all); !it.isDone(); it.next())
        pictures.insert(it.currentObject()->getAnimation().getSprite());
    // Eight distinct pictures: the plain "Wall" plus the seven labels of the inner table (H-50,
    // H-30, H-34, V-25, V-20, V-15, V-10).
    ASSERT_EQ(pictures.size(), 8U);
    for (const Sprite* sprite : pictures)
    {
        ASSERT_NE(sprite, nullptr);
        SCOPED_TRACE(sprite->getLabel());
        EXPECT_NE(sprite->getColor(), Color::White);
        // At least one frame is required, so the text checks below cannot pass vacuously.
        ASSERT_GT(sprite->getFrameCount(), 0);
        for (int i = 0; i < sprite->getFrameCount(); ++i)
        {
            const std::string text = sprite->getFrame(i).getText();
            EXPECT_EQ(text.find('#'), std::string::npos) << text;
            EXPECT_EQ(text.find(' '), std::string::npos) << "a wall has no gap: " << text;
        }
    }
}
