/*
 * Tests for QuadBatch, which gathers screen quads over an area set by setArea, drops those that
 * show nothing, and on send passes the rest as vertex runs to a callback. Each test builds a
 * window-sized batch, adds quads made by quadAt, then sends through a Drawn recorder that keeps
 * one list of top-left corners per call. They check how quads become triangles, how calls are
 * split, which quads are culled, and the counts the batch keeps; send leaves the batch empty.
 */
#include "QuadBatch.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// A 1024 x 768 area in cells of 12 x 32, as the window has
constexpr float WIDTH = 1024;
constexpr float HEIGHT = 768;

// The area must be set before add, since add compares each quad against it; the 12 x 32 cell size
// is what the glyph culling case aligns to.
QuadBatch windowSized()
{
    QuadBatch batch;
    batch.setArea(WIDTH, HEIGHT, 12, 32);
    return batch;
}

// Texels are a fixed dummy rect, so tests that care about texture coordinates set their own.
QuadBatch::Quad quadAt(float left, float top, float right, float bottom, bool opaque = true,
                       sf::Color color = sf::Color::Red)
{
    QuadBatch::Quad quad;
    quad.area = OcclusionGrid::Rect{left, top, right, bottom};
    quad.texels = OcclusionGrid::Rect{1, 1, 1, 1};
    quad.color = color;
    quad.opaque = opaque;
    return quad;
}

// What one send drew: the calls, each a list of quads given by their top-left corners
struct Drawn
{
    std::vector<std::vector<sf::Vector2f>> calls;

    // The lambda captures this, so the Drawn must outlive the send that uses it; vertex 0 of each
    // six is the quad's top-left corner, as the first test shows.
    QuadBatch::DrawCall recorder()
    {
        return [this](const sf::Vertex* vertices, std::size_t count)
        {
            EXPECT_EQ(count % 6, 0u) << "a call holds whole quads";
            std::vector<sf::Vector2f> corners;
            for (std::size_t i = 0; i < count; i += 6)
                corners.push_back(vertices[i].position);
            calls.push_back(corners);
        };
    }
    // Flattens the calls in send order so a test can compare against the quads in the order they
    // were added.
    std::vector<sf::Vector2f> quads() const
    {
        std::vector<sf::Vector2f> all;
        for (const auto& call : calls)
            all.insert(all.end(), call.begin(), call.end());
        return all;
    }
};
} // namespace

TEST(QuadBatch, AQuadGoesOutAsTwoTrianglesWithTheTextsDiagonal)
{
    QuadBatch batch = windowSized();
    QuadBatch::Quad quad = quadAt(10, 20, 30, 60, false, sf::Color::Cyan);
    quad.texels = OcclusionGrid::Rect{2, 3, 4, 5};
    batch.add(quad);
    std::vector<sf::Vertex> sent;
    // Traced for area 10,20 to 30,60: triangles (10,20),(30,20),(10,60) and
    // (10,60),(30,20),(30,60) share the top-right to bottom-left diagonal.
    batch.send([&](const sf::Vertex* vertices, std::size_t count) { sent.assign(vertices, vertices + count); });
    ASSERT_EQ(sent.size(), 6u);
    const sf::Vector2f positions[] = {{10, 20}, {30, 20}, {10, 60}, {10, 60}, {30, 20}, {30, 60}};
    const sf::Vector2f texels[] = {{2, 3}, {4, 3}, {2, 5}, {2, 5}, {4, 3}, {4, 5}};
    for (std::size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(sent[i].position, positions[i]) << i;
        EXPECT_EQ(sent[i].texCoords, texels[i]) << i;
        EXPECT_EQ(sent[i].color, sf::Color::Cyan) << i;
    }
    EXPECT_TRUE(batch.empty());
    EXPECT_EQ(batch.getBatches(), 1);
    EXPECT_EQ(batch.getDrawCalls(), 1);
}

TEST(QuadBatch, QuadsThatShowNothingInTheAreaAreLeftOut)
{
    QuadBatch batch = windowSized();
    // Quads that only touch an edge, such as right 0 or left WIDTH, count as outside, as do
    // zero-width, zero-height and reversed quads.
    const QuadBatch::Quad outside[] = {
        quadAt(-20, 10, 0, 40), quadAt(WIDTH, 10, WIDTH + 5, 40), quadAt(10, -40, 20, 0), quadAt(10, HEIGHT, 20, 800),
        quadAt(10, 10, 10, 40), quadAt(10, 10, 20, 10),           quadAt(30, 10, 20, 40),
    };
    for (const QuadBatch::Quad& quad : outside)
        EXPECT_FALSE(batch.add(quad));
    EXPECT_TRUE(batch.empty());
    Drawn drawn;
    batch.send(drawn.recorder());
    EXPECT_TRUE(drawn.calls.empty());
    // getBatches counts only sends that had quads to issue.
    EXPECT_EQ(batch.getBatches(), 0) << "an empty batch is not sent";
}

