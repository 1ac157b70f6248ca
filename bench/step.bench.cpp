#include "Boss.h"
#include "DisplayManager.h"
#include "GameDriver.h"
#include "GameSetup.h"
#include "GameStart.h"
#include "InputManager.h"
#include "InputRecordWriter.h"
#include "Player.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "benchSupport.h"
#include "objectTypes.h"
#include "utility.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// Steps timed per scene: short enough that the boss fight is still going at the end
constexpr int TIMED_STEPS = 300;

enum class Scene : int
{
    StartScreen = 0,
    LevelStart,
    BossFight,
};

// The whole-game route up to the boss fight: both buttons pressed, the door open, the boss
// struck with the sword down to its second phase, and the hero back behind the boss room's west
// wall, out of the line of fire, while the boss keeps firing at him. `spells` more spells
// from there take 4 health each (two bring the third phase, with a volley every step).
void playToTheBossFight(GameDriver& driver, int spells)
{
    driver.walk(Key::W, 27);
    driver.walk(Key::A, 20);
    driver.walk(Key::S, 15);
    driver.steps(10);
    driver.walk(Key::D, 9);
    driver.walk(Key::W, 9);
    driver.walk(Key::A, 4);
    driver.walk(Key::S, 8);
    driver.walk(Key::A, 4);
    driver.walk(Key::W, 15);
    driver.walk(Key::D, 20);
    driver.walk(Key::S, 44);
    driver.walk(Key::A, 66);
    driver.walk(Key::D, 1);
    driver.swing(30);
    driver.walk(Key::A, 5);
    driver.walk(Key::W, 6);
    driver.walk(Key::D, 28);
    driver.walk(Key::W, 4);
    driver.walk(Key::A, 12);
    driver.walk(Key::W, 15);
    driver.walk(Key::A, 8);
    driver.walk(Key::D, 1);
    driver.swing(25);
    driver.walk(Key::W, 13);
    driver.walk(Key::S, 27);
    driver.walk(Key::D, 10);
    driver.walk(Key::A, 1);
    driver.swing(20);
    driver.walk(Key::D, 1);
    driver.walk(Key::W, 34);
    driver.walk(Key::D, 10);
    driver.walk(Key::S, 7);
    driver.swing(90);
    driver.walk(Key::W, 7);
    driver.walk(Key::A, 10);
    driver.walk(Key::S, 10);
    for (int spell = 0; spell < spells; ++spell)
    {
        driver.castAt(Vector(83, 13));
        driver.steps(15);
    }
}

// A fresh game in the state of the scene, reached without drawing, as the game's tests play it
bool buildScene(GameDriver& driver, Scene scene, int spells)
{
    startFreshGame();
    if (scene == Scene::StartScreen)
        return true;
    driver.tap(Key::P);
    if (scene == Scene::BossFight)
        playToTheBossFight(driver, spells);
    return firstOfType(PLAYER_TYPE) != nullptr && (scene != Scene::BossFight || firstOfType(BOSS_TYPE) != nullptr);
}

