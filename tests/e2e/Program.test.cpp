// End-to-end tests of the real program: started as a person starts it, in a real window of the X
// server, driven by real key presses, judged by screenshots, its log, its audio output and its exit status.
#include "Desktop.h"
#include "InputRecordReader.h"
#include "ProgramRun.h"
#include "ReadmeShots.h"
#include "TextLines.h"
#include "XServer.h"
#include "sfmlCompat.h"
#include "sourceFolder.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string TITLE = "Vesperine";
constexpr std::uint32_t GREEN = 0x00ff00;
constexpr std::uint32_t YELLOW = 0xffff00;
constexpr auto KEY_HOLD = 100ms;
// Bounds of every wait: far beyond what a healthy program needs, so only a hang reaches them. A
// stop request during the start-up is answered once the loop runs, which a loaded machine's
// start-up can hold back several seconds.
constexpr auto WINDOW_TIMEOUT = 15s;
constexpr auto EXIT_TIMEOUT = 20s;
constexpr auto SCREEN_TIMEOUT = 5s;
// A character cell of the 80 × 24 view is 12 × 32 pixels; the view is centred on the hero's row
constexpr int VIEW_COLUMNS = 80;
constexpr int CELL_WIDTH = 12;
constexpr int CELL_HEIGHT = 32;
constexpr int HERO_VIEW_ROW = 12;
// The game-over pictures, 59 by 11 cells, stand in the middle of the view
constexpr int WON_LEFT_COLUMN = 40 - 59 / 2;
constexpr int WON_TOP_ROW = 12 - 11 / 2;
// Pixels of the 1024 × 768 window: a change of this many is a different screen, not a flicker
constexpr int SCREEN_CHANGE = 20000;
constexpr int FLICKER = 2000;

int countLines(const std::vector<std::string>& lines, const std::string& wanted)
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), wanted));
}

// The loudest sample and the root mean square of a wave file's samples, from 0 to 1
struct Loudness
{
    double peak = 0.0;
    double rms = 0.0;
    std::size_t samples = 0;
};

template <typename T> T readLittle(const std::string& bytes, std::size_t at)
{
    T value{};
    if (at + sizeof(T) <= bytes.size())
        std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

// Reads 16-bit integer or 32-bit float samples, plain or in the extensible format
Loudness loudnessOf(const std::string& wave)
{
    Loudness result;
    if (wave.size() < 12 || wave.compare(0, 4, "RIFF") != 0 || wave.compare(8, 4, "WAVE") != 0)
        return result;
    std::uint16_t format = 0;
    std::uint16_t bits = 0;
    std::size_t at = 12;
    while (at + 8 <= wave.size())
    {
        const std::string id = wave.substr(at, 4);
        const std::size_t size = readLittle<std::uint32_t>(wave, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ")
        {
            format = readLittle<std::uint16_t>(wave, body);
            bits = readLittle<std::uint16_t>(wave, body + 14);
            if (format == 0xFFFE)
                format = readLittle<std::uint16_t>(wave, body + 24);
        }
        else if (id == "data")
        {
            // A writer stopped early leaves the size unset: take what the file holds
            const std::size_t end = size == 0 ? wave.size() : std::min(wave.size(), body + size);
            const std::size_t width = bits / 8U;
            double sumOfSquares = 0.0;
            for (std::size_t i = body; width > 0 && i + width <= end; i += width)
            {
                double sample = 0.0;
                if (format == 3 && bits == 32)
                    sample = static_cast<double>(readLittle<float>(wave, i));
                else if (format == 1 && bits == 16)
                    sample = readLittle<std::int16_t>(wave, i) / 32768.0;
                else
                    return result;
                result.peak = std::max(result.peak, sample < 0 ? -sample : sample);
                sumOfSquares += sample * sample;
                ++result.samples;
            }
            if (result.samples > 0)
                result.rms = std::sqrt(sumOfSquares / static_cast<double>(result.samples));
            return result;
        }
        at = body + size + (size & 1U);
    }
    return result;
}

// The mean x of the white ink of the area that one picture has and the other lacks; -1 when there
// is none. The hero is drawn in white with grey edges, the enemies and the aim marker in red.
double meanXOfWhiteOnlyIn(const Screenshot& shot, const Screenshot& other, int left, int top, int height)
{
    const auto white = [](std::uint32_t rgb)
    { return rgb != 0 && (rgb >> 16) == (rgb & 0xffU) && ((rgb >> 8) & 0xffU) == (rgb & 0xffU); };
    double sumOfX = 0.0;
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(top + height, shot.height); ++y)
        for (int x = std::max(left, 0); x < shot.width; ++x)
        {
            const std::size_t at = static_cast<std::size_t>(y * shot.width + x);
            if (white(shot.pixels[at]) && other.pixels.size() == shot.pixels.size() && !white(other.pixels[at]))
            {
                sumOfX += x;
                ++count;
            }
        }
    return count == 0 ? -1.0 : sumOfX / count;
}

// Keeps the picture for the README's screenshots when they are being made (scripts/screenshots.sh)
void keep(const Screenshot& shot, const std::string& name)
{
    std::vector<std::uint8_t> rgba;
    rgba.reserve(shot.pixels.size() * 4);
    for (const std::uint32_t rgb : shot.pixels)
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                 static_cast<std::uint8_t>(rgb), 255});
    const sf::Image picture =
        makeImage(static_cast<unsigned>(shot.width), static_cast<unsigned>(shot.height), rgba.data());
    EXPECT_TRUE(keepForReadme(picture, name)) << name;
}

class ProgramWindow : public ::testing::Test
{
protected:
    void TearDown() override { desktop.releaseAll(); }

    // Starts the program with the arguments, waits for its window and its first drawn frame, and
    // gives it the keyboard
    void launch(std::vector<std::string> arguments = {})
    {
        ASSERT_TRUE(desktop.connected()) << "no X server";
        const std::vector<unsigned long> before = desktop.windowsTitled(TITLE);
        window = 0;
        run.setArguments(std::move(arguments));
        ASSERT_TRUE(run.start());
        // Watch for the window and for an early end together, so a failing start is seen at once
        const Clock::time_point shown = Clock::now() + WINDOW_TIMEOUT;
        while (window == 0 && Clock::now() < shown)
        {
            window = desktop.waitForWindow(TITLE, before, 100ms);
            const int status = window == 0 ? run.waitForExit(0ms) : -1;
            ASSERT_EQ(status, -1) << "ended before showing a window; stderr: " << run.read("stderr.txt");
        }
        ASSERT_NE(window, 0UL) << "no window titled " << TITLE;
        ASSERT_TRUE(desktop.focus(window, WINDOW_TIMEOUT));
        const Clock::time_point drawn = Clock::now() + WINDOW_TIMEOUT;
        while (litPixels(desktop.capture(window)) == 0 && Clock::now() < drawn)
            std::this_thread::sleep_for(10ms);
        firstFrame = Clock::now();
        ASSERT_GT(litPixels(desktop.capture(window)), 0) << "the window stays black, or lies partly off the screen";
    }

