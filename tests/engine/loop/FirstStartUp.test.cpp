// Start-ups that only a process's first start-up can show: the display and input before their
// start-up, the display started without an X server and without its font. Each test needs a
// process that has not opened the window yet, so these live apart from the other engine tests
// (ctest runs each test in a process of its own).
#include "DisplayManager.h"
#include "InputManager.h"
#include "Recorder.h"
#include "Screen.h"
#include "TempFolder.h"
#include "WorldFixture.h"

#include <SFML/Graphics.hpp>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace
{
DisplayManager& display()
{
    return DisplayManager::getInstance();
}

InputManager& input()
{
    return InputManager::getInstance();
}

// A display name no local X server answers to: neither its socket nor its lock file exists
std::string unusedDisplayName()
{
    int number = 87;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
           std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
        ++number;
    return ":" + std::to_string(number);
}

using InputManagerTest = WorldFixture;
} // namespace

TEST(DisplayManager, BeforeStartUpNothingIsDrawn)
{
    if (displayStarted())
        GTEST_SKIP() << "this process has opened the window already";
    EXPECT_EQ(display().drawString(Vector(1, 1), "abc", Justification::Left, Color::White), 1);
    EXPECT_EQ(display().drawString(Vector(1, 1), "", Justification::Left, Color::White), 1);
    EXPECT_EQ(display().drawCharacter(Vector(1, 1), 'a', Color::White), -1);
    EXPECT_EQ(display().drawOutline(Box(Vector(1, 1), 2, 2), Color::White), -1);
    EXPECT_EQ(display().swapBuffers(), -1);
    EXPECT_EQ(display().getWindow(), nullptr);
}

TEST(DisplayManager, StartUpWithoutADisplayFailsWithoutAWindow)
{
    if (displayStarted())
        GTEST_SKIP() << "this process has opened the window already";
    // No name, an empty one, and a name with no server behind it
    const std::string nobody = unusedDisplayName();
    const struct
    {
        const char* what;
        const char* name;
    } cases[] = {{"DISPLAY unset", nullptr}, {"DISPLAY empty", ""}, {"no server", nobody.c_str()}};
    const char* named = std::getenv("DISPLAY");
    const std::string saved = named != nullptr ? named : "";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.name == nullptr)
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", c.name, 1);
        const int result = display().startUp();
        if (named != nullptr)
            setenv("DISPLAY", saved.c_str(), 1);
        else
            unsetenv("DISPLAY");
        EXPECT_EQ(result, -1);
        EXPECT_EQ(display().getWindow(), nullptr);
    }
}

TEST(InputManager, StartUpWithoutADisplayWindowReturnsOne)
{
    if (displayStarted())
        GTEST_SKIP() << "this process has opened the window already";
    EXPECT_EQ(input().startUp(), 1);
}

TEST_F(InputManagerTest, ProcessInputBeforeStartUpSendsNothing)
{
    if (displayStarted())
        GTEST_SKIP() << "this process has opened the window already";
    auto* watcher = new Recorder;
    input().startUp();
    input().processInput();
    EXPECT_TRUE(watcher->events.empty());
}

// It starts the display without a font, so it only runs in a process that has not opened the
// window yet
TEST(DisplayManagerFontlessWindow, WithoutTheFontOnlyCellBackgroundsAreDrawn)
{
    if (displayStarted())
        GTEST_SKIP() << "this process has opened the window already";
    {
        const TempFolder noFontHere;
        EXPECT_EQ(display().startUp(), -1);
    }
    ASSERT_NE(display().getWindow(), nullptr) << "the window stays open";
    clearWindow();
    // A frame around five cells, then a character on the middle one: its background, which
    // reaches 6.4 pixels into the next row, blanks 12 pixels of the frame's bottom edge
    display().drawOutline(Box(Vector(3, 4), 5, 1), Color::White);
    EXPECT_EQ(display().drawCharacter(Vector(5, 4), 'M', Color::Red), 0);
    const sf::Image image = captureWindow();
    const int frame = 2 * 62 + 2 * 32;
    EXPECT_EQ(pixelsOf(image, PixelArea(0, 0, 1024, 768), sf::Color::White), frame - 12);
    EXPECT_EQ(litPixels(image, PixelArea(0, 0, 1024, 768)), frame - 12);
    EXPECT_EQ(pixelsOf(image, PixelArea(0, 0, 1024, 768), sf::Color::Red), 0);
}
