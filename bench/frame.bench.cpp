#include "Frame.h"

#include "CellByCellPainter.h"
#include "DisplayManager.h"
#include "GameDriver.h"
#include "GameSetup.h"
#include "GameStart.h"
#include "InputManager.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "benchSupport.h"
#include "displayDefaults.h"
#include "objectTypes.h"

#include <SFML/OpenGL.hpp>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>
#include <string>

namespace
{
// The start screen's picture: 80 x 24 characters, drawn by the world four times per frame
const char* const TITLE_LABEL = "GameStart";
constexpr int WORLD_PASSES = 4;

// The title's first frame, loaded from the project's sprite file; null when it cannot be read
const Sprite* titleSprite()
{
    ResourceManager& resources = ResourceManager::getInstance();
    if (resources.getSprite(TITLE_LABEL) == nullptr && enterProjectFolder())
        resources.loadSprite("sprites/gamestart-spr.txt", TITLE_LABEL);
    const Sprite* sprite = resources.getSprite(TITLE_LABEL);
    return sprite != nullptr && sprite->getFrameCount() > 0 ? sprite : nullptr;
}

// Draws the frame centred on the view `passes` times, cell by cell in the order a frame draws
// itself, through either painter
template <typename Painter> void paintTitle(Painter& painter, const Frame& frame, Color color, int passes)
{
    const std::string text = frame.getText();
    const int width = frame.getWidth();
    const int height = frame.getHeight();
    const Vector centre(40, 12);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // A frame shorter than width x height draws only the characters it has
                const auto index = static_cast<std::size_t>(y * width + x);
                if (index >= text.size())
                    break;
                const Vector cell(centre.getX() + static_cast<float>(x - width / 2),
                                  centre.getY() + static_cast<float>(y - height / 2));
                painter.drawCharacter(cell, text[index], color);
            }
}

// A frame of the title through `painter`, then shown; the painter's own draw calls are counted too
template <typename Painter> void frameOfTitle(benchmark::State& state, Painter& painter)
{
    const Sprite* sprite = titleSprite();
    if (!openWindow() || sprite == nullptr)
    {
        state.SkipWithError("no window or no title picture: run from a desktop or under Xvfb");
        return;
    }
    WorldManager::getInstance().setView(Box(Vector(), WINDOW_HORIZONTAL_CHARS, WINDOW_VERTICAL_CHARS));
    const Frame frame = sprite->getFrame(0);
    const Color color = sprite->getColor();
    const int passes = static_cast<int>(state.range(0));
    DisplayManager& display = DisplayManager::getInstance();

    // One frame first, so the glyphs are in the font's texture before timing starts
    paintTitle(painter, frame, color, passes);
    display.swapBuffers();

    // The frame's thread CPU in three phases: the painter's calls, handing what they left
    // pending to the window (the batch's draw calls), and showing the frame
    double wallTotal = 0;
    double drawCallTotal = 0;
    PhaseTimes phases({"paint_ms", "submit_ms", "show_ms"});
    for (auto _ : state)
    {
        const IterationTimer timer;
        const long long painterCalls = painter.getDrawCalls();
        phases.start();
        paintTitle(painter, frame, color, passes);
        phases.lap(0);
        display.getWindow();
        phases.lap(1);
        display.swapBuffers();
        phases.lap(2);
        timer.finish(state, &wallTotal, &drawCallTotal);
        drawCallTotal += static_cast<double>(painter.getDrawCalls() - painterCalls);
    }
    reportFrameCounters(state, wallTotal, drawCallTotal);
    phases.report(state);
    state.counters["characters"] = frame.getWidth() * frame.getHeight() * passes;
}

// The engine's own drawing: everything collected into one batch and drawn when the frame is shown
class BatchedPainter
{
public:
    int drawCharacter(Vector worldPosition, char ch, Color color)
    {
        return DisplayManager::getInstance().drawCharacter(worldPosition, ch, color);
    }
    long long getDrawCalls() const { return 0; }
};

// Argument: passes over the 80 x 24 picture per frame (the world makes 4)
void titleFrameBatched(benchmark::State& state)
{
    BatchedPainter painter;
    frameOfTitle(state, painter);
    state.SetLabel("batched");
}

void titleFrameCellByCell(benchmark::State& state)
{
    CellByCellPainter painter;
    frameOfTitle(state, painter);
    state.SetLabel("one rectangle and one text per cell");
}
enum class Scene : int
{
    StartScreen = 0,
    LevelStart,
};

// A fresh game on its start screen, or just after P started the level, as the game's tests play it
bool buildScene(Scene scene)
{
    startFreshGame();
    if (scene == Scene::StartScreen)
        return true;
    GameDriver driver;
    driver.tap(Key::P);
    return WorldManager::getInstance().objectsOfType(PLAYER_TYPE).getCount() > 0;
}

