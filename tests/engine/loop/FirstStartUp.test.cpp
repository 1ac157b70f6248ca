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
#include "XServer.h"
#include "displayCheck.h"
#include "sfmlCompat.h"
#include "sourceFolder.h"

#include <SFML/Graphics.hpp>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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
    EXPECT_EQ(display().toggleFullScreen(), -1);
    EXPECT_FALSE(display().isFullScreen());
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

namespace
{
// Servers the window library cannot draw on: it crashed on the first two, and failed with an X
// error that ends the process on the third
struct UnusableServer
{
    const char* what;
    int depth;
    XServer::Glx glx;
    const char* reason;
};

const UnusableServer UNUSABLE_SERVERS[] = {
    {"no OpenGL", 24, XServer::Glx::LeftOut, "no GLX extension"},
    // Some servers leave OpenGL out at 8 bits, others offer it without a visual to use
    {"an 8-bit screen", 8, XServer::Glx::Offered, ""},
    {"a 16-bit screen", 16, XServer::Glx::Offered, "16-bit screen has no OpenGL visual of 24-bit colour"},
};

// Points DISPLAY at the server while it lives, then restores what was there
class DisplayNamed
{
public:
    explicit DisplayNamed(const std::string& name)
    {
        const char* named = std::getenv("DISPLAY");
        hadOne = named != nullptr;
        saved = hadOne ? named : "";
        setenv("DISPLAY", name.c_str(), 1);
    }
    ~DisplayNamed()
    {
        if (hadOne)
            setenv("DISPLAY", saved.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    DisplayNamed(const DisplayNamed&) = delete;
    DisplayNamed& operator=(const DisplayNamed&) = delete;

private:
    bool hadOne = false;
    std::string saved;
};
} // namespace

TEST(DisplayManagerWindow, StartUpOnADisplayItCannotDrawOnFailsWithoutAWindow)
{
    if (displayStarted())
        GTEST_SKIP() << "this process has opened the window already";
    for (const UnusableServer& server : UNUSABLE_SERVERS)
    {
        SCOPED_TRACE(server.what);
        const XServer running(XServer::Reset::Never, server.depth, server.glx);
        ASSERT_TRUE(running.running());
        const DisplayNamed named(running.name());
        const std::string problem = displayProblem();
        EXPECT_NE(problem, "");
        EXPECT_NE(problem.find(server.reason), std::string::npos) << problem;
        EXPECT_EQ(display().startUp(), -1);
        EXPECT_EQ(display().getWindow(), nullptr);
    }
}

TEST(DisplayManagerWindow, AServerWithOpenGLAndA24BitScreenHasNoProblem)
{
    const XServer running(XServer::Reset::Never);
    ASSERT_TRUE(running.running());
    const DisplayNamed named(running.name());
    EXPECT_EQ(displayProblem(), "");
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

namespace
{
// What the X server knows of the window: its title, its class and how many values its desktop icon has
struct WindowNames
{
    std::string title;
    std::string windowClass;
    unsigned long iconValues = 0;
};

WindowNames namesOf(sf::RenderWindow& window)
{
    WindowNames names;
    Display* server = XOpenDisplay(nullptr);
    if (server == nullptr)
        return names;
    const auto handle = static_cast<::Window>(nativeHandle(window));
    char* title = nullptr;
    if (XFetchName(server, handle, &title) != 0 && title != nullptr)
    {
        names.title = title;
        XFree(title);
    }
    XClassHint hint = {};
    if (XGetClassHint(server, handle, &hint) != 0)
    {
        names.windowClass = hint.res_class != nullptr ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    Atom type = 0;
    int format = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(server, handle, XInternAtom(server, "_NET_WM_ICON", False), 0, 1 << 20, False, XA_CARDINAL,
                           &type, &format, &names.iconValues, &after, &data) == Success &&
        data != nullptr)
        XFree(data);
    XCloseDisplay(server);
    return names;
}

// Starts the display with the project's font in reach; false when no window opened
bool startWithFont()
{
    const TempFolder folder;
    folder.provideFont();
    display().startUp();
    return display().getWindow() != nullptr;
}
} // namespace

TEST(DisplayManagerWindow, TheWindowIsVesperineUnlessTheGameSaysOtherwise)
{
    if (displayStarted())
        GTEST_SKIP() << "this process has opened the window already";
    EXPECT_EQ(display().getTitle(), "Vesperine");
    EXPECT_EQ(display().getWindowClass(), "Vesperine");
    ASSERT_TRUE(startWithFont());
    // Showing a frame sends what the window's connection still holds to the server
    display().swapBuffers();
    const WindowNames names = namesOf(*display().getWindow());
    EXPECT_EQ(names.title, "Vesperine");
    EXPECT_EQ(names.windowClass, "Vesperine");
    EXPECT_EQ(names.iconValues, 0u) << "no icon unless given";
}

TEST(DisplayManagerWindow, TitleClassAndIconChosenBeforeStartUpAreTheWindows)
{
    if (displayStarted())
        GTEST_SKIP() << "this process has opened the window already";
    const std::string icon = TempFolder::read(sourceFolder() + "/data/vesperine.png");
    ASSERT_FALSE(icon.empty());
    EXPECT_EQ(display().setIcon("not an image", 12), -1);
    EXPECT_EQ(display().setIcon(icon.data(), icon.size()), 0);
    display().setTitle("Snake at 3 points");
    display().setWindowClass("Snake");
    ASSERT_TRUE(startWithFont());
    display().swapBuffers();
    WindowNames names = namesOf(*display().getWindow());
    EXPECT_EQ(names.title, "Snake at 3 points");
    EXPECT_EQ(names.windowClass, "Snake");
    EXPECT_EQ(names.iconValues, 2u + 64u * 64u) << "a 64 by 64 icon";

    // A title set on the open window retitles it; the class stays
    display().setTitle("Snake at 4 points");
    display().swapBuffers();
    names = namesOf(*display().getWindow());
    EXPECT_EQ(names.title, "Snake at 4 points");
    EXPECT_EQ(names.windowClass, "Snake");
}
