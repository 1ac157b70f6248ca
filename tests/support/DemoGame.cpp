#include "DemoGame.h"

#include "GameDriver.h"
#include "Object.h"
#include "Sprite.h"

#include <string>

namespace
{
bool showsWonScreen()
{
    const Object* screen = firstOfType("GameOver");
    return screen != nullptr && screen->getAnimation().getSprite() != nullptr &&
           screen->getAnimation().getSprite()->getLabel() == "GameWon";
}

// The winning route of the whole-game tests, from the start screen up to the boss's upper left
// corner, dealing with the enemies on the way
void walkToTheBoss(GameDriver& driver)
{
    driver.tap(Key::P);
    driver.walk(Key::W, 27);
    driver.walk(Key::A, 20);
    driver.walk(Key::S, 15);
    driver.steps(10); // the lower patrol passes the room's west opening
    driver.walk(Key::D, 9);
    driver.walk(Key::W, 9); // into the first button
    driver.walk(Key::A, 4);
    driver.walk(Key::S, 8);
    driver.walk(Key::A, 4);
    driver.walk(Key::W, 15);
    driver.walk(Key::D, 20);
    driver.walk(Key::S, 44);
    driver.walk(Key::A, 66); // over a spell power-up and the heal
    driver.walk(Key::D, 1);
    driver.swing(30); // the gnats trailing behind
    driver.walk(Key::A, 5);
    driver.walk(Key::W, 6);
    driver.walk(Key::D, 28);
    driver.walk(Key::W, 4);
    driver.walk(Key::A, 12);
    driver.walk(Key::W, 15);
    driver.walk(Key::A, 8); // the spell power-up of the left room
    driver.walk(Key::D, 1);
    driver.swing(25);
    driver.walk(Key::W, 13); // into the second button: the door opens on the boss
    driver.walk(Key::S, 27);
    driver.walk(Key::D, 10);
    driver.walk(Key::A, 1);
    driver.swing(20); // the last gnat
    driver.walk(Key::D, 1);
    driver.walk(Key::W, 34);
    driver.walk(Key::D, 10);
    driver.walk(Key::S, 7);
}
} // namespace

bool playDemoGame(GameDriver& driver)
{
    // The title, the instructions and the title again
    driver.steps(30);
    driver.tap(Key::I);
    driver.steps(75);
    driver.tap(Key::B);
    driver.steps(15);

    // Sword strokes at the boss, then spells from behind the west wall of its room
    walkToTheBoss(driver);
    driver.swing(90);
    driver.walk(Key::W, 7);
    driver.walk(Key::A, 10);
    driver.walk(Key::S, 10);
    for (int spell = 0; spell < 9; ++spell)
    {
        driver.castAt(Vector(83, 13));
        driver.steps(15);
    }

    // The won screen shows for its length, then the start screen comes back
    bool won = false;
    for (int step = 0; step < 400 && countOfType("GameStart") == 0; ++step)
    {
        won = won || showsWonScreen();
        driver.step();
    }
    driver.steps(30);
    return won && countOfType("GameStart") == 1 && countOfType("all") == 1;
}
