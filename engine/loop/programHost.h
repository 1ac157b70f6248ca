#pragma once

#include <string>
#include <vector>

/// \file
/// What a program's entry asks of the system it runs on, for a game on the engine.

/// Lets what the program prints reach the terminal it was started from. A Windows program built
/// without a console window attaches to its parent's; elsewhere the terminal is there already.
void attachTerminal();

/// The program's arguments in UTF-8, the first being its name.
std::vector<std::string> programArguments(int argc, char* argv[]);

/// The first stop request (Ctrl-C, a TERM, HUP or QUIT signal, a closed console) sets the game
/// over, so the loop ends after the current step and the shut-down still runs. Another one right
/// after it is the same request; a later one, for a step that never ends, calls inHaste (when not
/// null; it must be safe in a signal handler) and takes the system's default action at once. A
/// reader of standard output that went away ends nothing. Creates the GameManager.
void catchStopRequests(void (*inHaste)());

/// Looks at the desktop before the window opens: an empty string when the game's window can open
/// and draw there, or else why not, for a person on one line (without the program's name). A
/// connection to the desktop is held until releaseDesktopCheck(), past the opening of the window.
std::string checkDesktop();
/// Lets the connection held by checkDesktop() go.
void releaseDesktopCheck();

/// Where the desktop goes away under the running game (the connection to the display lost, a
/// request of the window refused), the window library would end the program at once: endNow is
/// called instead, with why in a few words, and must end the program itself.
void onDesktopLost(void (*endNow)(const char* what));
