/*
 * Turns one turn of window input into engine events, each passed to onEvent. startUp must run
 * after the display has a window: it keeps that window and turns key repeat off, and until it
 * succeeds processInput does nothing. processInput sends events in a fixed order. First come the
 * queued key and mouse events, in the order they happened. Then comes a Down event for each polled
 * key that is held. Last comes at most one Pressed event for a held mouse button. Pointer pixels
 * go through the display's pixel-to-cell conversion and then viewToWorld.
 */
#include "InputManager.h"

#include "DisplayManager.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "sfmlCompat.h"
#include "utility.h"

#include <array>

namespace
{
using SfKey = sf::Keyboard::Key;

// The keys tested for being held, in the order their events are sent every turn
constexpr std::array<SfKey, 66> POLLED_KEYS = {
    SfKey::A,        SfKey::B,      SfKey::C,      SfKey::D,    SfKey::E,      SfKey::F,     SfKey::G,
    SfKey::H,        SfKey::I,      SfKey::J,      SfKey::K,    SfKey::L,      SfKey::M,     SfKey::N,
    SfKey::O,        SfKey::P,      SfKey::Q,      SfKey::R,    SfKey::S,      SfKey::T,     SfKey::U,
    SfKey::V,        SfKey::W,      SfKey::X,      SfKey::Y,    SfKey::Z,      SfKey::Num1,  SfKey::Num2,
    SfKey::Num3,     SfKey::Num4,   SfKey::Num5,   SfKey::Num6, SfKey::Num7,   SfKey::Num8,  SfKey::Num9,
    SfKey::Num0,     SfKey::F1,     SfKey::F2,     SfKey::F3,   SfKey::F4,     SfKey::F5,    SfKey::F6,
    SfKey::F7,       SfKey::F8,     SfKey::F9,     SfKey::F10,  SfKey::F11,    SfKey::F12,   SfKey::Space,
    SfKey::Enter,    SfKey::Escape, SfKey::Tab,    SfKey::Left, SfKey::Right,  SfKey::Up,    SfKey::Down,
    SfKey::Pause,    SfKey::Hyphen, SfKey::Add,    KEY_GRAVE,   SfKey::Period, SfKey::Comma, SfKey::LControl,
    SfKey::RControl, SfKey::LShift, SfKey::RShift,
};

// Window pixels to world cells, without rounding
Vector pointerToWorld(int px, int py)
{
    // The cells are not rounded, so a pointer inside a cell gives a fractional position.
    // viewToWorld then moves it from view to world coordinates.
    const Vector cells =
        DisplayManager::getInstance().pixelsToCells(Vector(static_cast<float>(px), static_cast<float>(py)));
    return viewToWorld(cells);
}

// Buttons other than these three map to Undefined. A click with such a button still sends a
// Clicked event.
MouseButton toMouseButton(sf::Mouse::Button button)
{
    switch (button)
    {
    case sf::Mouse::Button::Left:
        return MouseButton::Left;
    case sf::Mouse::Button::Right:
        return MouseButton::Right;
    case sf::Mouse::Button::Middle:
        return MouseButton::Middle;
    default:
        return MouseButton::Undefined;
    }
}
} // namespace

InputManager& InputManager::getInstance()
{
    // Built on the first call and shared by every later caller.
    static InputManager instance;
    return instance;
}

int InputManager::startUp()
{
    sf::RenderWindow* displayWindow = DisplayManager::getInstance().getWindow();
    // On failure window stays null, so processInput and shutDown do nothing.
    if (displayWindow == nullptr)
        return 1;
    window = displayWindow;
    // With repeat off, a held key queues one KeyPressed. The polling loop below reports it as Down
    // on every turn while it stays held.
    window->setKeyRepeatEnabled(false);
    return 0;
}

void InputManager::shutDown()
{
    if (window != nullptr)
        window->setKeyRepeatEnabled(true);
}

