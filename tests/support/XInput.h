#pragma once

#include <SFML/Window.hpp>
#include <vector>

struct _XDisplay;

/// Real keyboard and mouse input, sent through the X server's test extension as if a person
/// typed and clicked. Whatever it still holds is released when it goes away: held keys and
/// buttons belong to the whole server and would leak into the next test.
class XInput
{
public:
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    /// True when the server answered and offers the test extension.
    bool isReady() const;
    /// Gives the window the keyboard focus, once it is on screen.
    void focus(const sf::Window& window);
    /// Shows a small window of another client in the screen's top-left corner (once), puts the
    /// pointer on it and gives it the keyboard focus, as a person switching to another program.
    void focusOtherWindow();
    /// Presses or releases the key with this X key symbol (XK_w, XK_F1, ...).
    void pressKey(unsigned long keySymbol);
    void releaseKey(unsigned long keySymbol);
    /// Presses or releases mouse button 1 (left), 2 (middle) or 3 (right).
    void pressButton(unsigned int button);
    void releaseButton(unsigned int button);
    /// Moves the pointer to a pixel of the window.
    void moveTo(const sf::Window& window, int x, int y);
    /// Releases every key and button this object still holds.
    void releaseAll();

private:
    unsigned int keyCode(unsigned long keySymbol);
    /// Waits (a bounded while) until the window is on screen: focus is refused before that.
    void waitUntilViewable(unsigned long window);
    /// Waits until the server has handled what was sent and the window can read the result.
    void settle();

    _XDisplay* display = nullptr;
    bool hasTestExtension = false;
    unsigned long otherWindow = 0;
    std::vector<unsigned int> heldKeys;
    std::vector<unsigned int> heldButtons;
};
