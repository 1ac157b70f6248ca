#include "BossRoute.h"

#include "GameDriver.h"

const std::vector<RouteMove>& bossRoute()
{
    using A = RouteAction;
    using M = RouteMark;
    static const std::vector<RouteMove> route = {
        // Up the east corridor, along the top and down the passage west of the right room
        {A::Walk, Key::W, 27},
        {A::Walk, Key::A, 20},
        {A::Walk, Key::S, 15, {}, Vector(104, 18)},
        {A::Wait, Key::Undefined, 10}, // the lower patrol passes the room's west opening
        {A::Walk, Key::D, 9},
        // The last move runs into the button at (125, 8) and presses it
        {A::Walk, Key::W, 9, {}, Vector(124, 10), M::FirstButton},

        // Out between the two patrols and back round to the bottom corridor
        {A::Walk, Key::A, 4},
        {A::Walk, Key::S, 8},
        {A::Walk, Key::A, 4},
        {A::Walk, Key::W, 15},
        {A::Walk, Key::D, 20},
        {A::Walk, Key::S, 44, {}, Vector(146, 47)},

        // West along the bottom over a spell power-up and the heal, then the gnats trailing behind
        {A::Walk, Key::A, 66, {}, Vector(12, 47), M::BottomPowerUps},
        {A::Walk, Key::D, 1},
        {A::Swing, Key::Undefined, 30},

        // Up the west side, under the left room and in through its opening at column 40
        {A::Walk, Key::A, 5},
        {A::Walk, Key::W, 6},
        {A::Walk, Key::D, 28},
        {A::Walk, Key::W, 4},
        {A::Walk, Key::A, 12, {}, Vector(36, 37)},
        {A::Walk, Key::W, 15},
        {A::Walk, Key::A, 8, {}, ANYWHERE, M::LeftRoomPowerUp},
        {A::Walk, Key::D, 1},
        {A::Swing, Key::Undefined, 25}, // the gnat that follows
        // Into the button at (24, 8): the door opens on the boss
        {A::Walk, Key::W, 13, {}, Vector(22, 10), M::DoorOpen},

        // Out of the left room, dealing with the last gnat on the way
        {A::Walk, Key::S, 27},
        {A::Walk, Key::D, 10},
        {A::Walk, Key::A, 1},
        {A::Swing, Key::Undefined, 20},
        {A::Walk, Key::D, 1, {}, Vector(44, 37)},

        // Up to the door gap, through it and down to the boss's upper left corner for the sword
        {A::Walk, Key::W, 34},
        {A::Walk, Key::D, 10},
        {A::Walk, Key::S, 7, {}, Vector(66, 10), M::AtTheBoss},
        {A::Swing, Key::Undefined, 90, {}, ANYWHERE, M::BossStruck},

        // Back out through the gap to the far side of the room's west wall, out of the line of
        // fire, and finish with spells aimed far enough to clear that wall in one step
        {A::Walk, Key::W, 7},
        {A::Walk, Key::A, 10},
        {A::Walk, Key::S, 10, {}, Vector(44, 13), M::OutOfTheLineOfFire},
        {A::Cast, Key::Undefined, 15, Vector(83, 13)},
        {A::Cast, Key::Undefined, 15, Vector(83, 13)},
        {A::Cast, Key::Undefined, 15, Vector(83, 13)},
        {A::Cast, Key::Undefined, 15, Vector(83, 13)},
        {A::Cast, Key::Undefined, 15, Vector(83, 13)},
        {A::Cast, Key::Undefined, 15, Vector(83, 13)},
        {A::Cast, Key::Undefined, 15, Vector(83, 13)},
        {A::Cast, Key::Undefined, 15, Vector(83, 13), ANYWHERE, M::BossAlmostDown},
        {A::Cast, Key::Undefined, 0, Vector(83, 13), ANYWHERE, M::LastSpell},
    };
    return route;
}

void playMove(GameDriver& driver, const RouteMove& move)
{
    switch (move.action)
    {
    case RouteAction::Walk:
        driver.walk(move.key, move.steps);
        break;
    case RouteAction::Wait:
        driver.steps(move.steps);
        break;
    case RouteAction::Swing:
        driver.swing(move.steps);
        break;
    case RouteAction::Cast:
        driver.castAt(move.target);
        driver.steps(move.steps);
        break;
    }
}

std::size_t playRouteTo(GameDriver& driver, RouteMark mark, std::size_t from)
{
    const std::vector<RouteMove>& route = bossRoute();
    for (std::size_t i = from; i < route.size(); ++i)
    {
        playMove(driver, route[i]);
        if (route[i].mark == mark)
            return i + 1;
    }
    return route.size();
}
