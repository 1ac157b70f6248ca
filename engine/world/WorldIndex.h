#pragma once

#include "Box.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class Object;
class ObjectList;

/// The world's collision index: a grid of cells that wraps around, so every world position has a
/// cell, plus an overflow list, always tested, for boxes too wide or with a NaN corner. Remembers the
/// order of registration, so answers come in world order, exactly as a walk of the world gives them.
class WorldIndex
{
public:
    WorldIndex();

    /// Forgets every object.
    void clear();
    /// Files o after every object already filed; a second registration of o is counted, not filed.
    void insert(Object* o);
    /// Withdraws o's earliest registration; an object not filed is ignored.
    void remove(Object* o);
    /// Files o again after its position or box changed; an object not filed is ignored.
    void refile(Object* o);
    /// Appends to found, in world order, the solid objects other than o whose world boxes meet area.
    /// False, with found untouched, when the index cannot answer (an object registered twice, an area
    /// with a NaN corner or wider than the grid allows); the caller then walks the world.
    bool findCollisions(const Object* o, Box area, ObjectList& found) const;

private:
    /// Where an object is filed: a range of grid cells, or the overflow list.
    struct Place
    {
        bool overflow = false;
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        /// The same cells, or both in the overflow list.
        bool operator==(const Place& other) const;
    };
    struct Entry
    {
        std::uint64_t sequence;
        Object* object;
    };
    struct Filing
    {
        std::uint64_t sequence;     ///< earliest registration, the one that sets o's place in world order
        std::uint64_t lastSequence; ///< the registration left once the earlier ones are withdrawn
        int registrations;
        Place place;
    };

    static Place placeOf(const Object* o);
    void file(Object* o, const Filing& filing);
    void unfile(const Object* o, const Filing& filing);
    void collect(const std::vector<Entry>& entries, const Object* o, Box area) const;

    std::vector<std::vector<Entry>> cells;
    std::vector<Entry> overflow;
    std::unordered_map<const Object*, Filing> filings;
    std::uint64_t nextSequence = 0;
    int duplicates = 0;
    /// Reused by every query so that queries do not allocate.
    mutable std::vector<Entry> candidates;
};
