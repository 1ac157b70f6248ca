#include "KeyboardSnapshot.h"

// On Windows the window library reads each key's state from the system's own table with a cheap
// local call, so a step's keys need no snapshot of their own: each is read as it is asked for.

KeyboardSnapshot::~KeyboardSnapshot()
{
    close();
}

bool KeyboardSnapshot::open()
{
    return true;
}

void KeyboardSnapshot::close() {}

void KeyboardSnapshot::take() {}

bool KeyboardSnapshot::isHeld(sf::Keyboard::Key key) const
{
    const int code = static_cast<int>(key);
    if (code < 0 || code >= static_cast<int>(sf::Keyboard::KeyCount))
        return false;
    return sf::Keyboard::isKeyPressed(key);
}
