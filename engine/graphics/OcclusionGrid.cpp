#include "OcclusionGrid.h"

#include <algorithm>
#include <cmath>

void OcclusionGrid::reset(float width, float height, float newBucketWidth, float newBucketHeight)
{
    areaWidth = width;
    areaHeight = height;
    bucketWidth = newBucketWidth;
    bucketHeight = newBucketHeight;
    columns = std::max(1, static_cast<int>(std::ceil(width / bucketWidth)));
    rows = std::max(1, static_cast<int>(std::ceil(height / bucketHeight)));
    buckets.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (Bucket& bucket : buckets)
        bucket.count = 0;
    added.clear();
}

bool OcclusionGrid::covers(Rect rect) const
{
    // Outside the area nothing shows, so only the part inside has to be covered
    if (!clipToArea(rect))
        return true;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    if (!bucketRange(rect, x0, y0, x1, y1))
        return false;

    // Gather, once each, the rectangles that overlap this one; one that holds it settles it
    Rect candidates[MAX_CANDIDATES];
    std::uint32_t seen[MAX_CANDIDATES];
    int count = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const Bucket& bucket = buckets[static_cast<std::size_t>(y * columns + x)];
            for (std::uint32_t i = 0; i < bucket.count; ++i)
            {
                const std::uint32_t index = bucket.rects[i];
                const Rect& other = added[index];
                if (other.left <= rect.left && other.right >= rect.right && other.top <= rect.top &&
                    other.bottom >= rect.bottom)
                    return true;
                if (!(other.left < rect.right && other.right > rect.left && other.top < rect.bottom &&
                      other.bottom > rect.top))
                    continue;
                if (count == MAX_CANDIDATES || std::find(seen, seen + count, index) != seen + count)
                    continue;
                seen[count] = index;
                // Cut to the rectangle asked about: only that part matters
                candidates[count] = Rect{std::max(other.left, rect.left), std::max(other.top, rect.top),
                                         std::min(other.right, rect.right), std::min(other.bottom, rect.bottom)};
                ++count;
            }
        }
    return count > 1 && unionCovers(rect, candidates, count);
}

void OcclusionGrid::add(Rect rect)
{
    if (!clipToArea(rect))
        return;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bucketRange(rect, x0, y0, x1, y1);
    const auto index = static_cast<std::uint32_t>(added.size());
    added.push_back(rect);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            Bucket& bucket = buckets[static_cast<std::size_t>(y * columns + x)];
            if (bucket.count < BUCKET_CAPACITY)
                bucket.rects[bucket.count++] = index;
        }
}

bool OcclusionGrid::clipToArea(Rect& rect) const
{
    rect.left = std::max(rect.left, 0.0f);
    rect.top = std::max(rect.top, 0.0f);
    rect.right = std::min(rect.right, areaWidth);
    rect.bottom = std::min(rect.bottom, areaHeight);
    return rect.left < rect.right && rect.top < rect.bottom;
}

// The buckets a rectangle inside the area touches, edges included; false when they are more
// than a look-up visits
bool OcclusionGrid::bucketRange(const Rect& rect, int& x0, int& y0, int& x1, int& y1) const
{
    x0 = std::min(columns - 1, static_cast<int>(rect.left / bucketWidth));
    y0 = std::min(rows - 1, static_cast<int>(rect.top / bucketHeight));
    x1 = std::min(columns - 1, static_cast<int>(rect.right / bucketWidth));
    y1 = std::min(rows - 1, static_cast<int>(rect.bottom / bucketHeight));
    return (x1 - x0 + 1) * (y1 - y0 + 1) <= MAX_LOOKUP_BUCKETS;
}

// Whether the candidates (each already cut to the target) cover the whole target: the target is
// cut into vertical slabs at every candidate's side, and each slab must be covered from top to
// bottom by the candidates that span it. Closed rectangles throughout: a point on a shared edge
// counts as covered, which is right for the rasteriser too, since a pixel centre on the edge
// between two abutting rectangles is filled by one of them.
bool OcclusionGrid::unionCovers(const Rect& target, const Rect* candidates, int count)
{
    float xs[2 * MAX_CANDIDATES + 2];
    int xCount = 0;
    xs[xCount++] = target.left;
    xs[xCount++] = target.right;
    for (int i = 0; i < count; ++i)
    {
        xs[xCount++] = candidates[i].left;
        xs[xCount++] = candidates[i].right;
    }
    std::sort(xs, xs + xCount);
    xCount = static_cast<int>(std::unique(xs, xs + xCount) - xs);

    struct Span
    {
        float top;
        float bottom;
    };
    Span spans[MAX_CANDIDATES];
    for (int s = 0; s + 1 < xCount; ++s)
    {
        const float slabLeft = xs[s];
        const float slabRight = xs[s + 1];
        int spanCount = 0;
        for (int i = 0; i < count; ++i)
            if (candidates[i].left <= slabLeft && candidates[i].right >= slabRight)
                spans[spanCount++] = Span{candidates[i].top, candidates[i].bottom};
        std::sort(spans, spans + spanCount, [](const Span& a, const Span& b) { return a.top < b.top; });
        // Walk down the slab: each span must start where the covered part so far ends, or above it
        float reached = target.top;
        for (int i = 0; i < spanCount && reached < target.bottom; ++i)
        {
            if (spans[i].top > reached)
                return false;
            reached = std::max(reached, spans[i].bottom);
        }
        if (reached < target.bottom)
            return false;
    }
    return true;
}
