#include "WorldIndex.h"

#include "Object.h"
#include "ObjectList.h"
#include "utility.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace
{
constexpr bool isPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// Grid cells of 4 by 4 world cells: the game's objects are a few cells across, so most boxes cover
// one to four grid cells and a step of one cell seldom takes an object out of the ones it covers.
// A power of two, so scaling a coordinate by its inverse is exact and cell borders fall on whole cells.
constexpr int CELL_SIZE = 4;
constexpr float CELLS_PER_UNIT = 1.0f / CELL_SIZE;
static_assert(isPowerOfTwo(CELL_SIZE), "the scale to grid cells must be exact");

// A 64 by 64 table: a 256 by 256 stretch of the world, more than the game's dungeon, before two
// places share a table slot, which only costs extra candidates, never a missed one. Powers of two,
// so that wrapping a cell number onto the table is a mask, also for negative numbers.
constexpr int GRID_COLUMNS = 64;
constexpr int GRID_ROWS = 64;
static_assert(isPowerOfTwo(GRID_COLUMNS) && isPowerOfTwo(GRID_ROWS), "slotOf wraps cell numbers with a mask");

// Boxes spanning more cells than this along either axis go to the overflow list: filing costs one
// entry per covered cell, on every move that changes them, and the few long pieces (the longest
// walls, the screens' pictures) cost less in the one list every query reads.
constexpr int MAX_FILED_SPAN = 8;
static_assert(MAX_FILED_SPAN <= GRID_COLUMNS && MAX_FILED_SPAN <= GRID_ROWS,
              "a filed box never wraps onto its own table slots");

// Queries that would visit more cells than this are left to the walk. Movers ask about their own
// boxes, so this only turns away areas far larger than any filed object, which the walk answers
// without reading thousands of slots.
constexpr int MAX_QUERY_CELLS = 256;
static_assert(MAX_QUERY_CELLS >= MAX_FILED_SPAN * MAX_FILED_SPAN,
              "an area the size of any filed box is answered by the index");

// Cell numbers stop here, so that far and infinite coordinates still have a cell. Exact as a float,
// and small enough that a range of cell numbers (right - left + 1) cannot overflow an int.
constexpr int CELL_LIMIT_INT = 1 << 28;
constexpr float CELL_LIMIT = static_cast<float>(CELL_LIMIT_INT);
static_assert(static_cast<int>(CELL_LIMIT) == CELL_LIMIT_INT, "the limit is exact as a float");
static_assert(CELL_LIMIT_INT <= (std::numeric_limits<int>::max() - 1) / 2, "ranges of cell numbers fit an int");

// Never decreases as v grows: a point shared by two boxes always lands in a cell both cover.
int cellOf(float v)
{
    const float scaled = v * CELLS_PER_UNIT;
    if (scaled <= -CELL_LIMIT)
        return -CELL_LIMIT_INT;
    if (scaled >= CELL_LIMIT)
        return CELL_LIMIT_INT;
    return static_cast<int>(std::floor(scaled));
}

// The cells a box can meet anything in. Two boxes meet only when, on each axis, the start of one
// lies within the other's closed interval, so covering [start, max(start, end)] suffices even for
// negative, infinite or NaN extents. The ends are computed as the overlap test computes them.
bool coverOf(Box box, int& left, int& top, int& right, int& bottom)
{
    const float x1 = box.getCorner().getX();
    const float x2 = x1 + box.getHorizontal();
    const float y1 = box.getCorner().getY();
    const float y2 = y1 + box.getVertical();
    if (std::isnan(x1) || std::isnan(y1))
        return false;
    left = cellOf(x1);
    right = cellOf(x2 > x1 ? x2 : x1);
    top = cellOf(y1);
    bottom = cellOf(y2 > y1 ? y2 : y1);
    return true;
}

std::size_t slotOf(int column, int row)
{
    const unsigned wrappedColumn = static_cast<unsigned>(column) & (GRID_COLUMNS - 1);
    const unsigned wrappedRow = static_cast<unsigned>(row) & (GRID_ROWS - 1);
    return wrappedRow * GRID_COLUMNS + wrappedColumn;
}
} // namespace

bool WorldIndex::Place::operator==(const Place& other) const
{
    return overflow == other.overflow && left == other.left && top == other.top && right == other.right &&
           bottom == other.bottom;
}

WorldIndex::WorldIndex() : cells(GRID_COLUMNS * GRID_ROWS) {}

