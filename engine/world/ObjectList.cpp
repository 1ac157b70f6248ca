/*
 * Keeps the used pointers packed at the front of the array. Copying moves only the first count
 * entries, inserting appends at the end, and removing shifts the later entries down, so their
 * order is kept.
 */
#include "ObjectList.h"

#include <algorithm>

ObjectList::ObjectList(const ObjectList& other) : count(other.count)
{
    // Only the entries in use are copied
    std::copy_n(other.entries.begin(), count, entries.begin());
}

ObjectList& ObjectList::operator=(const ObjectList& other)
{
    if (this != &other)
    {
        count = other.count;
        std::copy_n(other.entries.begin(), count, entries.begin());
    }
    return *this;
}

int ObjectList::insert(Object* p)
{
    if (isFull())
        return -1;
    entries[count] = p;
    ++count;
    return 0;
}

int ObjectList::remove(Object* p)
{
    // The search covers only the used part, so stale pointers past the count never match.
    const auto end = entries.begin() + count;
    const auto found = std::find(entries.begin(), end, p);
    if (found == end)
        return -1;
    // Shift the tail down one place
    std::copy(found + 1, end, found);
    --count;
    return 0;
}