void InputManager::processInput()
{
    if (window == nullptr)
        return;

    // Queued window events, in the order they happened
    WindowEvent event;
    while (pollWindowEvent(*window, event))
    {
        switch (event.kind)
        {
        case WindowEventKind::KeyPressed:
        case WindowEventKind::KeyReleased:
        {
            const Key key = toKey(event.key);
            // Queued keys that toKey does not map send no event.
            if (key == Key::Undefined)
                break;
            EventKeyboard keyboard;
            keyboard.setKey(key);
            keyboard.setKeyboardAction(event.kind == WindowEventKind::KeyPressed ? KeyboardAction::Pressed
                                                                                 : KeyboardAction::Released);
            // The event is local, so its address is valid only during this call.
            onEvent(&keyboard);
            break;
        }
        case WindowEventKind::MouseMoved:
        {
            EventMouse mouse;
            mouse.setMouseAction(MouseAction::Moved);
            mouse.setMouseButton(MouseButton::Undefined);
            mouse.setMousePosition(pointerToWorld(event.position.x, event.position.y));
            onEvent(&mouse);
            break;
        }
        case WindowEventKind::MouseButtonPressed:
        {
            EventMouse mouse;
            mouse.setMouseAction(MouseAction::Clicked);
            mouse.setMousePosition(pointerToWorld(event.position.x, event.position.y));
            // The click position comes from the event itself, not from the pointer's current
            // place.
            mouse.setMouseButton(toMouseButton(event.button));
            onEvent(&mouse);
            break;
        }
        default:
            break;
        }
    }

    // Held keys, in the fixed polling order
    for (const SfKey code : POLLED_KEYS)
    {
        // This reads the keyboard's state at this moment, not the queue. A key pressed this turn
        // and still held therefore gets both Pressed and Down in the same turn.
        if (!sf::Keyboard::isKeyPressed(code))
            continue;
        EventKeyboard keyboard;
        // Every key in POLLED_KEYS has a case in toKey, so this is never Undefined.
        keyboard.setKey(toKey(code));
        keyboard.setKeyboardAction(KeyboardAction::Down);
        onEvent(&keyboard);
    }

    // One held-button event: Middle beats Right, Right beats Left
    MouseButton held = MouseButton::Undefined;
    if (sf::Mouse::isButtonPressed(sf::Mouse::Button::Left))
        held = MouseButton::Left;
    if (sf::Mouse::isButtonPressed(sf::Mouse::Button::Right))
        held = MouseButton::Right;
    if (sf::Mouse::isButtonPressed(sf::Mouse::Button::Middle))
        held = MouseButton::Middle;
    // Later checks overwrite earlier ones. For example, with Left and Middle both held, held ends
    // as Middle and only one event is sent.
    if (held != MouseButton::Undefined)
    {
        // The pointer's place in the window at this turn
        const sf::Vector2i pointer = sf::Mouse::getPosition(*window);
        // The position is relative to the window and may fall outside it, for example while a
        // button is dragged past the edge.
        EventMouse mouse;
        mouse.setMouseAction(MouseAction::Pressed);
        mouse.setMouseButton(held);
        mouse.setMousePosition(pointerToWorld(pointer.x, pointer.y));
        onEvent(&mouse);
    }
}

Key InputManager::toKey(sf::Keyboard::Key code)
{
    // This counts on letters being one unbroken run in both enums. For example, SfKey::D is A+3,
    // so it maps to Key::A+3. The digit and function-key ranges below work the same way.
    if (code >= SfKey::A && code <= SfKey::Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (static_cast<int>(code) - static_cast<int>(SfKey::A)));
    if (code >= SfKey::Num1 && code <= SfKey::Num9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (static_cast<int>(code) - static_cast<int>(SfKey::Num1)));
    if (code >= SfKey::F1 && code <= SfKey::F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (static_cast<int>(code) - static_cast<int>(SfKey::F1)));
    switch (code)
    {
    // Num0 lies outside the Num1..Num9 range tested above, so it needs its own case here.
    case SfKey::Num0:
        return Key::Num0;
    case SfKey::Space:
        return Key::Space;
    case SfKey::Enter:
        return Key::Return;
    case SfKey::Escape:
        return Key::Escape;
    case SfKey::Tab:
        return Key::Tab;
    case SfKey::Left:
        return Key::LeftArrow;
    case SfKey::Right:
        return Key::RightArrow;
    case SfKey::Up:
        return Key::UpArrow;
    case SfKey::Down:
        return Key::DownArrow;
    case SfKey::Pause:
        return Key::Pause;
    case SfKey::Hyphen:
        return Key::Minus;
    case SfKey::Add:
        return Key::Plus;
    case KEY_GRAVE:
        return Key::Tilde;
    case SfKey::Period:
        return Key::Period;
    case SfKey::Comma:
        return Key::Comma;
    case SfKey::LControl:
        return Key::LeftControl;
    case SfKey::RControl:
        return Key::RightControl;
    case SfKey::LShift:
        return Key::LeftShift;
    case SfKey::RShift:
        return Key::RightShift;
    default:
        return Key::Undefined;
    }
}
