#pragma once

#include <array>

class Object;

/// A fixed-capacity list of object pointers in insertion order. Never allocates and never
/// owns the objects; copying copies the pointers.
class ObjectList
{
public:
    /// Most entries a list holds.
    static constexpr int MAX_OBJECTS = 5000;

    /// An empty list; the entries past the count are never read, so they are left uninitialised.
    ObjectList() {} // NOLINT(modernize-use-equals-default)
    /// A list holding the same pointers in the same order.
    ObjectList(const ObjectList& other);
    /// Takes the other list's pointers in their order.
    ObjectList& operator=(const ObjectList& other);

    /// Appends p (duplicates and null allowed). 0, or -1 when 5000 are already held (list unchanged).
    int insert(Object* p);
    /// Removes the first entry equal to p, keeping the others in order. 0, or -1 when absent.
    int remove(Object* p);
    /// Empties the list.
    void clear() { count = 0; }
    /// Entries held.
    int getCount() const { return count; }
    /// True when no entry is held.
    bool isEmpty() const { return count == 0; }
    /// True when 5000 entries are held.
    bool isFull() const { return count >= MAX_OBJECTS; }

private:
    friend class ObjectListIterator;

    int count = 0;
    std::array<Object*, MAX_OBJECTS> entries;
};
