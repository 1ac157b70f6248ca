/*
 * Test object that copies each event it handles into a SeenEvent and counts its draw calls. Only
 * the fields of collision, step, keyboard and mouse events are kept. Tests read events directly or
 * filter them by type with ofType, and may set onEvent to act on the live event right after it is
 * recorded.
 */
#pragma once

#include "Event.h"
#include "EventCollision.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventStep.h"
#include "Object.h"
#include "eventTypes.h"

#include <functional>
#include <string>
#include <vector>

/// One event as a test object saw it, copied out of the short-lived event.
struct SeenEvent
{
    std::string type;
    // The collision's objects are kept as bare pointers and are not valid after the world deletes
    // those objects.
    const Object* object1 = nullptr;
    const Object* object2 = nullptr;
    // Filled with the collision point for collisions and with the pointer position for mouse
    // events.
    Vector position;
    // Stays -1 unless the record came from a step event; the other fields below keep their
    // defaults for types that do not set them.
    int stepCount = -1;
    Key key = Key::Undefined;
    KeyboardAction keyboardAction = KeyboardAction::Pressed;
    MouseAction mouseAction = MouseAction::Moved;
    MouseButton mouseButton = MouseButton::Undefined;
};

/// A plain object that records every event it receives and can run a hook on each one.
class Recorder : public Object
{
public:
    explicit Recorder(std::string initType = "Recorder", Vector where = Vector())
    {
        setType(std::move(initType));
        setPosition(where);
    }

    int eventHandler(const Event* event) override
    {
        SeenEvent seen;
        seen.type = event->getType();
        if (seen.type == COLLISION_EVENT)
        {
            // The cast is chosen by the type string alone, so it relies on getType naming the
            // event's class.
            const auto* c = static_cast<const EventCollision*>(event);
            seen.object1 = c->getObject1();
            seen.object2 = c->getObject2();
            seen.position = c->getPosition();
        }
        else if (seen.type == STEP_EVENT)
        {
            seen.stepCount = static_cast<const EventStep*>(event)->getStepCount();
        }
        else if (seen.type == KEYBOARD_EVENT)
        {
            const auto* k = static_cast<const EventKeyboard*>(event);
            seen.key = k->getKey();
            seen.keyboardAction = k->getKeyboardAction();
        }
        else if (seen.type == MOUSE_EVENT)
        {
            const auto* m = static_cast<const EventMouse*>(event);
            seen.mouseAction = m->getMouseAction();
            seen.mouseButton = m->getMouseButton();
            seen.position = m->getMousePosition();
        }
        // The record is stored before the hook runs, so onEvent already finds this event in
        // events.
        events.push_back(seen);
        if (onEvent)
            onEvent(event);
        return 0;
    }

    int draw() override
    {
        ++draws;
        return 0;
    }

    /// Events of one type, in the order received.
    std::vector<SeenEvent> ofType(const std::string& wanted) const
    {
        std::vector<SeenEvent> matching;
        for (const SeenEvent& seen : events)
            if (seen.type == wanted)
                matching.push_back(seen);
        return matching;
    }

    // Public so that tests can read or clear the records directly.
    std::vector<SeenEvent> events;
    int draws = 0;
    // Empty by default, and then no hook runs.
    std::function<void(const Event*)> onEvent;
};
