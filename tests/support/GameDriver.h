#pragma once

#include "GeometryPrinters.h"
#include "InputSource.h"
#include "Vector.h"

#include <functional>
#include <string>

class Object;

/// A scripted player: the input of a person at the keyboard and mouse, as a script of presses,
/// holds and pointer moves. Each step goes through the engine's own windowless step, with this
/// script as the input manager's source, so the delivery order and the loop are the engine's.
/// Pointer positions are given in screen cells, as the window's would be.
class GameDriver : public InputSource
{
public:
    /// Queues the key's Pressed event; the key is held from this step on.
    void press(Key key);
    /// Queues the key's Released event; the key is no longer held.
    void release(Key key);
    /// Queues a pointer move to this screen cell.
    void moveMouse(Vector onScreen);
    /// Queues the button's Clicked event at the pointer; the button is held from this step on.
    void click(MouseButton button);
    /// Lets go of the button (the engine sends no event for it).
    void letGo(MouseButton button);

    /// One step of the game loop without the window, with this script's input.
    void step();
    /// One whole step of the loop as the window runs it (the windowless step, then drawing and
    /// showing the frame), with this script's input. Needs an open window.
    void drawnStep();
    /// `count` steps.
    void steps(int count);
    /// The number of steps this player has run.
    int getStepCount() const { return stepCount; }

    // A player's moves, each ending between two steps
    /// Presses and lets go of the key, then one step.
    void tap(Key key);
    /// Holds the key for `count` steps and lets it go in the step after. A and D move the hero in
    /// that step too, so they cover count + 1 moves; W and S cover `count`.
    void walk(Key key, int count);
    /// Holds the left button for `count` steps: a sword stroke at once and every 10 steps after.
    void swing(int count);
    /// Points at the world cell and clicks the right button for one step: a spell flies towards it.
    void castAt(Vector where);

    /// The input queued since the last step, and what is held now; empties the queue.
    InputRecord gather() override;

private:
    // Runs one step of the loop with this script as the input manager's source
    void asSourceFor(const std::function<void()>& loopStep);

    InputRecord script;
    int stepCount = 0;
};

/// How many objects of this type the world holds.
int countOfType(const std::string& type);
/// The first object of this type in world order, or null.
Object* firstOfType(const std::string& type);

/// Sends an object of this type into the right side of `target` (a 3-wide object such as the hero)
/// in the next update; the object vanishes after its first collision. A touch on demand.
void sendToucher(const Object* target, const std::string& type);
