/*
 * Decides whether this desktop can give the game an OpenGL window, and returns an empty string if
 * it can or a short reason if not. displayProblem registers a window class and makes a small
 * window that is never shown. openGlProblem then chooses, checks, sets and makes current a
 * double-buffered RGBA pixel format on that window. Everything it made is undone before it
 * returns, the window before its class.
 */
#include "displayCheck.h"

#include <windows.h>

namespace
{
const wchar_t* const PROBE_CLASS = L"VesperineDisplayProbe";

// What OpenGL says of a pixel format
GlVisual describe(const PIXELFORMATDESCRIPTOR& format)
{
    // Only the flags and colour depths that drawsInFullColour judges are copied.
    GlVisual described;
    described.usesGl = (format.dwFlags & PFD_SUPPORT_OPENGL) != 0;
    described.rgba = format.iPixelType == PFD_TYPE_RGBA;
    described.doubleBuffered = (format.dwFlags & PFD_DOUBLEBUFFER) != 0;
    described.redBits = format.cRedBits;
    described.greenBits = format.cGreenBits;
    described.blueBits = format.cBlueBits;
    return described;
}

// Whether a window of the desktop gets an OpenGL context on a double-buffered pixel format of
// 24-bit colour, as the game's window asks for; the window library fails on a desktop that has none
std::string openGlProblem(HWND window)
{
    HDC device = GetDC(window);
    if (device == nullptr)
        return "the desktop gives no drawing surface";
    PIXELFORMATDESCRIPTOR wanted = {};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = 24;
    wanted.iLayerType = PFD_MAIN_PLANE;
    std::string problem;
    const int format = ChoosePixelFormat(device, &wanted);
    PIXELFORMATDESCRIPTOR got = {};
    // ChoosePixelFormat returns the nearest match, not an exact one, so the format actually chosen
    // is described and judged; a match with 5 red bits is refused here.
    if (format == 0 || DescribePixelFormat(device, format, sizeof got, &got) == 0 || !drawsInFullColour(describe(got)))
        problem = "no OpenGL pixel format of 24-bit colour";
    else if (SetPixelFormat(device, format, &got) == FALSE)
        problem = "its OpenGL pixel format cannot be set";
    else
    {
        HGLRC context = wglCreateContext(device);
        if (context == nullptr || wglMakeCurrent(device, context) == FALSE)
            problem = "no OpenGL driver gives a context";
        // The context is released from the thread before it is deleted, whether or not it became
        // current.
        wglMakeCurrent(nullptr, nullptr);
        if (context != nullptr)
            wglDeleteContext(context);
    }
    // The device context is released on every path once GetDC has succeeded.
    ReleaseDC(window, device);
    return problem;
}
} // namespace

// All six conditions must hold: an RGBA, double-buffered OpenGL format of 8/8/8 bits passes, while
// one of 8/8/5 fails.
bool drawsInFullColour(const GlVisual& visual)
{
    return visual.usesGl && visual.rgba && visual.doubleBuffered && visual.redBits >= 8 && visual.greenBits >= 8 &&
           visual.blueBits >= 8;
}

std::string displayProblem()
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW kind = {};
    kind.style = CS_OWNDC;
    kind.lpfnWndProc = DefWindowProcW;
    kind.hInstance = instance;
    kind.lpszClassName = PROBE_CLASS;
    // A class of this name already registered is taken as usable, not as a failure.
    const bool registered = RegisterClassW(&kind) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    if (!registered)
        return "no window can be made on the desktop";
    // Never shown
    HWND window =
        CreateWindowExW(0, PROBE_CLASS, L"", WS_OVERLAPPEDWINDOW, 0, 0, 16, 16, nullptr, nullptr, instance, nullptr);
    if (window == nullptr)
    {
        // The class is unregistered here too, so a failed attempt leaves nothing behind.
        UnregisterClassW(PROBE_CLASS, instance);
        return "no window can be made on the desktop";
    }
    const std::string problem = openGlProblem(window);
    // Windows refuses to unregister a class that still has windows, so the window goes first.
    DestroyWindow(window);
    UnregisterClassW(PROBE_CLASS, instance);
    return problem;
}