    // The window a few steps of the loop later, once the last key has been handled and drawn
    Screenshot shotAfterSteps()
    {
        std::this_thread::sleep_for(200ms);
        return desktop.capture(window);
    }

    // The window once it shows another screen than before and has settled on it (two pictures in
    // a row alike, so a capture taken while a frame was being shown does not count), polled within
    // a bound (a loaded machine may run the loop slowly); the last picture taken when it never does
    Screenshot shotOnceChangedFrom(const Screenshot& before)
    {
        return shotOnce([&](const Screenshot& shot) { return pixelsDiffering(shot, before) > SCREEN_CHANGE; });
    }

    template <typename Wanted> Screenshot shotOnce(Wanted wanted)
    {
        const Clock::time_point deadline = Clock::now() + SCREEN_TIMEOUT;
        Screenshot previous = desktop.capture(window);
        Screenshot shot = previous;
        while (Clock::now() < deadline)
        {
            if (wanted(shot) && pixelsDiffering(shot, previous) < FLICKER)
                break;
            std::this_thread::sleep_for(50ms);
            previous = shot;
            shot = desktop.capture(window);
        }
        return shot;
    }

    // Holds Q, then gives the program a bounded time to end; its exit status, -1 while it runs
    int quitWithQ(std::chrono::milliseconds hold = KEY_HOLD)
    {
        quitPressed = Clock::now();
        desktop.holdKey("q", hold);
        return run.waitForExit(EXIT_TIMEOUT);
    }

    // Loop steps per second from a moment until the quit key went down (so the shut-down is left
    // out), recorded with the test's results and printed
    double reportPace(const std::string& property, int steps, Clock::time_point from)
    {
        const double seconds = std::chrono::duration<double>(quitPressed - from).count();
        const double stepsPerSecond = seconds > 0.0 ? steps / seconds : 0.0;
        RecordProperty(property, std::to_string(stepsPerSecond));
        std::printf("%s: %d steps in %.2f s, %.1f steps per second\n", property.c_str(), steps, seconds,
                    stepsPerSecond);
        return stepsPerSecond;
    }

    Desktop desktop;
    ProgramRun run;
    unsigned long window = 0;
    Clock::time_point firstFrame;
    Clock::time_point quitPressed;
};
} // namespace

// Where no window manager places it, the window stands whole in the middle of its screen
TEST_F(ProgramWindow, TheWindowOpensInTheMiddleOfTheScreen)
{
    launch();
    const Desktop::Placement where = desktop.placement(window);
    EXPECT_EQ(where.width, 1024);
    EXPECT_EQ(where.height, 768);
    ASSERT_GT(where.screenWidth, 1024);
    ASSERT_GT(where.screenHeight, 768);
    EXPECT_EQ(where.left, (where.screenWidth - 1024) / 2);
    EXPECT_EQ(where.top, (where.screenHeight - 768) / 2);
}

TEST_F(ProgramWindow, IShowsTheInstructionsAndBTheTitleAgain)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    // The title's torches flicker between two animation frames: keep pictures of both
    std::vector<Screenshot> titles;
    for (int i = 0; i < 6; ++i)
        titles.push_back(shotAfterSteps());

    desktop.holdKey("i", KEY_HOLD);
    const Screenshot instructions = shotOnceChangedFrom(titles.back());
    desktop.holdKey("b", KEY_HOLD);
    const auto nearestTitle = [&titles](const Screenshot& shot)
    {
        int nearest = pixelsDiffering(titles.front(), shot);
        for (const Screenshot& title : titles)
            nearest = std::min(nearest, pixelsDiffering(title, shot));
        return nearest;
    };
    const Screenshot titleAgain = shotOnce([&](const Screenshot& shot) { return nearestTitle(shot) < FLICKER; });

    EXPECT_GT(pixelsDiffering(titles.front(), instructions), SCREEN_CHANGE);
    EXPECT_LT(nearestTitle(titleAgain), FLICKER) << "pixels differing from the closest title picture";
    EXPECT_EQ(quitWithQ(), 0);
    keep(titles.front(), "title");
    keep(instructions, "instructions");
}

TEST_F(ProgramWindow, QFromTheStartScreenEndsWithStatusZeroAStepLogAndAudibleMusic)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    std::this_thread::sleep_for(1500ms);
    ASSERT_EQ(quitWithQ(), 0);

    const std::vector<std::string> lines = linesOf(run.read("vesperine.log"));
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines.front(), "in run");
    const int steps = countLines(lines, "In loop");
    EXPECT_EQ(steps, static_cast<int>(lines.size()) - 1) << "only step lines after the first";
    reportPace("startScreenStepsPerSecond", steps, firstFrame);

    const Loudness music = loudnessOf(run.capturedSound());
    std::printf("music: %zu samples, peak %.3f, rms %.4f\n", music.samples, music.peak, music.rms);
    EXPECT_GT(music.samples, 0U);
    EXPECT_GT(music.peak, 0.05);
    EXPECT_GT(music.rms, 0.005);
}

