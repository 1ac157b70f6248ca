#pragma once

#include <benchmark/benchmark.h>
#include <initializer_list>

/// CPU seconds this thread has used: the loop's own cost, without the rasteriser's worker threads.
double threadCpuSeconds();
/// Seconds on a steady clock, for wall-time counters.
double wallSeconds();

/// Makes the project's folder the working folder, where the game finds its font, sprites and sounds.
/// False when it cannot be entered.
bool enterProjectFolder();
/// Enters the project folder and opens the window once per process; false when no window opened.
bool openWindow();
/// Deletes every object in the world as the game does, so the next benchmark starts from nothing.
void clearWorld();
/// An empty one-screen world holding a new game's start screen, with the random sequence the
/// scripted routes of the game's tests expect (the game never seeds it).
void startFreshGame();

/// Times one iteration: thread CPU as the benchmark's time, wall time and draw calls as sums.
class IterationTimer
{
public:
    IterationTimer();
    /// Reports the iteration's thread CPU time and adds its wall time and draw calls to the totals.
    void finish(benchmark::State& state, double* wallTotal, double* drawCallTotal) const;

private:
    double cpuStart;
    double wallStart;
    long long drawCallsStart;
};

/// Splits each iteration's thread CPU time into named phases, summed over the iterations.
class PhaseTimes
{
public:
    static constexpr int MAX_PHASES = 4;

    /// The phases' counter names, in the order they run in an iteration (at most MAX_PHASES).
    explicit PhaseTimes(std::initializer_list<const char*> phaseNames);
    /// Starts an iteration's first phase now.
    void start();
    /// Ends phase `index` now; the next phase starts at once.
    void lap(int index);
    /// Adds each phase's average milliseconds per iteration as a counter.
    void report(benchmark::State& state) const;

private:
    const char* names[MAX_PHASES] = {};
    double totals[MAX_PHASES] = {};
    int count = 0;
    double lapStart = 0;
};

/// Adds the per-frame averages of the totals as counters: wall milliseconds and draw calls.
void reportFrameCounters(benchmark::State& state, double wallTotal, double drawCallTotal);
