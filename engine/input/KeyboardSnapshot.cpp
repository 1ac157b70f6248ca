/*
 * Keeps a table, filled once at open, of the X key code of each of the window library's keys, then
 * reads the whole keyboard with one keymap query per take. isHeld finds the key's bit in that
 * keymap, and asks the window library key by key when there is no connection or the key has no
 * code. The answers hold until the next take.
 */
#include "KeyboardSnapshot.h"

#include "sfmlCompat.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace
{
using SfKey = sf::Keyboard::Key;

// The X key symbol the window library reads for each key it names; NoSymbol where it has none here
KeySym keySymOf(SfKey key)
{
    // The letters, digits and function keys run in the same order in the window library's
    // enumeration and in X's symbols, so an offset maps them: A+2 gives XK_a+2.
    const int code = static_cast<int>(key);
    if (code >= static_cast<int>(SfKey::A) && code <= static_cast<int>(SfKey::Z))
        return XK_a + (code - static_cast<int>(SfKey::A));
    if (code >= static_cast<int>(SfKey::Num0) && code <= static_cast<int>(SfKey::Num9))
        return XK_0 + (code - static_cast<int>(SfKey::Num0));
    if (code >= static_cast<int>(SfKey::F1) && code <= static_cast<int>(SfKey::F12))
        return XK_F1 + (code - static_cast<int>(SfKey::F1));
    switch (key)
    {
    case SfKey::Space:
        return XK_space;
    case SfKey::Enter:
        return XK_Return;
    case SfKey::Escape:
        return XK_Escape;
    case SfKey::Tab:
        return XK_Tab;
    case SfKey::Left:
        return XK_Left;
    case SfKey::Right:
        return XK_Right;
    case SfKey::Up:
        return XK_Up;
    case SfKey::Down:
        return XK_Down;
    case SfKey::Pause:
        return XK_Pause;
    case SfKey::Hyphen:
        return XK_minus;
    case SfKey::Add:
        return XK_KP_Add;
    case KEY_GRAVE:
        return XK_grave;
    case SfKey::Period:
        return XK_period;
    case SfKey::Comma:
        return XK_comma;
    case SfKey::LControl:
        return XK_Control_L;
    case SfKey::RControl:
        return XK_Control_R;
    case SfKey::LShift:
        return XK_Shift_L;
    case SfKey::RShift:
        return XK_Shift_R;
    default:
        return NoSymbol;
    }
}
} // namespace

KeyboardSnapshot::~KeyboardSnapshot()
{
    close();
}

bool KeyboardSnapshot::open()
{
    // Opening again lets an earlier connection go first.
    close();
    Display* connection = XOpenDisplay(nullptr);
    if (connection == nullptr)
        return false;
    for (int code = 0; code < static_cast<int>(sf::Keyboard::KeyCount); ++code)
    {
        const KeySym symbol = keySymOf(static_cast<SfKey>(code));
        // A symbol the keyboard cannot type gives 0 from XKeysymToKeycode, the same mark as a key
        // with no symbol.
        keycodes[static_cast<std::size_t>(code)] = symbol == NoSymbol ? 0 : XKeysymToKeycode(connection, symbol);
    }
    // The connection is kept only once the table is whole, so isHeld never reads a half-filled
    // table through it.
    display = connection;
    return true;
}

void KeyboardSnapshot::close()
{
    if (display == nullptr)
        return;
    XCloseDisplay(static_cast<Display*>(display));
    display = nullptr;
}

void KeyboardSnapshot::take()
{
    // One round trip for every key's state
    if (display != nullptr)
        XQueryKeymap(static_cast<Display*>(display), keymap.data());
}

bool KeyboardSnapshot::isHeld(sf::Keyboard::Key key) const
{
    const int code = static_cast<int>(key);
    if (code < 0 || code >= static_cast<int>(sf::Keyboard::KeyCount))
        return false;
    const unsigned char keycode = keycodes[static_cast<std::size_t>(code)];
    // Without a connection the keymap is never filled, so its bits cannot be used.
    if (display == nullptr || keycode == 0)
        return sf::Keyboard::isKeyPressed(key);
    // The keymap holds one bit per X key code, 0 to 255: code 38 is bit 6 of byte 4.
    return (keymap[keycode / 8] & (1 << (keycode % 8))) != 0;
}
