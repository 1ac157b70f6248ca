#pragma once

#include "EventKeyboard.h"
#include "EventMouse.h"
#include "Vector.h"

#include <ostream>
#include <string>
#include <vector>

class Object;

/// Runs the game one step at a time as the loop does, without a window: the step event with
/// its number, the input queued since the last step, a Down event for every held key in the
/// input manager's polling order, one Pressed event for the held mouse buttons, then the
/// world's update. Pointer positions are given in screen cells and turned into world cells
/// with the view of the moment of delivery, as the input manager does.
class GameDriver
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

    /// One step of the loop, as described above.
    void step();
    /// `count` steps.
    void steps(int count);
    /// The number of steps run so far, which the next step event carries.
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

private:
    struct Queued
    {
        bool isKey;
        Key key;
        KeyboardAction keyAction;
        MouseAction mouseAction;
        MouseButton button;
        Vector onScreen;
    };

    std::vector<Queued> queued;
    std::vector<Key> heldKeys;
    std::vector<MouseButton> heldButtons;
    Vector pointer;
    int stepCount = 0;
};

/// How many objects of this type the world holds.
int countOfType(const std::string& type);
/// The first object of this type in world order, or null.
Object* firstOfType(const std::string& type);

/// Sends an object of this type into the right side of `target` (a 3-wide object such as the hero)
/// in the next update; the object vanishes after its first collision. A touch on demand.
void sendToucher(const Object* target, const std::string& type);

/// Shows a Vector in failure messages as (x, y).
inline void PrintTo(const Vector& v, std::ostream* out)
{
    *out << "(" << v.getX() << ", " << v.getY() << ")";
}
