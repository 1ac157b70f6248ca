#include "Boss.h"
#include "BossRoute.h"
#include "GameDriver.h"
#include "GameSetup.h"
#include "GameStart.h"
#include "InputManager.h"
#include "Player.h"
#include "ResourceManager.h"
#include "benchSupport.h"
#include "objectTypes.h"
#include "utility.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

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

// Arguments: the scene, and for the boss fight the spells cast before timing. Each iteration is
// the engine's own step of the loop, `GameManager::step()`, with the scripted player as its input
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
    static const char* const NAMES[] = {"start screen", "level start", "boss fight"};
    state.SetLabel(NAMES[state.range(0)]);
    clearWorld();
}
} // namespace

BENCHMARK(wholeStep)
    ->ArgNames({"scene", "spells"})
    ->Args({static_cast<int>(Scene::StartScreen), 0})
    ->Args({static_cast<int>(Scene::LevelStart), 0})
    ->Args({static_cast<int>(Scene::BossFight), 0})
    ->Args({static_cast<int>(Scene::BossFight), 2})
    ->Iterations(TIMED_STEPS)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
