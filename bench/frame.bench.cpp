#include "Frame.h"

#include "CellByCellPainter.h"
#include "DisplayManager.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "benchSupport.h"

#include <benchmark/benchmark.h>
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
    WorldManager::getInstance().setView(Box(Vector(), 80, 24));
    const Frame frame = sprite->getFrame(0);
    const Color color = sprite->getColor();
    const int passes = static_cast<int>(state.range(0));
    DisplayManager& display = DisplayManager::getInstance();

    // One frame first, so the glyphs are in the font's texture before timing starts
    paintTitle(painter, frame, color, passes);
    display.swapBuffers();

    // The frame's thread CPU in three phases: the painter's calls, handing what they left
    // pending to the window (the batch's one draw call), and showing the frame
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
} // namespace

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

BENCHMARK_MAIN();
