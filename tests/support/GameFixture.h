#pragma once

#include "WorldFixture.h"

/// A clean world with the game's real sprites and sounds loaded (once per test process) from
/// the project's folder, so objects get the boxes their pictures give them.
class GameFixture : public WorldFixture
{
protected:
    void SetUp() override;

    /// Gives the resource table back its game's entries exactly once each: every label of the
    /// game's table unloaded as often as it is there, then the table loaded from the project's
    /// folder. For tests that change the game's resources.
    static void reloadGameResources();
    /// Creates a new game's start screen, with the random sequence of a program that never seeds it.
    static void newStartScreen();
};
