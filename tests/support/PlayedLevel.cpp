/*
 * Drives a short scripted level through a GameDriver and records whether the sword, the spell and
 * the door's spawning reacted; expectTheGameReacted checks those records. The step lambda runs the
 * driver's step, then the caller's hook, then reads the world's counts, so the hook sees each step
 * before the checks do.
 */
#include "PlayedLevel.h"

#include "EventKeyboard.h"
#include "EventMouse.h"
#include "GameDriver.h"
#include "Player.h"
#include "resourceTable.h"

#include <gtest/gtest.h>

std::vector<const char*> soundLabels()
{
    std::vector<const char*> labels;
    for (const ResourceRow& row : RESOURCE_TABLE)
        if (row.kind == ResourceKind::Sound)
            labels.push_back(row.label);
    return labels;
}

Played playALevel(GameDriver& driver, const std::function<void()>& afterStep)
{
    Played seen;
    int enemies = 0;
    // A gnat counts only when the enemy count rises from a non-zero count, e.g. from 1 to 2; a
    // rise from 0 to 1 is not counted.
    const auto step = [&]
    {
        driver.step();
        afterStep();
        seen.swung = seen.swung || countOfType("PlayerMelee") > 0;
        const int now = countOfType("Enemy");
        seen.gnatSpawned = seen.gnatSpawned || (enemies > 0 && now > enemies);
        enemies = now;
    };

    // P is pressed and released before the same step, so the start screen sees both in one step.
    driver.press(Key::P);
    driver.release(Key::P);
    step();
    driver.press(Key::A);
    for (int i = 0; i < 5; ++i)
        step();
    driver.release(Key::A);
    driver.click(MouseButton::Left);
    step();
    driver.letGo(MouseButton::Left);
    // The spell waits out the stroke's cooldown
    for (int i = 0; i < 20; ++i)
        step();
    driver.moveMouse(Vector(10, 12));
    driver.click(MouseButton::Right);
    step();
    driver.letGo(MouseButton::Right);
    // The spells are read once, right after the cast; -1 stays when no hero is in the world.
    const auto* hero = static_cast<const Player*>(firstOfType("Player"));
    seen.spellsLeft = hero != nullptr ? hero->getSpells() : -1;
    // The door spawns its first gnat with its 101st step
    for (int i = 0; i < 100; ++i)
        step();
    return seen;
}

Played playALevel(GameDriver& driver)
{
    return playALevel(driver, [] {});
}

void expectTheGameReacted(const Played& seen)
{
    EXPECT_TRUE(seen.swung) << "the sword stroke came out";
    EXPECT_EQ(seen.spellsLeft, 4) << "the spell was cast";
    EXPECT_TRUE(seen.gnatSpawned) << "the door spawned a gnat";
}
