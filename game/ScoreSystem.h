#pragma once

#include "ViewObject.h"

/// The "SCORE" display at the top right; destroyed enemies add their points to it.
class ScoreSystem : public ViewObject
{
public:
    ScoreSystem();
};
