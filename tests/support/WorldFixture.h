#pragma once

#include "GeometryPrinters.h"

#include <gtest/gtest.h>

/// Gives each test an empty world with the default one-screen boundary and view, and
/// deletes whatever the test left in it.
class WorldFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// A fresh world for the next row of a table test, as the next test would get it: the fixture's
    /// own TearDown, then its SetUp.
    void freshWorld();

    /// Deletes every object still in the world and empties the deletion queue.
    static void clearWorld();
    /// Sets the world a test starts in: one screen for boundary and view, the view following
    /// nothing, drawing in the order of registration.
    static void oneScreenWorld();
};