TEST_F(ProgramWindow, PStartsALevelWithTheHudAndHeldKeysWalkTheHeroAndScrollTheView)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    const Screenshot title = shotAfterSteps();
    // The three green displays stand in the top rows, in the left, middle and right thirds
    const auto greenInTopThird = [](const Screenshot& shot, int third)
    { return pixelsOf(shot, shot.width * third / 3, 0, shot.width / 3, 3 * CELL_HEIGHT, GREEN); };

    const Clock::time_point levelStart = Clock::now();
    desktop.holdKey("p", KEY_HOLD);
    const Screenshot level = shotOnceChangedFrom(title);
    EXPECT_GT(pixelsDiffering(level, title), SCREEN_CHANGE);
    for (int third = 0; third < 3; ++third)
    {
        SCOPED_TRACE(third);
        EXPECT_EQ(greenInTopThird(title, third), 0);
        EXPECT_GT(greenInTopThird(level, third), 100);
    }

    // Standing still, only the patrolling enemies move: the view stays
    std::this_thread::sleep_for(500ms);
    const Screenshot standing = desktop.capture(window);
    EXPECT_LT(pixelsDiffering(standing, level), SCREEN_CHANGE);
    keep(standing, "level");

    // The hero starts in the corridor along the world's right edge, where the view cannot scroll
    // sideways and shows the corridor in its last ten columns: A walks it left to the corridor's wall
    desktop.holdKey("a", 500ms);
    const Screenshot walkedLeft = shotAfterSteps();
    const int corridorLeft = (VIEW_COLUMNS - 10) * CELL_WIDTH;
    const int bandTop = (HERO_VIEW_ROW - 1) * CELL_HEIGHT;
    const double leftFrom = meanXOfWhiteOnlyIn(standing, walkedLeft, corridorLeft, bandTop, 3 * CELL_HEIGHT);
    const double leftTo = meanXOfWhiteOnlyIn(walkedLeft, standing, corridorLeft, bandTop, 3 * CELL_HEIGHT);
    EXPECT_GE(leftFrom, 0.0) << "the hero's place is left empty";
    EXPECT_GE(leftTo, 0.0) << "the hero shows up elsewhere";
    EXPECT_GE(leftFrom - leftTo, CELL_WIDTH) << "the hero moved left by at least a cell";

    // W walks it up the corridor, and the view follows it up
    desktop.holdKey("w", 1500ms);
    const Screenshot walkedUp = shotAfterSteps();
    EXPECT_GT(pixelsDiffering(walkedUp, walkedLeft), SCREEN_CHANGE);

    // The hero quits on Q held, not on its press: hold it over a few steps
    ASSERT_EQ(quitWithQ(300ms), 0);
    // The level's steps: from the one that delivered P, the first to reach the player
    const std::vector<std::string> lines = linesOf(run.read("vesperine.log"));
    const auto levelLines = std::find(lines.begin(), lines.end(), "Got keyboard event in player");
    const int levelSteps = static_cast<int>(std::count(levelLines, lines.end(), "In loop")) + 1;
    // The pace is reported, not judged: it depends on the machine and its load (the README gives
    // measured figures); what must hold is that the level ran step by step until Q
    EXPECT_GT(levelSteps, 10);
    reportPace("levelStepsPerSecond", levelSteps, levelStart);
}

TEST_F(ProgramWindow, TermSignalEndsTheProgramWithStatusZeroAndACompleteLog)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    std::this_thread::sleep_for(300ms);
    run.sendSignal(SIGTERM);
    ASSERT_EQ(run.waitForExit(EXIT_TIMEOUT), 0);

    const std::string log = run.read("vesperine.log");
    const std::vector<std::string> lines = linesOf(log);
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines.front(), "in run");
    EXPECT_EQ(countLines(lines, "In loop"), static_cast<int>(lines.size()) - 1);
    const std::string lastLine = "In loop\n";
    ASSERT_GE(log.size(), lastLine.size());
    EXPECT_EQ(log.substr(log.size() - lastLine.size()), lastLine) << "flushed up to the last step";
}

TEST_F(ProgramWindow, StartedWithoutItsDataItNamesEachMissingPieceAndRunsAsBefore)
{
    for (const char* name : {"sprites", "sounds", "vp-font.ttf"})
        run.removeData(name);
    ASSERT_TRUE(desktop.connected()) << "no X server";
    const std::vector<unsigned long> before = desktop.windowsTitled(TITLE);
    ASSERT_TRUE(run.start());
    // Nothing to draw, so the window stays black: wait for the window alone, then quit as always
    window = desktop.waitForWindow(TITLE, before, WINDOW_TIMEOUT);
    ASSERT_NE(window, 0UL) << "no window; stderr: " << run.read("stderr.txt");
    ASSERT_TRUE(desktop.focus(window, WINDOW_TIMEOUT));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(litPixels(desktop.capture(window)), 0);
    ASSERT_EQ(quitWithQ(), 0);

    // The program's own lines on standard error, among the libraries' complaints
    std::vector<std::string> ours;
    for (const std::string& line : linesOf(run.read("stderr.txt")))
        if (line.rfind("vesperine: ", 0) == 0)
            ours.push_back(line);
    const std::string missing[] = {"the folder sprites/", "the folder sounds/", "the font file vp-font.ttf"};
    ASSERT_EQ(ours.size(), 3U);
    for (std::size_t i = 0; i < ours.size(); ++i)
    {
        EXPECT_EQ(ours[i].rfind("vesperine: " + missing[i] + " is missing in " + run.folder() + "; ", 0), 0U)
            << ours[i];
        EXPECT_NE(ours[i].find("launcher \"vesperine\""), std::string::npos) << ours[i];
    }
    // The log is as in any run: the start line, then one line per step
    const std::vector<std::string> lines = linesOf(run.read("vesperine.log"));
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines.front(), "in run");
    EXPECT_EQ(countLines(lines, "In loop"), static_cast<int>(lines.size()) - 1);
}

TEST_F(ProgramWindow, WithoutADisplayItSaysSoOnOneLineAndExitsAtOnce)
{
    ASSERT_TRUE(run.start(false));
    const int status = run.waitForExit(EXIT_TIMEOUT);
    EXPECT_GT(status, 0);
    EXPECT_LT(status, 128) << "ended by a signal, or still running";
    const std::string errors = run.read("stderr.txt");
    EXPECT_GT(errors.size(), 1U);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_FALSE(run.exists("vesperine.log"));
}

// On a server of its own that resets when its last client leaves, the program is that server's
// only client. Its start-up must hold a connection from its first look at the display until its
// window has one: a moment with none lets the server reset under the window library, which then
// aborts. The race is lost in only some starts, so the program is started many times.
TEST(OwnServerWindow, StartsEveryTimeOnAServerThatResetsWhenItsLastClientLeaves)
{
    constexpr int STARTS = 20;
    const XServer server(XServer::Reset::WhenLastClientLeaves);
    ASSERT_TRUE(server.running());
    for (int start = 0; start < STARTS; ++start)
    {
        SCOPED_TRACE(testing::Message() << "start " << start);
        ProgramRun run;
        ASSERT_TRUE(run.startOnDisplay(server.name()));
        // The start-up runs its course whenever the stop comes, as the handler only asks the loop
        // to end: an abort there ends the program with status 134, and a healthy one ends after
        // its first step. So the stop follows as soon as the handler is set.
        const bool catching = run.waitForHandler(SIGTERM, WINDOW_TIMEOUT);
        int status = run.waitForExit(0s);
        if (status == -1)
        {
            ASSERT_TRUE(catching) << "the program neither ended nor set its stop handler";
            run.sendSignal(SIGTERM);
            status = run.waitForExit(WINDOW_TIMEOUT);
        }
        ASSERT_EQ(status, 0) << "stderr: " << run.read("stderr.txt");
        EXPECT_EQ(run.read("vesperine.log").substr(0, 7), "in run\n");
    }
}