// Arguments: the scene, for the boss fight the spells cast before timing, and whether the input
// is recorded (as --record does: every delivered turn's input written, here both the scripted and
// the window's, so two records a step). Each iteration is one step of the loop: step event and
// scripted input, the window's input, update, drawing, showing.
void wholeStep(benchmark::State& state)
{
    if (!openWindow() || !enterProjectFolder())
    {
        state.SkipWithError("no window: run from a desktop or under Xvfb");
        return;
    }
    InputManager::getInstance().startUp();
    // The resource table names files relative to the project's folder
    if (ResourceManager::getInstance().getSprite("player") == nullptr)
        loadResources();

    const auto scene = static_cast<Scene>(state.range(0));
    GameDriver driver;
    if (!buildScene(driver, scene, static_cast<int>(state.range(1))))
    {
        state.SkipWithError("the scripted game did not reach the scene");
        return;
    }
    WorldManager& world = WorldManager::getInstance();
    DisplayManager& display = DisplayManager::getInstance();
    const bool recording = state.range(2) != 0;
    const std::filesystem::path recordingFile = std::filesystem::temp_directory_path() / "vp-bench-step.vpr";
    InputRecordWriter writer;
    if (recording && writer.open(recordingFile.string()) != 0)
    {
        state.SkipWithError("the recording cannot be written");
        return;
    }
    InputManager::getInstance().setRecorder(recording ? &writer : nullptr);

    double wallTotal = 0;
    double drawCallTotal = 0;
    double objectTotal = 0;
    double shotTotal = 0;
    // The step's thread CPU by phase: the game's step (step event, scripted input, update), the
    // window's input, the world's drawing into the batch, and showing the frame (the batch's draw
    // call included)
    PhaseTimes phases({"game_ms", "input_ms", "draw_ms", "show_ms"});
    for (auto _ : state)
    {
        const IterationTimer timer;
        phases.start();
        driver.step();
        phases.lap(0);
        InputManager::getInstance().processInput();
        phases.lap(1);
        world.draw();
        phases.lap(2);
        display.swapBuffers();
        phases.lap(3);
        timer.finish(state, &wallTotal, &drawCallTotal);
        objectTotal += countOfType("all");
        shotTotal += countOfType(ENEMY_BULLET_TYPE);
    }
    reportFrameCounters(state, wallTotal, drawCallTotal);
    phases.report(state);
    state.counters["objects"] = benchmark::Counter(objectTotal, benchmark::Counter::kAvgIterations);
    state.counters["boss_shots"] = benchmark::Counter(shotTotal, benchmark::Counter::kAvgIterations);
    if (scene == Scene::BossFight)
    {
        const auto* boss = static_cast<const Boss*>(firstOfType(BOSS_TYPE));
        const auto* hero = static_cast<const Player*>(firstOfType(PLAYER_TYPE));
        if (boss == nullptr || hero == nullptr)
            state.SkipWithError("the fight ended while it was timed");
        else
        {
            state.counters["boss_health"] = boss->getHealth();
            state.counters["hero_health"] = hero->getHealth();
        }
    }
    InputManager::getInstance().setRecorder(nullptr);
    if (recording)
    {
        writer.close();
        std::filesystem::remove(recordingFile);
    }
    static const char* const NAMES[] = {"start screen", "level start", "boss fight"};
    state.SetLabel(std::string(NAMES[state.range(0)]) + (recording ? ", recorded" : ""));
    clearWorld();
}
// What recording adds to a step on its own: one step's input written through the writer's buffer
// to a file, for a step without input (0) and a busy one (1: a key pressed, two held, the pointer
// moved and a click, with the button held)
void recordingWrite(benchmark::State& state)
{
    InputRecord input;
    if (state.range(0) != 0)
    {
        input.queueKey(Key::W, KeyboardAction::Pressed);
        input.queueMouse(MouseAction::Moved, MouseButton::Undefined, Vector(41.0833321f, 12.34375f));
        input.queueMouse(MouseAction::Clicked, MouseButton::Right, Vector(41.0833321f, 12.34375f));
        input.heldKeys = {Key::W, Key::D};
        input.heldButtons = {MouseButton::Right};
        input.pointer = Vector(41.0833321f, 12.34375f);
    }
    const std::filesystem::path recordingFile = std::filesystem::temp_directory_path() / "vp-bench-write.vpr";
    InputRecordWriter writer;
    if (writer.open(recordingFile.string()) != 0)
    {
        state.SkipWithError("the recording cannot be written");
        return;
    }
    for (auto _ : state)
        writer.write(input);
    writer.close();
    std::filesystem::remove(recordingFile);
    state.SetLabel(state.range(0) != 0 ? "busy step" : "step without input");
}
} // namespace

BENCHMARK(recordingWrite)->ArgName("busy")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK(wholeStep)
    ->ArgNames({"scene", "spells", "recording"})
    ->Args({static_cast<int>(Scene::StartScreen), 0, 0})
    ->Args({static_cast<int>(Scene::LevelStart), 0, 0})
    ->Args({static_cast<int>(Scene::LevelStart), 0, 1})
    ->Args({static_cast<int>(Scene::BossFight), 0, 0})
    ->Args({static_cast<int>(Scene::BossFight), 2, 0})
    ->Args({static_cast<int>(Scene::BossFight), 2, 1})
    ->Iterations(TIMED_STEPS)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
