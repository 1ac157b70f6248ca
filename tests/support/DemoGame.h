#pragma once

class GameDriver;

/// The game as the program starts it, with its data already loaded: a one-screen world holding a
/// new start screen, and the random sequence of a program that never seeds it.
void startGameAsTheProgramDoes();

/// The shipped demo's game, played by the scripted player from a start screen: a look at the
/// title and the instructions, then the whole winning route (both buttons, the door, the boss
/// beaten with sword and spells), the won screen until the start screen is back, and a moment of
/// it. True when the won screen showed and the start screen came back after it.
bool playDemoGame(GameDriver& driver);