void WorldIndex::clear()
{
    for (std::vector<Entry>& cell : cells)
        cell.clear();
    overflow.clear();
    filings.clear();
    duplicates = 0;
}

void WorldIndex::insert(Object* o)
{
    if (o == nullptr)
        return;
    const auto found = filings.find(o);
    if (found != filings.end())
    {
        // Listed twice, o is met twice by the walk; only the walk answers until it is listed once
        found->second.lastSequence = nextSequence++;
        ++found->second.registrations;
        ++duplicates;
        return;
    }
    Filing filing;
    filing.sequence = nextSequence++;
    filing.lastSequence = filing.sequence;
    filing.registrations = 1;
    filing.place = placeOf(o);
    file(o, filing);
    filings.emplace(o, filing);
}

void WorldIndex::remove(Object* o)
{
    const auto found = filings.find(o);
    if (found == filings.end())
        return;
    Filing& filing = found->second;
    unfile(o, filing);
    if (filing.registrations == 1)
    {
        filings.erase(found);
        return;
    }
    // The earliest registration goes, so the one left at the end is the latest
    --filing.registrations;
    --duplicates;
    if (filing.registrations == 1)
        filing.sequence = filing.lastSequence;
    file(o, filing);
}

void WorldIndex::refile(Object* o)
{
    const auto found = filings.find(o);
    if (found == filings.end())
        return;
    const Place place = placeOf(o);
    // Most moves stay within the cells the object already covers
    if (place == found->second.place)
        return;
    unfile(o, found->second);
    found->second.place = place;
    file(o, found->second);
}

bool WorldIndex::findCollisions(const Object* o, Box area, ObjectList& found) const
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    if (duplicates > 0 || !coverOf(area, left, top, right, bottom))
        return false;
    // A range as wide as the table already visits every slot once
    const int columns = std::min(right - left + 1, GRID_COLUMNS);
    const int rows = std::min(bottom - top + 1, GRID_ROWS);
    if (columns * rows > MAX_QUERY_CELLS)
        return false;

    // Gather the matches in every cell the area covers, and in the overflow list
    candidates.clear();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            collect(cells[slotOf(left + column, top + row)], o, area);
    collect(overflow, o, area);

    // Back into world order; a box filed in several cells was matched once per cell
    std::sort(candidates.begin(), candidates.end(),
              [](const Entry& a, const Entry& b) { return a.sequence < b.sequence; });
    const auto last = std::unique(candidates.begin(), candidates.end(),
                                  [](const Entry& a, const Entry& b) { return a.sequence == b.sequence; });
    for (auto it = candidates.begin(); it != last; ++it)
        found.insert(it->object); // a full list drops the rest, as the walk's does
    return true;
}

WorldIndex::Place WorldIndex::placeOf(const Object* o)
{
    Place place;
    if (!coverOf(worldBox(o), place.left, place.top, place.right, place.bottom) ||
        place.right - place.left >= MAX_FILED_SPAN || place.bottom - place.top >= MAX_FILED_SPAN)
        return Place{true, 0, 0, 0, 0};
    return place;
}

void WorldIndex::file(Object* o, const Filing& filing)
{
    const Entry entry{filing.sequence, o};
    if (filing.place.overflow)
    {
        overflow.push_back(entry);
        return;
    }
    for (int row = filing.place.top; row <= filing.place.bottom; ++row)
        for (int column = filing.place.left; column <= filing.place.right; ++column)
            cells[slotOf(column, row)].push_back(entry);
}

void WorldIndex::unfile(const Object* o, const Filing& filing)
{
    // Order within a cell does not matter: answers are sorted by sequence
    const auto takeOut = [o](std::vector<Entry>& entries)
    {
        const auto found =
            std::find_if(entries.begin(), entries.end(), [o](const Entry& entry) { return entry.object == o; });
        assert(found != entries.end());
        *found = entries.back();
        entries.pop_back();
    };
    if (filing.place.overflow)
    {
        takeOut(overflow);
        return;
    }
    for (int row = filing.place.top; row <= filing.place.bottom; ++row)
        for (int column = filing.place.left; column <= filing.place.right; ++column)
            takeOut(cells[slotOf(column, row)]);
}

void WorldIndex::collect(const std::vector<Entry>& entries, const Object* o, Box area) const
{
    for (const Entry& entry : entries)
        if (entry.object != o && entry.object->isSolid() && boxesIntersect(area, worldBox(entry.object)))
            candidates.push_back(entry);
}
