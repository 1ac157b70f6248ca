#pragma once

#include "OcclusionGrid.h"

#include <SFML/Graphics.hpp>
#include <cstddef>
#include <functional>
#include <vector>

/// The quads of one window's frame, collected in call order and sent out as triangles in as few
/// draw calls as leave every pixel as drawing each quad on its own would: a quad that a later
/// opaque quad wholly covers is left out, calls hold whole quads only, and a quad reaching past
/// the area's edge goes in a call of its own. Knows nothing of the window: the caller draws.
class QuadBatch
{
public:
    /// A rectangle to draw: where it lands, the texels it spans, its colour, and whether it
    /// replaces everything under it (a flat quad in a colour of full alpha).
    struct Quad
    {
        OcclusionGrid::Rect area;   ///< pixels of the area it covers
        OcclusionGrid::Rect texels; ///< texels of the texture it spans
        sf::Color color;            ///< the colour the texels are multiplied by
        bool opaque = false;        ///< whether it hides whatever lies under it
    };
    /// Draws `count` vertices of whole triangles, in order.
    using DrawCall = std::function<void(const sf::Vertex* vertices, std::size_t count)>;

    /// Quads a batch holds; one more sends it out (order is kept).
    static constexpr std::size_t MAX_PENDING_QUADS = 2 * 65536;
    /// Vertices one draw call holds at most: 170 whole quads.
    static constexpr std::size_t MAX_CALL_VERTICES = 1020;

    /// Sets the area drawn on (pixels from 0, 0) and the buckets the culling files opaque quads
    /// by, in pixels; drops nothing pending.
    void setArea(float width, float height, float bucketWidth, float bucketHeight);
    /// Adds a quad at the end. One that shows nothing inside the area is left out. True when the
    /// batch is now full, and must be sent before the next.
    bool add(const Quad& quad);
    /// Whether no quad is waiting.
    bool empty() const { return pending.empty(); }
    /// Sends every waiting quad through `draw`, in order, in calls of whole quads, then empties
    /// the batch.
    void send(const DrawCall& draw);

    /// Whether covered quads are left out when the batch is sent. On at first.
    void setCulling(bool on) { culling = on; }
    /// Whether covered quads are left out.
    bool getCulling() const { return culling; }
    /// Quads left out that way so far.
    long long getCulledQuads() const { return culledQuads; }
    /// Batches sent so far (an empty one is not sent).
    long long getBatches() const { return batches; }
    /// Draw calls made so far.
    long long getDrawCalls() const { return drawCalls; }

private:
    void hideCovered();

    float width = 0;
    float height = 0;
    float bucketWidth = 1;
    float bucketHeight = 1;
    // Quads waiting, in call order, each marked when the culling leaves it out
    std::vector<Quad> pending;
    std::vector<bool> hidden;
    // The triangles of a call as they go out, kept to reuse their memory
    std::vector<sf::Vertex> vertices;
    // The opaque quads of the batch being culled, later ones first
    OcclusionGrid opaqueQuads;
    bool culling = true;
    long long culledQuads = 0;
    long long batches = 0;
    long long drawCalls = 0;
};
