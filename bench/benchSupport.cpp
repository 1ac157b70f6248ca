/*
 * Shared helpers for the benchmarks: two clocks (this thread's CPU time and a steady wall clock),
 * entering the project folder, opening one window per process, and emptying or restarting the
 * world. IterationTimer reads its starting CPU time, wall time and display draw-call count when it
 * is built, and finish() turns the differences into the benchmark's iteration time and running
 * totals. PhaseTimes needs start() before the first lap(); each lap charges the time since the
 * previous mark to one phase. report() and reportFrameCounters() turn the summed totals into
 * per-iteration counters.
 */
#include "benchSupport.h"

#include "DisplayManager.h"
#include "GameStart.h"
#include "Object.h"
#include "ObjectList.h"
#include "ObjectListIterator.h"
#include "WorldManager.h"
#include "displayDefaults.h"
#include "sourceFolder.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

double threadCpuSeconds()
{
    // The thread's own clock: the same time getrusage(RUSAGE_THREAD) adds up, but read to the
    // nanosecond, where the usage record can lag until the scheduler next books it
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double wallSeconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

bool enterProjectFolder()
{
    return chdir(sourceFolder().c_str()) == 0;
}

bool openWindow()
{
    DisplayManager& display = DisplayManager::getInstance();
    // startUp runs only while no window exists, so later calls in the process reuse it; if the
    // folder cannot be entered nothing is opened and the result is false.
    if (display.getWindow() == nullptr && enterProjectFolder())
        display.startUp();
    return display.getWindow() != nullptr;
}

void clearWorld()
{
    WorldManager& world = WorldManager::getInstance();
    // Destructors may create objects (a game-over screen makes a start screen): repeat until empty
    for (int round = 0; round < 10 && !world.objectsOfType("all").isEmpty(); ++round)
    {
        const ObjectList all = world.objectsOfType("all");
        for (ObjectListIterator it(&all); !it.isDone(); it.next())
            world.markForDelete(it.currentObject());
        world.update();
    }
}

IterationTimer::IterationTimer()
    : cpuStart(threadCpuSeconds()), wallStart(wallSeconds()),
      drawCallsStart(DisplayManager::getInstance().getDrawCalls())
{
}

void IterationTimer::finish(benchmark::State& state, double* wallTotal, double* drawCallTotal) const
{
    // The thread's CPU time becomes the benchmark's reported time, which takes effect only for
    // benchmarks registered with UseManualTime.
    state.SetIterationTime(threadCpuSeconds() - cpuStart);
    *wallTotal += wallSeconds() - wallStart;
    *drawCallTotal += static_cast<double>(DisplayManager::getInstance().getDrawCalls() - drawCallsStart);
}

void reportFrameCounters(benchmark::State& state, double wallTotal, double drawCallTotal)
{
    // kAvgIterations divides the sum by the iteration count: 0.5 s of wall time over 100
    // iterations reports 5 ms.
    state.counters["wall_ms"] = benchmark::Counter(wallTotal * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = benchmark::Counter(drawCallTotal, benchmark::Counter::kAvgIterations);
}

PhaseTimes::PhaseTimes(std::initializer_list<const char*> phaseNames)
{
    // Names past MAX_PHASES are dropped, so count never exceeds 4.
    for (const char* name : phaseNames)
        if (count < MAX_PHASES)
            names[count++] = name;
}

void PhaseTimes::start()
{
    lapStart = threadCpuSeconds();
}

void PhaseTimes::lap(int index)
{
    const double now = threadCpuSeconds();
    // An out-of-range index still restarts the lap, so that stretch of time is dropped rather than
    // charged to any phase.
    if (index >= 0 && index < count)
        totals[index] += now - lapStart;
    lapStart = now;
}

void PhaseTimes::report(benchmark::State& state) const
{
    for (int i = 0; i < count; ++i)
        state.counters[names[i]] = benchmark::Counter(totals[i] * 1e3, benchmark::Counter::kAvgIterations);
}

void startFreshGame()
{
    clearWorld();
    WorldManager& world = WorldManager::getInstance();
    world.startUp();
    world.setViewFollowing(nullptr);
    const Box screen(Vector(), WINDOW_HORIZONTAL_CHARS, WINDOW_VERTICAL_CHARS);
    world.setBoundary(screen);
    world.setView(screen);
    // The fixed seed gives every run the same random sequence.
    std::srand(1);
    new GameStart;
}
