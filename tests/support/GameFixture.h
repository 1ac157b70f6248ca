#pragma once

#include "WorldFixture.h"

/// A clean world with the game's real sprites and sounds loaded (once per test process) from
/// the project's folder, so objects get the boxes their pictures give them.
class GameFixture : public WorldFixture
{
protected:
    void SetUp() override;
};
