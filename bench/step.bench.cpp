#include "Boss.h"
#include "BossRoute.h"
#include "GameDriver.h"
#include "GameSetup.h"
#include "GameStart.h"
#include "InputManager.h"
#include "InputRecordWriter.h"
#include "Player.h"
#include "ResourceManager.h"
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

// The whole game's winning route up to the boss fight: both buttons pressed, the door open, the
// boss struck with the sword down to its second phase, and the hero back behind the boss room's
// west wall, out of the line of fire, while the boss keeps firing at him. `spells` more of the
// route's spells from there take 4 health each (two bring the third phase, with a volley every
// step).
void playToTheBossFight(GameDriver& driver, int spells)
{
    std::size_t next = playRouteTo(driver, RouteMark::OutOfTheLineOfFire);
    for (int spell = 0; spell < spells && next < bossRoute().size(); ++spell, ++next)
        playMove(driver, bossRoute()[next]);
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
// is recorded (as --record does: every delivered turn's input written). Each iteration is the
// engine's own step of the loop, `GameManager::step()`, with the scripted player as its input
// source: the step event, input, update, drawing and showing the frame.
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
    const bool recording = state.range(2) != 0;
    const std::filesystem::path recordingFile = std::filesystem::temp_directory_path() / "vp-bench-step.vpr";
    InputRecordWriter writer;
    // The writer never writes over a file: one left by a run that was stopped goes first
    std::filesystem::remove(recordingFile);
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
    for (auto _ : state)
    {
        const IterationTimer timer;
        driver.drawnStep();
        timer.finish(state, &wallTotal, &drawCallTotal);
        objectTotal += countOfType("all");
        shotTotal += countOfType(ENEMY_BULLET_TYPE);
    }
    reportFrameCounters(state, wallTotal, drawCallTotal);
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
// What recording adds to a step on its own: one step's input written to a file, for a step
// without input (0) and a busy one (1: a key pressed, two held, the pointer moved and a click, with
// the button held)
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
    std::filesystem::remove(recordingFile);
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
