#pragma once

#include "EventKeyboard.h"
#include "Manager.h"

#include <SFML/Graphics.hpp>

/// Turns the window's queued events and the held keys and buttons into events for every object.
class InputManager : public Manager
{
public:
    static InputManager& getInstance();

    /// Takes the display's window and turns key repeat off. 0, or 1 when the display has no window.
    int startUp() override;
    /// Turns key repeat back on.
    void shutDown() override;
    /// Broadcasts this turn's input: queued events first, then held keys in a fixed order, then held buttons.
    void processInput();
    /// The engine key for an SFML key code; Undefined for keys the engine does not map.
    static Key toKey(sf::Keyboard::Key code);

private:
    InputManager() = default;

    sf::RenderWindow* window = nullptr;
};
