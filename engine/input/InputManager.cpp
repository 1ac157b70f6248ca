#include "InputManager.h"

#include "DisplayManager.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "InputRecordWriter.h"
#include "InputSource.h"
#include "Object.h"
#include "WorldManager.h"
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

// Every object has the event; while the world is paused, only the object that ends the pause
void send(const Event* event)
{
    WorldManager& world = WorldManager::getInstance();
    Object* keeper = world.getPauseKeeper();
    if (keeper != nullptr)
        keeper->eventHandler(event);
    else
        world.onEvent(event);
}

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
    static InputManager instance;
    return instance;
}

int InputManager::startUp()
{
    sf::RenderWindow* displayWindow = DisplayManager::getInstance().getWindow();
    if (displayWindow == nullptr)
        return 1;
    window = displayWindow;
    window->setKeyRepeatEnabled(false);
    pressedHere.fill(false);
    closeRequested = false;
    heldKeys.open();
    return 0;
}

void InputManager::shutDown()
{
    heldKeys.close();
    if (window != nullptr)
        window->setKeyRepeatEnabled(true);
}

void InputManager::processInput()
{
    // Every turn is recorded, one without input too, so that a replay keeps step with the game
    InputRecord input = source != nullptr ? source->gather() : gatherFromWindow();
    if (recorder != nullptr)
        recorder->write(input);
    deliver(input);
}

InputRecord InputManager::gatherFromWindow()
{
    InputRecord input;
    if (window == nullptr)
        return input;
    DisplayManager& display = DisplayManager::getInstance();
    // Pixels of the window are pixels of the picture it shows, which may be larger and on bars
    const auto toCells = [&display](int px, int py) { return display.pixelsToCells(display.windowToPicture(px, py)); };
    bool switchScreen = false;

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
            const bool pressed = event.kind == WindowEventKind::KeyPressed;
            const int code = static_cast<int>(event.key);
            const bool known = code >= 0 && code < static_cast<int>(pressedHere.size());
            // A release counts only after a press in this window
            const bool counts = pressed || (known && pressedHere[static_cast<std::size_t>(code)]);
            if (known)
                pressedHere[static_cast<std::size_t>(code)] = pressed;
            if (key != Key::Undefined && counts)
                input.queueKey(key, pressed ? KeyboardAction::Pressed : KeyboardAction::Released);
            if (pressed && key != Key::Undefined && key == fullScreenKey)
                switchScreen = !switchScreen;
            break;
        }
        case WindowEventKind::Closed:
            closeRequested = true;
            break;
        case WindowEventKind::MouseMoved:
            input.queueMouse(MouseAction::Moved, MouseButton::Undefined, toCells(event.position.x, event.position.y));
            break;
        case WindowEventKind::MouseButtonPressed:
            input.queueMouse(MouseAction::Clicked, toMouseButton(event.button),
                             toCells(event.position.x, event.position.y));
            break;
        case WindowEventKind::LostFocus:
            // Reads as the Pause key, so a game can stop when its player turns away; as a key it
            // is recorded and replayed like any other. A window made again by the switch to or
            // from full screen sees the focus pass about as it is given to it: there, only a loss
            // that lasts until it is read counts.
            if (!screenSwitched || !window->hasFocus())
                input.queueKey(Key::Pause, KeyboardAction::Pressed);
            break;
        default:
            break;
        }
    }

    // Once the queue is read: the switch makes the window again, and its queue with it. The new
    // window repeats held keys again until told not to.
    if (switchScreen)
    {
        display.toggleFullScreen();
        window->setKeyRepeatEnabled(false);
        screenSwitched = true;
    }

    // The held keys and buttons are those of the whole keyboard and mouse: they count only while
    // this window has the focus, so what is typed into other windows does not drive the game
    if (!window->hasFocus())
        return input;

    heldKeys.take();
    for (const SfKey code : POLLED_KEYS)
        if (heldKeys.isHeld(code))
            input.heldKeys.push_back(toKey(code));
    for (const sf::Mouse::Button button :
         {sf::Mouse::Button::Left, sf::Mouse::Button::Right, sf::Mouse::Button::Middle})
        if (sf::Mouse::isButtonPressed(button))
            input.heldButtons.push_back(toMouseButton(button));
    if (!input.heldButtons.empty())
    {
        const sf::Vector2i pointer = sf::Mouse::getPosition(*window);
        input.pointer = toCells(pointer.x, pointer.y);
    }
    return input;
}

void InputManager::deliver(const InputRecord& input)
{
    // Queued events first, in the order they happened
    for (const InputRecord::Queued& queued : input.queued)
    {
        if (queued.isKey)
        {
            EventKeyboard keyboard;
            keyboard.setKey(queued.key);
            keyboard.setKeyboardAction(queued.keyboardAction);
            send(&keyboard);
            continue;
        }
        EventMouse mouse;
        mouse.setMouseAction(queued.mouseAction);
        mouse.setMouseButton(queued.mouseButton);
        mouse.setMousePosition(viewToWorld(queued.onScreen));
        send(&mouse);
    }

    // Held keys, in the fixed polling order
    for (const SfKey code : POLLED_KEYS)
    {
        const Key key = toKey(code);
        if (!input.isHeld(key))
            continue;
        EventKeyboard keyboard;
        keyboard.setKey(key);
        keyboard.setKeyboardAction(KeyboardAction::Down);
        send(&keyboard);
    }

    // One held-button event: Middle beats Right, Right beats Left
    MouseButton held = MouseButton::Undefined;
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
        if (input.isHeld(button))
            held = button;
    if (held != MouseButton::Undefined)
    {
        EventMouse mouse;
        mouse.setMouseAction(MouseAction::Pressed);
        mouse.setMouseButton(held);
        mouse.setMousePosition(viewToWorld(input.pointer));
        send(&mouse);
    }
}

Key InputManager::toKey(sf::Keyboard::Key code)
{
    if (code >= SfKey::A && code <= SfKey::Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (static_cast<int>(code) - static_cast<int>(SfKey::A)));
    if (code >= SfKey::Num1 && code <= SfKey::Num9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (static_cast<int>(code) - static_cast<int>(SfKey::Num1)));
    if (code >= SfKey::F1 && code <= SfKey::F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (static_cast<int>(code) - static_cast<int>(SfKey::F1)));
    switch (code)
    {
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
