#pragma once

#include <array>

class Object;

/// A fixed-capacity list of object pointers in insertion order. Never allocates and never
/// owns the objects; copying copies the pointers.
class ObjectList
{
public:
    static constexpr int MAX_OBJECTS = 5000;

    /// An empty list; the entries past the count are never read, so they are left uninitialised.
    ObjectList() {} // NOLINT(modernize-use-equals-default)
    ObjectList(const ObjectList& other);
    ObjectList& operator=(const ObjectList& other);

    /// Appends p (duplicates and null allowed). 0, or -1 when 5000 are already held (list unchanged).
    int insert(Object* p);
    /// Removes the first entry equal to p, keeping the others in order. 0, or -1 when absent.
    int remove(Object* p);
    /// Empties the list.
    void clear() { count = 0; }
    int getCount() const { return count; }
    bool isEmpty() const { return count == 0; }
    bool isFull() const { return count >= MAX_OBJECTS; }

private:
    friend class ObjectListIterator;

    int count = 0;
    std::array<Object*, MAX_OBJECTS> entries;
};
