/*
 * Reads the list's count and entries on every call, so entries appended mid-walk are still
 * reached.
 */
#include "ObjectListIterator.h"

#include "ObjectList.h"

ObjectListIterator::ObjectListIterator(const ObjectList* walked) : list(walked) {}

bool ObjectListIterator::isDone() const
{
    return index >= list->count;
}

Object* ObjectListIterator::currentObject() const
{
    return list->entries[index];
}
