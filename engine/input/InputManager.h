#pragma once

#include "EventKeyboard.h"
#include "InputRecord.h"
#include "KeyboardSnapshot.h"
#include "Manager.h"

#include <SFML/Graphics.hpp>
#include <array>

class InputRecordWriter;
class InputSource;

/// Turns the window's queued events and the held keys and buttons into events for every object.
class InputManager : public Manager
{
public:
    /// The one input manager.
    static InputManager& getInstance();

    /// Takes the display's window and turns key repeat off. 0, or 1 when the display has no window.
    int startUp() override;
    /// Turns key repeat back on.
    void shutDown() override;
    /// Broadcasts this turn's input: gathered from the window, or from the source set, then delivered.
    void processInput();
    /// Sends a turn's input to every object in the fixed order: the queued events as they happened,
    /// a Down event per held key in polling order, then one Pressed event for the held buttons
    /// (Middle over Right over Left) at the pointer. While the world is paused they go to the
    /// pause's keeper alone.
    void deliver(const InputRecord& input);
    /// Takes each turn's input from `scripted` instead of the window; null goes back to the window.
    void setSource(InputSource* scripted) { source = scripted; }
    /// Also writes each turn's input, as it is delivered, to `writer`; null stops that.
    void setRecorder(InputRecordWriter* writer) { recorder = writer; }
    /// The window's queued events (the loss of the focus as a press of Pause) and, while it has
    /// the focus, its held keys and buttons; nothing
    /// without a window. Sources that pass some live input on (a replay) read the window with it.
    InputRecord gatherFromWindow();
    /// A key that switches the display between its window and the whole screen as it is pressed
    /// in the window; Undefined (at start) for none. Its events still reach the objects.
    void setFullScreenKey(Key key) { fullScreenKey = key; }
    /// Whether the desktop has asked the window to close since start-up.
    bool isCloseRequested() const { return closeRequested; }
    /// The engine key for an SFML key code; Undefined for keys the engine does not map.
    static Key toKey(sf::Keyboard::Key code);

private:
    InputManager() = default;

    sf::RenderWindow* window = nullptr;
    InputSource* source = nullptr;
    InputRecordWriter* recorder = nullptr;
    KeyboardSnapshot heldKeys;
    // Keys whose press this window saw and whose release it has not: a release of any other key
    // belongs to a press in another window (two games open, one closing under a held key)
    std::array<bool, sf::Keyboard::KeyCount> pressedHere{};
    bool closeRequested = false;
    Key fullScreenKey = Key::Undefined;
    // Whether the window has been made again by a switch to or from full screen
    bool screenSwitched = false;
};
