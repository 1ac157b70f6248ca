#pragma once

#include "Event.h"

#include <string>

/// Changes the value of the displays whose caption equals the tag: added when delta, else replaced.
class EventView : public Event
{
public:
    EventView(std::string initTag, int initValue, bool initDelta);

    std::string getTag() const { return tag; }
    void setTag(std::string newTag);
    int getValue() const { return value; }
    void setValue(int newValue) { value = newValue; }
    bool getDelta() const { return delta; }
    void setDelta(bool newDelta) { delta = newDelta; }

private:
    std::string tag;
    int value = 0;
    bool delta = false;
};
