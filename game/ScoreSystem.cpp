/*
 * A green view at the top right, captioned with the score tag.
 */
#include "ScoreSystem.h"

#include "objectTypes.h"

ScoreSystem::ScoreSystem()
{
    setLocation(ViewLocation::TopRight);
    setCaption(SCORE_TAG);
    setColor(Color::Green);
}
