#pragma once

#include "EventKeyboard.h"
#include "Vector.h"

#include <cstddef>
#include <vector>

class GameDriver;

/// What one move of a route does with the keys and buttons.
enum class RouteAction : int
{
    Walk = 0, ///< holds `key` for `steps` steps, then lets it go in one more (GameDriver::walk)
    Wait,     ///< `steps` steps without input
    Swing,    ///< holds the left button for `steps` steps (GameDriver::swing)
    Cast,     ///< one spell at the world cell `target` (one step), then `steps` steps of waiting
};

/// Milestones of the route, marked on the move that reaches them, for whoever checks the game.
enum class RouteMark : int
{
    None = 0,
    FirstButton,        ///< the button at (125, 8) pressed: one button left
    BottomPowerUps,     ///< over the spell power-up (130, 47) and the heal (12, 47)
    LeftRoomPowerUp,    ///< the spell power-up at (18, 22)
    DoorOpen,           ///< the button at (24, 8) pressed: the door opens on the boss
    AtTheBoss,          ///< at the boss's upper left corner, in sword's reach
    BossStruck,         ///< the sword has done its part
    OutOfTheLineOfFire, ///< behind the boss room's west wall, where the spells are cast from
    BossAlmostDown,     ///< one spell left to cast
    LastSpell,          ///< the spell that beats the boss has been cast
};

/// Where a move leaves the hero, when nobody pins it.
inline const Vector ANYWHERE(-1, -1);

/// One move of a scripted player.
struct RouteMove
{
    RouteAction action;
    Key key = Key::Undefined;
    int steps = 0;
    Vector target = Vector();    ///< for Cast
    Vector heroAfter = ANYWHERE; ///< the hero's position after the move
    RouteMark mark = RouteMark::None;
};

/// The winning route, from the first step of a level (right after P on the start screen) to the
/// spell that beats the boss. The random sequence must be the unseeded one (srand(1)).
const std::vector<RouteMove>& bossRoute();

/// Plays one move with the scripted player.
void playMove(GameDriver& driver, const RouteMove& move);

/// Plays the route from move `from` up to and including the first move marked `mark`; the index
/// of the move after it (the route's length when no move carries the mark).
std::size_t playRouteTo(GameDriver& driver, RouteMark mark, std::size_t from = 0);
