#pragma once

#include <string>
#include <vector>

// What a program's entry asks of the system it runs on, for a game on the engine.

/// Lets what the program prints reach the terminal it was started from. A Windows program built
/// without a console window attaches to its parent's; elsewhere the terminal is there already.
void attachTerminal();

/// The program's arguments in UTF-8, the first being its name.
std::vector<std::string> programArguments(int argc, char* argv[]);

/// The first stop request (Ctrl-C, a TERM signal, a closed console) sets the game over, so the loop
/// ends after the current step and the shut-down still runs; a second one takes the system's
/// default action at once, for a step that never ends. Creates the GameManager.
void catchStopRequests();

/// Looks at the desktop before the window opens: an empty string when the game's window can open
/// and draw there, or else why not, for a person on one line (without the program's name). A connection to the desktop
/// is held until releaseDesktopCheck(), past the opening of the window.
std::string checkDesktop();
/// Lets the connection held by checkDesktop() go.
void releaseDesktopCheck();
