#include "QuadBatch.h"

void QuadBatch::setArea(float areaWidth, float areaHeight, float cellWidth, float cellHeight)
{
    width = areaWidth;
    height = areaHeight;
    bucketWidth = cellWidth;
    bucketHeight = cellHeight;
}

bool QuadBatch::add(const Quad& quad)
{
    const OcclusionGrid::Rect& area = quad.area;
    if (!(area.left < area.right && area.top < area.bottom) || area.right <= 0 || area.left >= width ||
        area.bottom <= 0 || area.top >= height)
        return false;
    pending.push_back(quad);
    return pending.size() >= MAX_PENDING_QUADS;
}

// Marks every pending quad that opaque quads after it in the batch cover wholly. An opaque quad
// replaces what is under it, and a pixel of a quad lies inside the quads that cover it under
// the rasteriser's fill rule, so leaving such a quad out changes no pixel. The walk goes from
// the last quad back, filing each opaque quad that stays, so a look-up sees only later ones.
void QuadBatch::hideCovered()
{
    opaqueQuads.reset(width, height, bucketWidth, bucketHeight);
    for (std::size_t i = pending.size(); i-- > 0;)
    {
        const Quad& quad = pending[i];
        if (opaqueQuads.covers(quad.area))
        {
            hidden[i] = true;
            ++culledQuads;
        }
        else if (quad.opaque)
            opaqueQuads.add(quad.area);
    }
}

// Software OpenGL (Mesa's llvmpipe, what a machine without a graphics card draws with) takes a
// long call in pieces of 1,023 vertices and draws a quad cut by a piece's end as two loose
// triangles, which smooth a hair differently; in calls of whole quads under that length every
// quad is drawn as a quad wherever it falls, so leaving quads out of a batch cannot change how
// the others look. The same driver sends a whole call with a quad reaching past the edge
// through its clipping stages, which again draw every quad of the call a little differently, so
// such a quad goes in a call of its own.
void QuadBatch::send(const DrawCall& draw)
{
    if (pending.empty())
        return;
    hidden.assign(pending.size(), false);
    if (culling)
        hideCovered();
    const auto submit = [&]
    {
        if (vertices.empty())
            return;
        draw(vertices.data(), vertices.size());
        vertices.clear();
        ++drawCalls;
    };
    vertices.clear();
    for (std::size_t i = 0; i < pending.size(); ++i)
    {
        if (hidden[i])
            continue;
        const Quad& quad = pending[i];
        const OcclusionGrid::Rect& area = quad.area;
        const bool reachesOut = area.left < 0 || area.top < 0 || area.right > width || area.bottom > height;
        if (reachesOut || vertices.size() + 6 > MAX_CALL_VERTICES)
            submit();
        const OcclusionGrid::Rect& texels = quad.texels;
        // Two triangles with the diagonal the text's own quad has
        const sf::Vertex topLeft{sf::Vector2f(area.left, area.top), quad.color, sf::Vector2f(texels.left, texels.top)};
        const sf::Vertex topRight{sf::Vector2f(area.right, area.top), quad.color,
                                  sf::Vector2f(texels.right, texels.top)};
        const sf::Vertex bottomLeft{sf::Vector2f(area.left, area.bottom), quad.color,
                                    sf::Vector2f(texels.left, texels.bottom)};
        const sf::Vertex bottomRight{sf::Vector2f(area.right, area.bottom), quad.color,
                                     sf::Vector2f(texels.right, texels.bottom)};
        vertices.insert(vertices.end(), {topLeft, topRight, bottomLeft, bottomLeft, topRight, bottomRight});
        if (reachesOut)
            submit();
    }
    submit();
    pending.clear();
    ++batches;
}
