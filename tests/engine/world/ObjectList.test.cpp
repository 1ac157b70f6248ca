/*
 * Tests ObjectList, a fixed-capacity ordered list of object pointers, and its iterator. The list
 * never dereferences its entries, so made-up addresses stand in for objects. The tests cover the
 * capacity limit, removal of the first matching entry without reordering, an iterator that sees
 * entries appended mid-walk, and copies that share nothing with the original.
 */
#include "ObjectList.h"

#include "ObjectListIterator.h"
#include "WorldHelpers.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// Distinct fake pointers: the list never dereferences its entries
Object* fake(int i)
{
    // Addresses 16 bytes apart from 0x1000 are distinct and never null.
    return reinterpret_cast<Object*>(static_cast<std::uintptr_t>(0x1000 + 16 * i));
}
} // namespace

TEST(ObjectList, StartsEmpty)
{
    const ObjectList list;
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.getCount(), 0);
    EXPECT_TRUE(ObjectListIterator(&list).isDone());
}

TEST(ObjectList, InsertIntoFullListFails)
{
    ObjectList list;
    for (int i = 0; i < ObjectList::MAX_OBJECTS; ++i)
        ASSERT_EQ(list.insert(fake(i)), 0);
    EXPECT_TRUE(list.isFull());
    EXPECT_EQ(list.insert(fake(9999)), -1);
    // At MAX_OBJECTS, 5000, the refused insert leaves both the count and the last entry unchanged.
    EXPECT_EQ(list.getCount(), 5000);
    EXPECT_EQ(entriesOf(list).back(), fake(4999));
}

TEST(ObjectList, RemoveKeepsOrderAndFindsFirstDuplicate)
{
    ObjectList list;
    for (int i = 0; i < 4; ++i)
        list.insert(fake(i));
    EXPECT_EQ(list.remove(fake(1)), 0);
    EXPECT_EQ(entriesOf(list), (std::vector<Object*>{fake(0), fake(2), fake(3)}));
    EXPECT_EQ(list.remove(fake(42)), -1);
    EXPECT_EQ(list.getCount(), 3);

    list.insert(fake(0));
    // The list is 0,2,3,0 here. Only the first 0 goes, giving 2,3,0.
    EXPECT_EQ(list.remove(fake(0)), 0);
    EXPECT_EQ(entriesOf(list), (std::vector<Object*>{fake(2), fake(3), fake(0)}));
    list.clear();
    EXPECT_TRUE(list.isEmpty());
}

TEST(ObjectList, IteratorSeesEntriesAppendedDuringTheWalk)
{
    ObjectList list;
    list.insert(fake(0));
    int visited = 0;
    // The iterator checks the current count at each step, so the entry inserted on the first pass
    // is also visited, making two visits.
    for (ObjectListIterator it(&list); !it.isDone(); it.next())
    {
        if (visited == 0)
            list.insert(fake(1));
        ++visited;
    }
    EXPECT_EQ(visited, 2);

    ObjectListIterator again(&list);
    again.next();
    // first() rewinds to the start after next() has moved on.
    again.first();
    EXPECT_EQ(again.currentObject(), fake(0));
}

TEST(ObjectList, CopiesAreIndependent)
{
    ObjectList original;
    original.insert(fake(0));
    original.insert(fake(1));
    // Copy construction and assignment both take their own entries, so later changes to either
    // list leave the other as it was.
    ObjectList copy = original;
    original.insert(fake(2));
    original.remove(fake(0));
    EXPECT_EQ(entriesOf(copy), (std::vector<Object*>{fake(0), fake(1)}));
    copy = original;
    EXPECT_EQ(entriesOf(copy), (std::vector<Object*>{fake(1), fake(2)}));
}
