#pragma once

#include <SFML/Window/Keyboard.hpp>
#include <array>

/// Which keys are held, read for the whole keyboard with one query to the X server per step
/// instead of one per key. The answers are those of asking the window library key by key, which
/// is also what it falls back to where no X server can be reached, and what it does on Windows,
/// where each key's state is a cheap local call.
class KeyboardSnapshot
{
public:
    KeyboardSnapshot() = default;
    /// Closes its connection to the X server.
    ~KeyboardSnapshot();
    KeyboardSnapshot(const KeyboardSnapshot&) = delete;
    KeyboardSnapshot& operator=(const KeyboardSnapshot&) = delete;

    /// Connects to the X server and looks up the keys' codes. False when it cannot (key by key then).
    bool open();
    /// Lets the connection go; key by key from then on.
    void close();
    /// Reads the whole keyboard once, for the isHeld calls that follow.
    void take();
    /// Whether the key was held at the last take().
    bool isHeld(sf::Keyboard::Key key) const;

private:
    // The X connection, kept opaque so that users of this header need no Xlib
    void* display = nullptr;
    std::array<char, 32> keymap{};
    // The X key code of each of the window library's keys; 0 where the keyboard has none
    std::array<unsigned char, sf::Keyboard::KeyCount> keycodes{};
};
