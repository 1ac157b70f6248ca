#pragma once

#include "Clock.h"
#include "Manager.h"

#include <atomic>
#include <cstdint>

/// Starts the engine's managers in order, runs the fixed-rate game loop and shuts them down.
class GameManager : public Manager
{
public:
    /// Milliseconds each loop iteration aims at.
    static constexpr int FRAME_TIME_MS = 30;

    /// The one game manager.
    static GameManager& getInstance();

    /// Starts the log, display, input and world, and sizes the world and view to one screen. Always 0.
    int startUp() override;
    /// Shuts down the log first, then input, display and world.
    void shutDown() override;
    /// Runs steps, waiting out the rest of each frame, until game over is set.
    void run();
    /// One iteration of the loop without the wait: stepWorld, then draw and show the frame.
    void step();
    /// The windowless part of an iteration: log "In loop", the step event, input, update; while the
    /// world is paused only the log line and the input (which then counts no step). Headless
    /// runs (tests, benchmarks, a bot or a replay) go through this, with input from a source.
    void stepWorld();

    /// Safe to call from a signal handler: the loop ends after the current step.
    void setGameOver(bool over) { gameOver = over; }
    /// True once the loop is to end.
    bool getGameOver() const { return gameOver; }
    /// Steps run since start-up, paused ones not counted.
    int getStepCount() const { return stepCount; }
    /// Milliseconds to wait after an iteration that took `elapsed` microseconds (-1 counts as 0).
    static int frameWait(std::int64_t elapsed);

private:
    GameManager() = default;

    // Atomic so that a stop signal can set it
    std::atomic<bool> gameOver = false;
    int stepCount = 0;
    Clock clock;
};