// How many step lines a recording being written holds so far (its header is two or four lines)
int recordedLines(const ProgramRun& run, const std::string& name)
{
    const std::string text = run.read(name);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Waits until the recording being written holds some steps: the game runs its loop
bool recordingUnderWay(ProgramRun& run, const std::string& name)
{
    const Clock::time_point deadline = Clock::now() + WINDOW_TIMEOUT;
    while (recordedLines(run, name) < 30 && Clock::now() < deadline && run.waitForExit(0ms) == -1)
        std::this_thread::sleep_for(20ms);
    return recordedLines(run, name) >= 30;
}

// Every ending that the program can see finishes its recording whole: a closed terminal (HUP),
// QUIT, the X server gone, its window destroyed by another program. A KILL, which it cannot see,
// leaves every step written before it, and the replay reads them as a recording cut short.
TEST(OwnServerWindow, ARecordingSurvivesEveryEndingWholeOrCutAtItsLastStep)
{
    enum class Ending : int
    {
        Signal = 0,
        ServerKilled,
        WindowDestroyed,
    };
    const struct
    {
        const char* what;
        Ending ending;
        int signal;
        int status;
        bool whole;
        const char* errorStart;
    } cases[] = {
        {"HUP", Ending::Signal, SIGHUP, 0, true, ""},
        {"QUIT", Ending::Signal, SIGQUIT, 0, true, ""},
        {"X server killed", Ending::ServerKilled, 0, 1, true, "vesperine: the connection to the display was lost"},
        {"window destroyed", Ending::WindowDestroyed, 0, 1, true,
         "vesperine: the display refused the window's request"},
        {"KILL", Ending::Signal, SIGKILL, 128 + SIGKILL, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto server = std::make_unique<XServer>(XServer::Reset::Never);
        ASSERT_TRUE(server->running());
        ProgramRun run;
        run.setArguments({"--record", "game.vpr"});
        ASSERT_TRUE(run.startOnDisplay(server->name()));
        ASSERT_TRUE(recordingUnderWay(run, "game.vpr")) << "stderr: " << run.read("stderr.txt");
        const int linesBefore = recordedLines(run, "game.vpr");
        if (c.ending == Ending::Signal)
            run.sendSignal(c.signal);
        else if (c.ending == Ending::ServerKilled)
            server.reset();
        else
        {
            const Desktop desktop(server->name());
            ASSERT_TRUE(desktop.connected());
            const std::vector<unsigned long> windows = desktop.windowsTitled(TITLE);
            ASSERT_EQ(windows.size(), 1U);
            desktop.destroyWindow(windows.front());
        }
        EXPECT_EQ(run.waitForExit(WINDOW_TIMEOUT), c.status);

        InputRecordReader recording;
        ASSERT_EQ(recording.open(run.folder() + "/game.vpr"), 0) << recording.getFault();
        EXPECT_EQ(recording.isCutShort(), !c.whole);
        EXPECT_GE(recording.getStepCount(), linesBefore - 4);
        const std::string errors = run.read("stderr.txt");
        if (std::string(c.errorStart).empty())
            EXPECT_EQ(errors.find("vesperine: "), std::string::npos) << errors;
        else
        {
            const std::size_t at = errors.find(c.errorStart);
            EXPECT_NE(at, std::string::npos) << errors;
            EXPECT_EQ(errors.find("vesperine: ", at + 1), std::string::npos) << "one line: " << errors;
            EXPECT_EQ(errors.find("X connection"), std::string::npos) << errors;
        }
    }
}

// A second stop signal right after the first (Ctrl-C pressed twice, or a signal to the whole process
// group that a launcher passes on as well) is the same request: the game stops in order
TEST(OwnServerWindow, TwoStopSignalsAtOnceStopTheGameInOrderWithTheRecordingWhole)
{
    const XServer server(XServer::Reset::Never);
    ASSERT_TRUE(server.running());
    for (const int signal : {SIGINT, SIGTERM})
    {
        SCOPED_TRACE(strsignal(signal));
        ProgramRun run;
        run.setArguments({"--record", "game.vpr"});
        ASSERT_TRUE(run.startOnDisplay(server.name()));
        ASSERT_TRUE(recordingUnderWay(run, "game.vpr")) << "stderr: " << run.read("stderr.txt");
        run.sendSignal(signal);
        run.sendSignal(signal);
        EXPECT_EQ(run.waitForExit(WINDOW_TIMEOUT), 0);
        InputRecordReader recording;
        ASSERT_EQ(recording.open(run.folder() + "/game.vpr"), 0) << recording.getFault();
        EXPECT_FALSE(recording.isCutShort());
    }
}

// A server that stopped answering holds the program inside a step, so the orderly stop the first
// signal asks for never comes; a second signal ends it at once, as that signal does by default.
TEST(OwnServerWindow, ASecondStopSignalEndsAProgramStuckOnAHungServer)
{
    const XServer server(XServer::Reset::Never);
    ASSERT_TRUE(server.running());
    const struct
    {
        int first;
        int second;
    } cases[] = {{SIGINT, SIGINT}, {SIGTERM, SIGTERM}, {SIGINT, SIGTERM}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << strsignal(c.first) << ", then " << strsignal(c.second));
        ProgramRun run;
        ASSERT_TRUE(run.startOnDisplay(server.name()));
        ASSERT_TRUE(run.waitForHandler(c.first, WINDOW_TIMEOUT));
        // Mostly in its loop by now; wherever it is, its next request to the server never returns
        std::this_thread::sleep_for(1s);
        server.pause();
        run.sendSignal(c.first);
        EXPECT_EQ(run.waitForExit(500ms), -1) << "the program was not stuck";
        run.sendSignal(c.second);
        EXPECT_EQ(run.waitForExit(EXIT_TIMEOUT), 128 + c.second);
        server.resume();
    }
}

// A display the program cannot draw on is refused before anything else happens, in one line
// naming it and the reason: the window library crashed there, or failed with an X error
TEST(OwnServerWindow, OnADisplayItCannotDrawOnItSaysWhyOnOneLineAndExitsWithOne)
{
    const struct
    {
        const char* what;
        int depth;
        XServer::Glx glx;
    } cases[] = {{"no OpenGL", 24, XServer::Glx::LeftOut},
                 {"an 8-bit screen", 8, XServer::Glx::Offered},
                 {"a 16-bit screen", 16, XServer::Glx::Offered}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const XServer server(XServer::Reset::Never, c.depth, c.glx);
        ASSERT_TRUE(server.running());
        ProgramRun run;
        ASSERT_TRUE(run.startOnDisplay(server.name()));
        EXPECT_EQ(run.waitForExit(EXIT_TIMEOUT), 1);
        const std::string errors = run.read("stderr.txt");
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(errors.rfind("vesperine: cannot draw on the display " + server.name() + ": ", 0), 0U) << errors;
        EXPECT_FALSE(run.exists("vesperine.log"));
    }
}

// Arguments that answer at once: the usage, the version, and a misuse, without opening a window
TEST_F(ProgramWindow, HelpAndVersionAnswerWithStatusZeroAndAnythingElseWithTheUsageAndStatusTwo)
{
    const struct
    {
        std::vector<std::string> arguments;
        int status;
        const char* outputStart;
        const char* errorStart;
    } cases[] = {
        {{"--version"}, 0, "vesperine 1.1.0\n", ""},
        {{"--help"}, 0, "usage: vesperine ", ""},
        {{"--fullscreen"}, 2, "", "vesperine: unknown argument \"--fullscreen\"\nusage: vesperine "},
        {{"--replay"}, 2, "", "vesperine: --replay needs a file\nusage: vesperine "},
        {{"--scale", "0"}, 2, "", "vesperine: --scale needs a whole number from 1 to 4, not \"0\"\nusage: vesperine "},
        {{"--scale", "x"}, 2, "", "vesperine: --scale needs a whole number from 1 to 4, not \"x\"\nusage: vesperine "},
        {{"--scale"}, 2, "", "vesperine: --scale needs a whole number from 1 to 4\nusage: vesperine "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments.front());
        run.setArguments(c.arguments);
        ASSERT_TRUE(run.start());
        EXPECT_EQ(run.waitForExit(EXIT_TIMEOUT), c.status);
        const std::string output = run.read("stdout.txt");
        const std::string errors = run.read("stderr.txt");
        EXPECT_EQ(output.rfind(c.outputStart, 0), 0U) << output;
        EXPECT_EQ(errors.rfind(c.errorStart, 0), 0U) << errors;
        EXPECT_EQ(output.empty(), std::string(c.outputStart).empty());
        EXPECT_EQ(errors.empty(), std::string(c.errorStart).empty());
        EXPECT_FALSE(run.exists("vesperine.log")) << "the game never started";
    }
}

// A game recorded from real key presses plays back by itself: the replay ends with the line that
// counts the steps recorded, and it repeats the game's log line for line
TEST_F(ProgramWindow, AGameRecordedWithRealKeysReplaysStepForStepAndSaysWhenItEnds)
{
    ASSERT_NO_FATAL_FAILURE(launch({"--record", "game.vpr"}));
    const Screenshot title = shotAfterSteps();
    desktop.holdKey("p", KEY_HOLD);
    shotOnceChangedFrom(title);
    desktop.holdKey("a", 400ms);
    desktop.holdKey("w", 600ms);
    ASSERT_EQ(quitWithQ(300ms), 0);
    const std::vector<std::string> recordedLog = linesOf(run.read("vesperine.log"));
    const int recordedSteps = countLines(recordedLog, "In loop");
    ASSERT_GT(countLines(recordedLog, "Got keyboard event in player"), 10) << "the hero was played";
    const std::string recording = run.read("game.vpr");
    ASSERT_EQ(recording.rfind("vesperine input recording\nversion 2\nprogram vesperine 1.1.0\ndata ", 0), 0U);
    EXPECT_NE(recording.find("end " + std::to_string(recordedSteps) + "\n"), std::string::npos);

    // The recording's own Q ends the replay at the step where it ended the game
    ASSERT_NO_FATAL_FAILURE(launch({"--replay", "game.vpr"}));
    const auto replayTime = std::chrono::milliseconds(recordedSteps * 30) + WINDOW_TIMEOUT;
    ASSERT_EQ(run.waitForExit(std::chrono::duration_cast<std::chrono::milliseconds>(replayTime)), 0);
    EXPECT_EQ(run.read("stdout.txt"), "vesperine: replay ended after " + std::to_string(recordedSteps) + " steps\n");
    EXPECT_EQ(linesOf(run.read("vesperine.log")), recordedLog);
}

// The shipped demo wins the game in the window, then hands the game to the keyboard
TEST_F(ProgramWindow, TheDemoReachesTheWonScreenAndEndsOnTheStartScreen)
{
    ASSERT_NO_FATAL_FAILURE(launch({"--demo"}));
    // The won picture's yellow frame: the cells of its top and bottom edges, 59 cells across,
    // which nothing else in the boss's room draws in yellow
    const auto wonEdgeCells = [](const Screenshot& shot)
    {
        int cells = 0;
        for (const int row : {WON_TOP_ROW, WON_TOP_ROW + 10})
            for (int column = WON_LEFT_COLUMN; column < WON_LEFT_COLUMN + 59; ++column)
                cells += pixelsOf(shot, column * CELL_WIDTH, row * CELL_HEIGHT, CELL_WIDTH, CELL_HEIGHT, YELLOW) > 0;
        return cells;
    };
    // About forty seconds at the loop's pace; a loaded machine may take longer
    const Clock::time_point deadline = Clock::now() + 120s;
    int mostEdgeCells = 0;
    while (Clock::now() < deadline && run.read("stdout.txt").empty())
    {
        mostEdgeCells = std::max(mostEdgeCells, wonEdgeCells(desktop.capture(window)));
        std::this_thread::sleep_for(100ms);
    }
    std::printf("won picture: %d of its 118 edge cells seen\n", mostEdgeCells);
    EXPECT_GE(mostEdgeCells, 2 * 59 - 4) << "the won screen never showed";
    EXPECT_EQ(run.read("stdout.txt"), "vesperine: replay ended after 1304 steps\n");

    // The recording ends on the start screen, where the live keyboard has the game again
    const Screenshot start = shotAfterSteps();
    desktop.holdKey("p", KEY_HOLD);
    const Screenshot level = shotOnceChangedFrom(start);
    EXPECT_GT(pixelsDiffering(level, start), SCREEN_CHANGE) << "P started a level";
    ASSERT_EQ(quitWithQ(300ms), 0);
}

// While the demo plays, live keys other than Q are ignored (P does not start a game from the
// title), and Q still quits
TEST_F(ProgramWindow, DuringTheDemoOnlyQReachesTheGame)
{
    ASSERT_NO_FATAL_FAILURE(launch({"--demo"}));
    // The demo shows the title for its first 30 steps, then the instructions: P held from the title
    // until the instructions show, however slowly a loaded machine runs the loop
    const Screenshot title = desktop.capture(window);
    desktop.pressKey("p");
    const Screenshot instructions = shotOnceChangedFrom(title);
    std::this_thread::sleep_for(300ms);
    desktop.releaseKey("p");
    EXPECT_GT(pixelsDiffering(instructions, title), SCREEN_CHANGE) << "the demo never left its title";
    ASSERT_EQ(quitWithQ(300ms), 0);
    EXPECT_EQ(run.read("stdout.txt"), "") << "the demo had not run out";
    const std::vector<std::string> lines = linesOf(run.read("vesperine.log"));
    EXPECT_GT(countLines(lines, "In loop"), 30);
    EXPECT_EQ(countLines(lines, "Got keyboard event in player"), 0) << "no game was started";
}

// A recording the program cannot use is named with its fault on one line, before any window opens
TEST_F(ProgramWindow, AJunkRecordingEndsWithOneLineAndStatusTwo)
{
    const struct
    {
        const char* name;
        std::string contents;
        const char* fault;
    } cases[] = {
        {"junk.vpr",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "is not an input recording"},
        {"later.vpr", "vesperine input recording\nversion 9\nend 0\n",
         "is of version 9; this program reads versions 1 to 2"},
        {"missing.vpr", "", "cannot be opened (No such file or directory)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!c.contents.empty())
            std::ofstream(run.folder() + "/" + c.name, std::ios::binary) << c.contents;
        run.setArguments({"--replay", c.name});
        ASSERT_TRUE(run.start());
        EXPECT_EQ(run.waitForExit(EXIT_TIMEOUT), 2);
        const std::string errors = run.read("stderr.txt");
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(errors.rfind(std::string("vesperine: ") + c.name + ": " + c.fault, 0), 0U) << errors;
        EXPECT_EQ(run.read("stdout.txt"), "");
        EXPECT_FALSE(run.exists("vesperine.log")) << "the game never started";
    }
}

// The desktop's close request (the close button, Alt-F4, the taskbar) ends the game as Q does,
// and the recording with it
TEST_F(ProgramWindow, TheDesktopsCloseRequestEndsTheGameWithStatusZero)
{
    ASSERT_NO_FATAL_FAILURE(launch({"--record", "closed.vpr"}));
    std::this_thread::sleep_for(300ms);
    desktop.requestClose(window);
    EXPECT_EQ(run.waitForExit(EXIT_TIMEOUT), 0);
    InputRecordReader recording;
    ASSERT_EQ(recording.open(run.folder() + "/closed.vpr"), 0) << recording.getFault();
    EXPECT_FALSE(recording.isCutShort());
}

// A saved file is never written over, and nothing is written before the game can start: the name
// taken is refused on one line with status 2, and a start without a display leaves no file
TEST_F(ProgramWindow, RecordNeverReplacesAFileAndAFailedStartLeavesNone)
{
    std::ofstream(run.folder() + "/best.vpr") << "a saved game\n";
    run.setArguments({"--record", "best.vpr"});
    ASSERT_TRUE(run.start(false));
    EXPECT_EQ(run.waitForExit(EXIT_TIMEOUT), 2);
    EXPECT_EQ(run.read("best.vpr"), "a saved game\n");
    EXPECT_EQ(run.read("stderr.txt"),
              "vesperine: best.vpr: already exists; give the recording another name, or remove the file first\n");

    run.setArguments({"--record", "new.vpr"});
    ASSERT_TRUE(run.start(false));
    EXPECT_EQ(run.waitForExit(EXIT_TIMEOUT), 1);
    EXPECT_FALSE(run.exists("new.vpr"));
}

// A reader of standard output that went away (vesperine --demo | head) ends nothing: the replay's
// end line is lost, and the game ends as its recording says, with status 0
TEST_F(ProgramWindow, AReplayWhoseOutputReaderWentAwayEndsAsUsual)
{
    // Q pressed and held at the second step: the start screen quits
    std::ofstream(run.folder() + "/quit.vpr") << "vesperine input recording\nversion 1\n-\np47 h47\nend 2\n";
    run.setOutputClosed(true);
    run.setArguments({"--replay", "quit.vpr"});
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.waitForExit(WINDOW_TIMEOUT), 0) << run.read("stderr.txt");
}

// Two games open: Q held in the first quits it, and its release goes to the second's window, which
// never saw it pressed; that release does nothing there
TEST_F(ProgramWindow, AKeyReleasedInAWindowThatNeverSawItPressedDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    const unsigned long second = window;
    ProgramRun first;
    const std::vector<unsigned long> before = desktop.windowsTitled(TITLE);
    ASSERT_TRUE(first.start());
    const unsigned long firstWindow = desktop.waitForWindow(TITLE, before, WINDOW_TIMEOUT);
    ASSERT_NE(firstWindow, 0UL);
    ASSERT_TRUE(desktop.focus(firstWindow, WINDOW_TIMEOUT));
    std::this_thread::sleep_for(300ms);
    desktop.pressKey("q");
    EXPECT_EQ(first.waitForExit(EXIT_TIMEOUT), 0) << "Q quits the first game";
    desktop.focusAndReleaseKey(second, "q");
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(run.waitForExit(0ms), -1) << "the second game quit on a release it never saw pressed";
    EXPECT_EQ(quitWithQ(), 0);
}

// The demo names the data it was made with: on the game's own data it plays without a word, and
// with one wall sprite changed it says so on one line, and plays on
TEST_F(ProgramWindow, TheDemoOnOtherDataSaysSoOnOneLineAndPlaysOn)
{
    for (const bool changed : {false, true})
    {
        SCOPED_TRACE(changed ? "a wall sprite changed" : "the game's own data");
        ProgramRun demo;
        if (changed)
        {
            demo.removeData("sprites");
            std::filesystem::copy(sourceFolder() + "/sprites", demo.folder() + "/sprites");
            std::ofstream(demo.folder() + "/sprites/wall-h-30-spr.txt", std::ios::app) << "\n";
        }
        demo.setArguments({"--demo"});
        ASSERT_TRUE(demo.start());
        ASSERT_TRUE(demo.waitForHandler(SIGTERM, WINDOW_TIMEOUT)) << demo.read("stderr.txt");
        std::this_thread::sleep_for(300ms);
        demo.sendSignal(SIGTERM);
        ASSERT_EQ(demo.waitForExit(EXIT_TIMEOUT), 0);
        std::vector<std::string> ours;
        for (const std::string& line : linesOf(demo.read("stderr.txt")))
            if (line.rfind("vesperine: ", 0) == 0)
                ours.push_back(line);
        if (!changed)
            EXPECT_TRUE(ours.empty()) << ours.front();
        else
            EXPECT_EQ(ours,
                      std::vector<std::string>{"vesperine: demo/won-game.vpr: was made by vesperine 1.1.0 with other "
                                               "data than this game's; the replay may go another way"});
    }
}

// A log that cannot be written (a link, a named pipe or a folder in its place) is named once on
// standard error, and the game runs without it
TEST_F(ProgramWindow, ALogThatCannotBeWrittenIsNamedOnOneLineAndTheGameRuns)
{
    const struct
    {
        const char* what;
        const char* fault;
    } cases[] = {
        {"a link", "is a link"},
        {"a named pipe", "is not a plain file"},
        {"a folder", "is a folder"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ProgramRun refused;
        const std::string log = refused.folder() + "/vesperine.log";
        if (std::string(c.what) == "a link")
            std::filesystem::create_symlink(refused.folder() + "/elsewhere.txt", log);
        else if (std::string(c.what) == "a named pipe")
            ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
        else
            std::filesystem::create_directory(log);
        ASSERT_TRUE(refused.start());
        ASSERT_TRUE(refused.waitForHandler(SIGTERM, WINDOW_TIMEOUT)) << refused.read("stderr.txt");
        std::this_thread::sleep_for(300ms);
        refused.sendSignal(SIGTERM);
        ASSERT_EQ(refused.waitForExit(EXIT_TIMEOUT), 0);
        std::vector<std::string> ours;
        for (const std::string& line : linesOf(refused.read("stderr.txt")))
            if (line.rfind("vesperine: ", 0) == 0)
                ours.push_back(line);
        EXPECT_EQ(ours, std::vector<std::string>{std::string("vesperine: vesperine.log: ") + c.fault +
                                                 "; the game runs without its log"});
        EXPECT_FALSE(refused.exists("elsewhere.txt"));
    }
}

namespace
{
// A screen that holds the picture twice over: 2048 × 1536 pixels stand in it, in the middle
constexpr int LARGE_SCREEN_WIDTH = 2560;
constexpr int LARGE_SCREEN_HEIGHT = 1600;
constexpr int PICTURE_WIDTH = 1024;
constexpr int PICTURE_HEIGHT = 768;
constexpr std::uint32_t RED = 0xff0000;

// Whether the larger shot shows the smaller one `times` times larger with its top-left corner at
// (left, top): every pixel of the smaller a square of times × times pixels of its colour
bool showsScaled(const Screenshot& large, const Screenshot& small, int times, int left, int top)
{
    if (small.width == 0 || left < 0 || top < 0 || left + small.width * times > large.width ||
        top + small.height * times > large.height)
        return false;
    for (int y = 0; y < small.height * times; ++y)
        for (int x = 0; x < small.width * times; ++x)
            if (large.pixels[static_cast<std::size_t>((top + y) * large.width + left + x)] !=
                small.pixels[static_cast<std::size_t>((y / times) * small.width + x / times)])
                return false;
    return true;
}

bool showsOneOfScaled(const Screenshot& large, const std::vector<Screenshot>& smalls, int times, int left, int top)
{
    return std::any_of(smalls.begin(), smalls.end(),
                       [&](const Screenshot& small) { return showsScaled(large, small, times, left, top); });
}

// How many pixels of the shot outside the area are not black
int litOutside(const Screenshot& shot, int left, int top, int width, int height)
{
    int lit = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
        {
            const bool inside = x >= left && x < left + width && y >= top && y < top + height;
            if (!inside && shot.pixels[static_cast<std::size_t>(y * shot.width + x)] != 0)
                ++lit;
        }
    return lit;
}

// The program on an X server of its own whose screen is large enough for the picture shown twice
// as large, driven and photographed as in ProgramWindow
class ScaledWindow : public ::testing::Test
{
protected:
    void TearDown() override { desktop.releaseAll(); }

    // Starts the program with the arguments; its window once it shows a picture, with the keyboard
    unsigned long launch(ProgramRun& run, std::vector<std::string> arguments)
    {
        run.setArguments(std::move(arguments));
        if (!run.startOnDisplay(server.name()))
        {
            ADD_FAILURE() << "the program did not start";
            return 0;
        }
        return newWindow(run, {});
    }

    // The program's window that is not one of `known`, once it shows a picture, with the keyboard;
    // 0 when none comes
    unsigned long newWindow(ProgramRun& run, const std::vector<unsigned long>& known)
    {
        unsigned long window = 0;
        const Clock::time_point shown = Clock::now() + WINDOW_TIMEOUT;
        while (window == 0 && Clock::now() < shown && run.waitForExit(0ms) == -1)
            window = desktop.waitForWindow(TITLE, known, 100ms);
        if (window == 0)
        {
            ADD_FAILURE() << "no new window; stderr: " << run.read("stderr.txt");
            return 0;
        }
        EXPECT_TRUE(desktop.focus(window, WINDOW_TIMEOUT));
        const Clock::time_point drawn = Clock::now() + WINDOW_TIMEOUT;
        while (litPixels(desktop.capture(window)) == 0 && Clock::now() < drawn)
            std::this_thread::sleep_for(10ms);
        return window;
    }

    // The different pictures the window shows over a while (the title's two frames)
    std::vector<Screenshot> picturesOver(unsigned long window, std::chrono::milliseconds span) const
    {
        std::vector<Screenshot> seen;
        const Clock::time_point end = Clock::now() + span;
        while (Clock::now() < end)
        {
            const Screenshot shot = desktop.capture(window);
            if (std::none_of(seen.begin(), seen.end(),
                             [&](const Screenshot& other) { return pixelsDiffering(shot, other) == 0; }))
                seen.push_back(shot);
            std::this_thread::sleep_for(100ms);
        }
        return seen;
    }

    // Whether the window shows a picture that is `wanted`, polled within a bound
    template <typename Wanted> bool showsWithin(unsigned long window, Wanted wanted) const
    {
        const Clock::time_point deadline = Clock::now() + SCREEN_TIMEOUT;
        do
        {
            if (wanted(desktop.capture(window)))
                return true;
            std::this_thread::sleep_for(50ms);
        } while (Clock::now() < deadline);
        return false;
    }

    const XServer server{XServer::Reset::Never, 24, XServer::Glx::Offered,
                         XServer::ScreenSize{LARGE_SCREEN_WIDTH, LARGE_SCREEN_HEIGHT}};
    Desktop desktop{server.name()};
};
} // namespace

// Without --scale the window and every picture are as before, also on a screen with room for
// more; --scale 1 is the same, and --scale 2 shows the same pictures with every pixel a square of
// 2 × 2, in a window of 2048 × 1536 in the middle of the screen
TEST_F(ScaledWindow, ScaleTwoShowsTheSamePictureWithEveryPixelDoubledInAWindowTwiceAsLarge)
{
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(desktop.connected());
    std::vector<Screenshot> plain;
    {
        ProgramRun run;
        const unsigned long window = launch(run, {});
        ASSERT_NE(window, 0UL);
        const Desktop::Placement where = desktop.placement(window);
        EXPECT_EQ(where.width, PICTURE_WIDTH);
        EXPECT_EQ(where.height, PICTURE_HEIGHT);
        EXPECT_EQ(where.left, (LARGE_SCREEN_WIDTH - PICTURE_WIDTH) / 2);
        EXPECT_EQ(where.top, (LARGE_SCREEN_HEIGHT - PICTURE_HEIGHT) / 2);
        plain = picturesOver(window, 2500ms);
        desktop.holdKey("q", KEY_HOLD);
        EXPECT_EQ(run.waitForExit(EXIT_TIMEOUT), 0);
    }
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(plain.front().width, PICTURE_WIDTH);

    for (const int times : {1, 2})
    {
        SCOPED_TRACE(testing::Message() << "--scale " << times);
        ProgramRun run;
        const unsigned long window = launch(run, {"--scale", std::to_string(times)});
        ASSERT_NE(window, 0UL);
        const Desktop::Placement where = desktop.placement(window);
        EXPECT_EQ(where.width, PICTURE_WIDTH * times);
        EXPECT_EQ(where.height, PICTURE_HEIGHT * times);
        EXPECT_EQ(where.left, (LARGE_SCREEN_WIDTH - PICTURE_WIDTH * times) / 2);
        EXPECT_EQ(where.top, (LARGE_SCREEN_HEIGHT - PICTURE_HEIGHT * times) / 2);
        EXPECT_TRUE(
            showsWithin(window, [&](const Screenshot& shot) { return showsOneOfScaled(shot, plain, times, 0, 0); }))
            << "no picture of the window is the title's with every pixel a square of " << times;
        desktop.holdKey("q", KEY_HOLD);
        EXPECT_EQ(run.waitForExit(EXIT_TIMEOUT), 0);
    }
}

// F11 shows the picture on the whole screen as large as a whole number of times lets it fit
// (twice on 2560 × 1600), in the middle between black bars; F11 again gives the window back, as
// large as it was and with the same pictures
TEST_F(ScaledWindow, F11FillsTheScreenWithThePictureBetweenBlackBarsAndF11AgainGivesTheWindowBack)
{
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(desktop.connected());
    ProgramRun run;
    const unsigned long window = launch(run, {});
    ASSERT_NE(window, 0UL);
    const std::vector<Screenshot> plain = picturesOver(window, 2500ms);
    ASSERT_FALSE(plain.empty());

    desktop.holdKey("F11", KEY_HOLD);
    const unsigned long full = newWindow(run, {window});
    ASSERT_NE(full, 0UL);
    const Desktop::Placement screen = desktop.placement(full);
    EXPECT_EQ(screen.left, 0);
    EXPECT_EQ(screen.top, 0);
    EXPECT_EQ(screen.width, LARGE_SCREEN_WIDTH);
    EXPECT_EQ(screen.height, LARGE_SCREEN_HEIGHT);
    const int left = (LARGE_SCREEN_WIDTH - 2 * PICTURE_WIDTH) / 2;
    const int top = (LARGE_SCREEN_HEIGHT - 2 * PICTURE_HEIGHT) / 2;
    EXPECT_TRUE(showsWithin(full,
                            [&](const Screenshot& shot)
                            {
                                return litOutside(shot, left, top, 2 * PICTURE_WIDTH, 2 * PICTURE_HEIGHT) == 0 &&
                                       showsOneOfScaled(shot, plain, 2, left, top);
                            }))
        << "the screen does not show the title twice as large in its middle between black bars";

    desktop.holdKey("F11", KEY_HOLD);
    const unsigned long back = newWindow(run, {window, full});
    ASSERT_NE(back, 0UL);
    const Desktop::Placement where = desktop.placement(back);
    EXPECT_EQ(where.width, PICTURE_WIDTH);
    EXPECT_EQ(where.height, PICTURE_HEIGHT);
    EXPECT_EQ(where.left, (LARGE_SCREEN_WIDTH - PICTURE_WIDTH) / 2);
    EXPECT_EQ(where.top, (LARGE_SCREEN_HEIGHT - PICTURE_HEIGHT) / 2);
    EXPECT_TRUE(showsWithin(back, [&](const Screenshot& shot) { return showsOneOfScaled(shot, plain, 1, 0, 0); }));
    desktop.holdKey("q", KEY_HOLD);
    EXPECT_EQ(run.waitForExit(EXIT_TIMEOUT), 0);
}

// The aim marker stands under the pointer over the larger picture: in the window twice as large,
// and on the whole screen where the picture stands between bars. The marker's '+' is drawn from
// the picture pixel under the pointer, within the character cell to its right and below.
TEST_F(ScaledWindow, TheAimMarkerFollowsThePointerOverThePictureShownLarger)
{
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(desktop.connected());
    ProgramRun run;
    unsigned long window = launch(run, {"--scale", "2"});
    ASSERT_NE(window, 0UL);
    desktop.holdKey("p", KEY_HOLD);
    // The level has begun once the green displays show in the top rows
    ASSERT_TRUE(showsWithin(window, [](const Screenshot& shot)
                            { return pixelsOf(shot, 0, 0, shot.width, 2 * 3 * CELL_HEIGHT, GREEN) > 100; }));

    // Two places of the picture, in its left half below the displays
    const struct
    {
        int x;
        int y;
    } places[] = {{240, 400}, {480, 560}};
    const struct
    {
        const char* name;
        int left;
        int top;
    } screens[] = {
        {"window", 0, 0},
        {"full screen", (LARGE_SCREEN_WIDTH - 2 * PICTURE_WIDTH) / 2, (LARGE_SCREEN_HEIGHT - 2 * PICTURE_HEIGHT) / 2}};
    for (const auto& screen : screens)
    {
        SCOPED_TRACE(screen.name);
        if (screen.left != 0)
        {
            desktop.holdKey("F11", KEY_HOLD);
            window = newWindow(run, {window});
            ASSERT_NE(window, 0UL);
        }
        for (std::size_t at = 0; at < 2; ++at)
        {
            const auto& place = places[at];
            const auto& other = places[1 - at];
            SCOPED_TRACE(testing::Message() << "picture pixel " << place.x << "," << place.y);
            // The middle of the square that shows the picture pixel
            desktop.movePointer(window, screen.left + 2 * place.x + 1, screen.top + 2 * place.y + 1);
            // Red in the cell drawn from a picture pixel, a little wider for the glyph's edges
            const auto markerAt = [&](const Screenshot& shot, int x, int y)
            {
                return pixelsOf(shot, screen.left + 2 * (x - 2), screen.top + 2 * y, 2 * (CELL_WIDTH + 4),
                                2 * CELL_HEIGHT, RED);
            };
            Screenshot shown;
            EXPECT_TRUE(showsWithin(window,
                                    [&](const Screenshot& shot)
                                    {
                                        shown = shot;
                                        return markerAt(shot, place.x, place.y) > 20 &&
                                               markerAt(shot, other.x, other.y) == 0;
                                    }))
                << "no marker under the pointer, or one still where the pointer was before: "
                << markerAt(shown, place.x, place.y) << " and " << markerAt(shown, other.x, other.y) << " red pixels";
        }
    }
    desktop.holdKey("q", 300ms);
    EXPECT_EQ(run.waitForExit(EXIT_TIMEOUT), 0);
}
