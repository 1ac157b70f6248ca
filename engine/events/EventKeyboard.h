#pragma once

#include "Event.h"

/// The engine's keys; values are fixed (14 is reserved, Num0 comes after Num9).
enum class Key : int
{
    Undefined = -1,
    Space = 0,
    Return,
    Escape,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Pause,
    Minus,
    Plus,
    Tilde,
    Period,
    Comma,
    LeftControl = 15,
    RightControl,
    LeftShift,
    RightShift,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Num0,
};

/// What happened to the key: went down, went up, or is being held this step.
enum class KeyboardAction : int
{
    Pressed = 0,
    Released = 1,
    Down = 2,
};

/// A key pressed, released or held.
class EventKeyboard : public Event
{
public:
    EventKeyboard();

    /// The key.
    Key getKey() const { return key; }
    /// Sets the key.
    void setKey(Key newKey) { key = newKey; }
    /// Pressed, released or held.
    KeyboardAction getKeyboardAction() const { return keyboardAction; }
    /// Sets whether the key was pressed, released or held.
    void setKeyboardAction(KeyboardAction action) { keyboardAction = action; }

private:
    Key key = Key::Undefined;
    KeyboardAction keyboardAction = KeyboardAction::Pressed;
};
