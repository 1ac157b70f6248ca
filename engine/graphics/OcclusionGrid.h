#pragma once

#include <cstdint>
#include <vector>

/// Opaque rectangles over a pixel area, filed by the grid buckets they touch, so that whether
/// a rectangle is wholly hidden by them is answered from a few buckets. Answers are exact or
/// cautious: "covered" only when every point of the rectangle inside the area lies in the
/// union of the opaque rectangles; a bucket that is full, or a rectangle spanning many
/// buckets, only makes the answer "not covered".
class OcclusionGrid
{
public:
    /// An axis-aligned rectangle, edges in pixels.
    struct Rect
    {
        /// Left edge.
        float left;
        /// Top edge.
        float top;
        /// Right edge.
        float right;
        /// Bottom edge.
        float bottom;
    };

    /// Empties the grid and sets its area (0, 0) to (width, height), cut into buckets of
    /// bucketWidth x bucketHeight pixels.
    void reset(float width, float height, float bucketWidth, float bucketHeight);
    /// True when the part of the rectangle inside the area lies wholly inside the union of the
    /// rectangles added since the last reset (true too when no part of it is inside).
    bool covers(Rect rect) const;
    /// Adds an opaque rectangle.
    void add(Rect rect);

private:
    // Rectangles a bucket keeps; more are not filed there
    static constexpr int BUCKET_CAPACITY = 8;
    // A rectangle looked up over more buckets than this is taken as not covered
    static constexpr int MAX_LOOKUP_BUCKETS = 16;
    // Candidates one look-up gathers; more are left out (which only answers "not covered")
    static constexpr int MAX_CANDIDATES = 32;

    struct Bucket
    {
        std::uint32_t count = 0;
        std::uint32_t rects[BUCKET_CAPACITY];
    };

    bool clipToArea(Rect& rect) const;
    bool bucketRange(const Rect& rect, int& x0, int& y0, int& x1, int& y1) const;
    static bool unionCovers(const Rect& target, const Rect* candidates, int count);

    float areaWidth = 0;
    float areaHeight = 0;
    float bucketWidth = 1;
    float bucketHeight = 1;
    int columns = 0;
    int rows = 0;
    std::vector<Rect> added;
    std::vector<Bucket> buckets;
};