TEST(QuadBatch, CallsHoldWholeQuadsInOrderWithAQuadReachingPastTheEdgeAlone)
{
    // 400 quads, one reaching past the left edge, then 20: calls of at most 170 quads, the edge
    // quad in one of its own, and every quad in the order given
    QuadBatch batch = windowSized();
    std::vector<sf::Vector2f> given;
    const auto addAt = [&](float left, float top)
    {
        batch.add(quadAt(left, top, left + 5, top + 5, false));
        given.emplace_back(left, top);
    };
    // Two rows of 200 five-pixel quads span x 0 to 995, all inside the 1024 width; 400 splits as
    // 170 + 170 + 60.
    for (int i = 0; i < 400; ++i)
        addAt(static_cast<float>(i % 200) * 5, static_cast<float>(i / 200) * 5);
    addAt(-2, 100);
    for (int i = 0; i < 20; ++i)
        addAt(static_cast<float>(i) * 5, 200);
    Drawn drawn;
    batch.send(drawn.recorder());
    std::vector<std::size_t> sizes;
    for (const auto& call : drawn.calls)
        sizes.push_back(call.size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{170, 170, 60, 1, 20}));
    EXPECT_EQ(drawn.calls[3][0], sf::Vector2f(-2, 100));
    EXPECT_EQ(drawn.quads(), given);
    EXPECT_EQ(batch.getDrawCalls(), 5);
}

// Only a later quad that is opaque culls, and only when the earlier quad is covered whole, whether
// by one quad or by several together.
TEST(QuadBatch, AQuadWhollyCoveredByALaterOpaqueQuadIsLeftOut)
{
    // Each case: the quads in call order, and which of them go out with the culling on
    const struct
    {
        const char* what;
        std::vector<QuadBatch::Quad> quads;
        // One flag per quad in quads, saying whether it goes out with culling on.
        std::vector<bool> drawn;
    } cases[] = {
        {"under a later opaque quad", {quadAt(10, 10, 20, 20), quadAt(0, 0, 40, 40)}, {false, true}},
        {"over an earlier opaque quad", {quadAt(0, 0, 40, 40), quadAt(10, 10, 20, 20)}, {true, true}},
        {"under a later smoothed glyph", {quadAt(10, 10, 20, 20), quadAt(0, 0, 40, 40, false)}, {true, true}},
        {"partly under a later quad", {quadAt(10, 10, 50, 20), quadAt(0, 0, 40, 40)}, {true, true}},
        {"under two later quads side by side",
         {quadAt(10, 10, 30, 20), quadAt(0, 0, 20, 40), quadAt(20, 0, 40, 40)},
         {false, true, true}},
        {"a glyph under a later cell", {quadAt(12, 32, 24, 64, false), quadAt(12, 32, 24, 64)}, {false, true}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const bool culling : {true, false})
        {
            QuadBatch batch = windowSized();
            batch.setCulling(culling);
            for (const QuadBatch::Quad& quad : c.quads)
                batch.add(quad);
            Drawn drawn;
            batch.send(drawn.recorder());
            std::vector<sf::Vector2f> expected;
            // Counts the quads the case expects to be culled, to compare with getCulledQuads.
            long long left = 0;
            for (std::size_t i = 0; i < c.quads.size(); ++i)
            {
                // With culling off every quad is expected, so none are counted as culled.
                if (c.drawn[i] || !culling)
                    expected.emplace_back(c.quads[i].area.left, c.quads[i].area.top);
                else
                    ++left;
            }
            EXPECT_EQ(drawn.quads(), expected) << (culling ? "culling" : "no culling");
            EXPECT_EQ(batch.getCulledQuads(), left);
        }
    }
}

TEST(QuadBatch, AFullBatchAsksToBeSent)
{
    QuadBatch batch = windowSized();
    // Adds MAX_PENDING_QUADS - 1 quads; add returns true only for the quad that fills the batch.
    for (std::size_t i = 1; i < QuadBatch::MAX_PENDING_QUADS; ++i)
        ASSERT_FALSE(batch.add(quadAt(0, 0, 5, 5, false)));
    EXPECT_TRUE(batch.add(quadAt(0, 0, 5, 5, false)));
    Drawn drawn;
    batch.send(drawn.recorder());
    // All of them go out despite sharing one spot, since none is opaque.
    EXPECT_EQ(drawn.quads().size(), QuadBatch::MAX_PENDING_QUADS);
    EXPECT_TRUE(batch.empty());
    EXPECT_FALSE(batch.add(quadAt(0, 0, 5, 5, false))) << "an emptied batch takes quads again";
}
