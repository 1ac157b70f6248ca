#pragma once

class Object;
class ObjectList;

/// Walks an ObjectList; reads the list on every call, so it sees entries appended during the walk.
class ObjectListIterator
{
public:
    /// Walks walked from its first entry; the list must outlive the iterator.
    explicit ObjectListIterator(const ObjectList* walked);

    /// Back to the first entry.
    void first() { index = 0; }
    /// On to the next entry.
    void next() { ++index; }
    /// True once past the last entry.
    bool isDone() const;
    /// The entry the iterator stands on; only meaningful while not done.
    Object* currentObject() const;

private:
    int index = 0;
    const ObjectList* list;
};
