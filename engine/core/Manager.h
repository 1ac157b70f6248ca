#pragma once

class Event;

/// Base of the engine's single-instance managers: a started flag and event delivery.
class Manager
{
public:
    /// Sets the started flag. 0, or 1 when already started (flag unchanged).
    virtual int startUp();
    /// Clears the started flag.
    virtual void shutDown();

    /// True between a successful startUp and shutDown.
    bool isStarted() const { return started; }
    /// Delivers the event to every object in a copy of the world's list; returns how many got it.
    int onEvent(const Event* event) const;

protected:
    Manager() = default;
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;
    ~Manager() = default;

private:
    bool started = false;
};
