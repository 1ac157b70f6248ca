/*
 * Shows one caption line for the demo and moves it through fixed moments. Button events and the
 * objects the world holds on each step show what the hero is doing. reach() only moves forward.
 * While the current line has been shown for fewer than HOLD_STEPS steps, it parks the newest
 * moment in `waiting`, and the step handler promotes that moment once the hold has passed. draw()
 * frames the current line on a fixed view row.
 */
#include "DemoCaption.h"

#include "DisplayManager.h"
#include "Event.h"
#include "ObjectList.h"
#include "ObjectListIterator.h"
#include "WorldManager.h"
#include "eventTypes.h"
#include "objectTypes.h"
#include "utility.h"

namespace
{
// The view row the line stands on: under the three displays
constexpr float CAPTION_ROW = 3;
// The boss room's west wall: a hero left of it casting is out of the boss's line of fire
constexpr float BOSS_ROOM_WEST = 50;

bool exists(const char* type)
{
    return !WorldManager::getInstance().objectsOfType(type).isEmpty();
}

const char* lineOf(int moment)
{
    static const char* const LINES[] = {
        "",
        "Two floor buttons (O) open the door to the boss: walk into each",
        "One button pressed: one more, at the far west",
        "Both buttons pressed: the door at the top opens on the boss",
        "Up close, the sword strikes the boss; its body does no harm",
        "Behind the wall its shots stop, but fast spells fly through",
        "The boss is down: the game is won",
    };
    // The index is a Moment value, so LINES must keep one entry per Moment, in the same order.
    // Waiting maps to the empty line, which draw skips.
    return LINES[moment];
}
} // namespace

DemoCaption::DemoCaption()
{
    setType(DEMO_CAPTION_TYPE);
    setBorder(false);
    setColor(Color::White);
}

int DemoCaption::eventHandler(const Event* event)
{
    const std::string kind = event->getType();
    if (kind == BUTTON_EVENT)
    {
        ++buttons;
        // The first button event gives FirstButton, and any later one gives DoorOpen.
        reach(buttons == 1 ? Moment::FirstButton : Moment::DoorOpen);
        return 0;
    }
    if (kind != STEP_EVENT)
        return 0;
    ++shownFor;
    // The parked moment is promoted before this step's world checks. A newer moment found in the
    // same step then sees shownFor at 0 and is parked in its turn.
    if (waiting != Moment::Waiting && shownFor >= HOLD_STEPS)
    {
        const Moment next = waiting;
        waiting = Moment::Waiting;
        reach(next);
    }
    // The moments the world shows
    const ObjectList heroes = WorldManager::getInstance().objectsOfType(PLAYER_TYPE);
    if (moment == Moment::Waiting && !heroes.isEmpty())
        reach(Moment::Started);
    if (exists(BOSS_TYPE) && exists(PLAYER_MELEE_TYPE))
        reach(Moment::Striking);
    if (exists(BOSS_TYPE) && exists(PLAYER_SPELL_TYPE) && !heroes.isEmpty() &&
        ObjectListIterator(&heroes).currentObject()->getPosition().getX() < BOSS_ROOM_WEST)
        reach(Moment::FromBehindTheWall);
    // This needs DoorOpen to have been reached and a hero still to be in the world when the
    // game-over picture exists.
    if (exists(GAME_OVER_TYPE) && moment >= Moment::DoorOpen && heroes.getCount() > 0)
        reach(Moment::BossDown);
    return 0;
}

void DemoCaption::reach(Moment next)
{
    // Moments only go forward, each once
    if (next <= moment || next <= waiting)
        return;
    // Example: Started is shown and FirstButton arrives 50 steps later, so it waits. At 120 steps
    // it is shown. Only one moment waits: an equal or earlier one is dropped above, and a later
    // one replaces it.
    if (moment != Moment::Waiting && shownFor < HOLD_STEPS)
    {
        waiting = next;
        return;
    }
    moment = next;
    shownFor = 0;
    line = lineOf(static_cast<int>(next));
}

int DemoCaption::draw()
{
    if (line.empty())
        return 0;
    const std::string text = " " + line + " ";
    const Vector middle = viewToWorld(Vector(getPosition().getX(), CAPTION_ROW));
    DisplayManager& display = DisplayManager::getInstance();
    display.drawString(middle, text, Justification::Center, getColor());
    const auto length = static_cast<float>(text.size());
    // The frame starts half the text's length left of the centre and is as wide as the text and
    // one row tall, so it encloses the centred string.
    display.drawOutline(Box(Vector(middle.getX() - length / 2, middle.getY()), length, 1), getColor());
    return 0;
}
