#pragma once

#include "Event.h"

#include <string>

/// Changes the value of the displays whose caption equals the tag: added when delta, else replaced.
class EventView : public Event
{
public:
    /// Changes the displays captioned initTag by initValue (added when initDelta, else replaced).
    EventView(std::string initTag, int initValue, bool initDelta);

    /// The caption of the displays to change.
    std::string getTag() const { return tag; }
    /// Sets the caption of the displays to change.
    void setTag(std::string newTag);
    /// The value added or set.
    int getValue() const { return value; }
    /// Sets the value added or set.
    void setValue(int newValue) { value = newValue; }
    /// True when the value is added, false when it replaces.
    bool getDelta() const { return delta; }
    /// Sets whether the value is added or replaces.
    void setDelta(bool newDelta) { delta = newDelta; }

private:
    std::string tag;
    int value = 0;
    bool delta = false;
};
