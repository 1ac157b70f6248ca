#pragma once

#include <string>

/// Base of every event: a type string that names its kind.
/// Built on the sender's stack and never deleted through a base pointer, so no virtual destructor.
class Event
{
public:
    Event() = default;

    /// A copy of the type string; empty for a plain Event.
    virtual std::string getType() const;
    /// Sets the type string receivers recognise the event by.
    void setType(std::string newType);

private:
    std::string type;
};