// Wall time per frame of each scene without culling, for the ratio the culled frame reports
std::map<int, double>& uncullTimes()
{
    static std::map<int, double> times;
    return times;
}

// Arguments: the scene, and whether the display culls what later cells hide. Each iteration is
// the world's drawing and the frame shown, with the GL work finished before the clock stops, so
// the software rasteriser's threads are counted: the frame's wall time is the benchmark's time.
void worldFrameWall(benchmark::State& state)
{
    if (!openWindow() || !enterProjectFolder())
    {
        state.SkipWithError("no window: run from a desktop or under Xvfb");
        return;
    }
    InputManager::getInstance().startUp();
    if (ResourceManager::getInstance().getSprite("player") == nullptr)
        loadResources();
    const auto scene = static_cast<Scene>(state.range(0));
    const bool culling = state.range(1) != 0;
    if (!buildScene(scene))
    {
        state.SkipWithError("the scripted game did not reach the scene");
        return;
    }
    WorldManager& world = WorldManager::getInstance();
    DisplayManager& display = DisplayManager::getInstance();
    const bool culledBefore = display.getCulling();
    display.setCulling(culling);
    // One frame first, so the glyphs are in the font's texture before timing starts
    world.draw();
    display.swapBuffers();
    glFinish();

    double wallTotal = 0;
    double cpuTotal = 0;
    const long long culledStart = display.getCulledQuads();
    for (auto _ : state)
    {
        const double wallStart = wallSeconds();
        const double cpuStart = threadCpuSeconds();
        world.draw();
        display.swapBuffers();
        glFinish();
        cpuTotal += threadCpuSeconds() - cpuStart;
        const double wall = wallSeconds() - wallStart;
        wallTotal += wall;
        state.SetIterationTime(wall);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["thread_cpu_ms"] = 1000 * cpuTotal / frames;
    state.counters["culled_quads"] = static_cast<double>(display.getCulledQuads() - culledStart) / frames;
    if (!culling)
        uncullTimes()[static_cast<int>(scene)] = wallTotal / frames;
    else if (uncullTimes().count(static_cast<int>(scene)) != 0)
        state.counters["wall_vs_unculled"] = (wallTotal / frames) / uncullTimes()[static_cast<int>(scene)];
    display.setCulling(culledBefore);
    static const char* const NAMES[] = {"start screen", "level start"};
    state.SetLabel(std::string(NAMES[state.range(0)]) + (culling ? ", culled" : ", not culled"));
    clearWorld();
}

// Three pictures of 256 x 256 cells (the largest the sprite reader takes) over the view, each
// drawn in the world's four passes, then the frame shown: what a level with such sprites costs
void hugeFramesFrame(benchmark::State& state)
{
    if (!openWindow())
    {
        state.SkipWithError("no window: run from a desktop or under Xvfb");
        return;
    }
    constexpr int SIDE = 256;
    constexpr int PICTURES = 3;
    const Frame frame(SIDE, SIDE, std::string(static_cast<std::size_t>(SIDE * SIDE), 'W'));
    WorldManager::getInstance().setView(Box(Vector(), WINDOW_HORIZONTAL_CHARS, WINDOW_VERTICAL_CHARS));
    DisplayManager& display = DisplayManager::getInstance();
    const auto drawAll = [&]
    {
        for (int pass = 0; pass < WORLD_PASSES; ++pass)
            for (int picture = 0; picture < PICTURES; ++picture)
                frame.draw(Vector(static_cast<float>(30 + 10 * picture), 12), Color::Green);
    };
    drawAll();
    display.swapBuffers();

    double wallTotal = 0;
    double drawCallTotal = 0;
    const long long charactersBefore = display.getCharactersDrawn();
    for (auto _ : state)
    {
        const IterationTimer timer;
        drawAll();
        display.swapBuffers();
        timer.finish(state, &wallTotal, &drawCallTotal);
    }
    reportFrameCounters(state, wallTotal, drawCallTotal);
    state.counters["characters_drawn"] =
        static_cast<double>(display.getCharactersDrawn() - charactersBefore) / static_cast<double>(state.iterations());
}
} // namespace

BENCHMARK(worldFrameWall)
    ->ArgNames({"scene", "culling"})
    ->Args({static_cast<int>(Scene::StartScreen), 0})
    ->Args({static_cast<int>(Scene::StartScreen), 1})
    ->Args({static_cast<int>(Scene::LevelStart), 0})
    ->Args({static_cast<int>(Scene::LevelStart), 1})
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(titleFrameBatched)
    ->ArgName("passes")
    ->Arg(WORLD_PASSES)
    ->Arg(1)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(titleFrameCellByCell)
    ->ArgName("passes")
    ->Arg(WORLD_PASSES)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(hugeFramesFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
