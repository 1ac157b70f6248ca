#include "sfmlCompat.h"

#include <optional>
#if SFML_VERSION_MAJOR < 3
#include <AL/alc.h>
#include <SFML/Audio/AlResource.hpp>
#endif
#include <cstdio>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

std::unique_ptr<sf::RenderWindow> openTitledWindow(unsigned width, unsigned height, unsigned bitsPerPixel,
                                                   const std::string& title)
{
#if SFML_VERSION_MAJOR >= 3
    auto window = std::make_unique<sf::RenderWindow>(sf::VideoMode({width, height}, bitsPerPixel), title,
                                                     sf::Style::Titlebar, sf::State::Windowed, sf::ContextSettings());
    const sf::Vector2u screen = sf::VideoMode::getDesktopMode().size;
#else
    auto window = std::make_unique<sf::RenderWindow>(sf::VideoMode(width, height, bitsPerPixel), title,
                                                     sf::Style::Titlebar, sf::ContextSettings());
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const sf::Vector2u screen(desktop.width, desktop.height);
#endif
    // Placed by the game itself, so that it stands whole in the middle of the screen also where no
    // window manager places it (the library's own guess can leave it partly off the screen)
    const auto centred = [](unsigned screenSize, unsigned size)
    { return screenSize > size ? static_cast<int>((screenSize - size) / 2) : 0; };
    window->setPosition(sf::Vector2i(centred(screen.x, width), centred(screen.y, height)));
    return window;
}

void reopenTitledWindow(sf::RenderWindow& window, unsigned width, unsigned height, unsigned bitsPerPixel,
                        const std::string& title)
{
#if SFML_VERSION_MAJOR >= 3
    window.create(sf::VideoMode({width, height}, bitsPerPixel), title, sf::Style::Titlebar, sf::State::Windowed,
                  sf::ContextSettings());
    const sf::Vector2u screen = sf::VideoMode::getDesktopMode().size;
#else
    window.create(sf::VideoMode(width, height, bitsPerPixel), title, sf::Style::Titlebar, sf::ContextSettings());
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const sf::Vector2u screen(desktop.width, desktop.height);
#endif
    // In the middle of the screen, as the first window stood
    const auto centred = [](unsigned screenSize, unsigned size)
    { return screenSize > size ? static_cast<int>((screenSize - size) / 2) : 0; };
    window.setPosition(sf::Vector2i(centred(screen.x, width), centred(screen.y, height)));
}

void reopenFullScreen(sf::RenderWindow& window, const std::string& title)
{
#if SFML_VERSION_MAJOR >= 3
    window.create(sf::VideoMode::getDesktopMode(), title, sf::Style::Default, sf::State::Fullscreen,
                  sf::ContextSettings());
#else
    window.create(sf::VideoMode::getDesktopMode(), title, sf::Style::Fullscreen);
#endif
}

bool pollWindowEvent(sf::Window& window, WindowEvent& event)
{
    event = WindowEvent();
#if SFML_VERSION_MAJOR >= 3
    const std::optional<sf::Event> next = window.pollEvent();
    if (!next)
        return false;
    if (const auto* pressed = next->getIf<sf::Event::KeyPressed>())
    {
        event.kind = WindowEventKind::KeyPressed;
        event.key = pressed->code;
    }
    else if (const auto* released = next->getIf<sf::Event::KeyReleased>())
    {
        event.kind = WindowEventKind::KeyReleased;
        event.key = released->code;
    }
    else if (const auto* moved = next->getIf<sf::Event::MouseMoved>())
    {
        event.kind = WindowEventKind::MouseMoved;
        event.position = moved->position;
    }
    else if (const auto* clicked = next->getIf<sf::Event::MouseButtonPressed>())
    {
        event.kind = WindowEventKind::MouseButtonPressed;
        event.button = clicked->button;
        event.position = clicked->position;
    }
    else if (next->is<sf::Event::FocusLost>())
    {
        event.kind = WindowEventKind::LostFocus;
    }
    else if (next->is<sf::Event::Closed>())
        event.kind = WindowEventKind::Closed;
#else
    sf::Event next;
    if (!window.pollEvent(next))
        return false;
    switch (next.type)
    {
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        event.kind = next.type == sf::Event::KeyPressed ? WindowEventKind::KeyPressed : WindowEventKind::KeyReleased;
        event.key = next.key.code;
        break;
    case sf::Event::MouseMoved:
        event.kind = WindowEventKind::MouseMoved;
        event.position = sf::Vector2i(next.mouseMove.x, next.mouseMove.y);
        break;
    case sf::Event::MouseButtonPressed:
        event.kind = WindowEventKind::MouseButtonPressed;
        event.button = next.mouseButton.button;
        event.position = sf::Vector2i(next.mouseButton.x, next.mouseButton.y);
        break;
    case sf::Event::LostFocus:
        event.kind = WindowEventKind::LostFocus;
        break;
    case sf::Event::Closed:
        event.kind = WindowEventKind::Closed;
        break;
    default:
        break;
    }
#endif
    return true;
}

#if SFML_VERSION_MAJOR < 3
namespace
{
// A share in the audio device, which the library keeps open while any share is held
class AudioDeviceHold : public sf::AlResource
{
};
} // namespace
#endif

#if SFML_VERSION_MAJOR < 3
namespace
{
// Opens the audio device for the whole run, with standard error shut while it tries (below)
const AudioDeviceHold& holdTheDevice()
{
    static std::optional<AudioDeviceHold> hold;
    withStandardErrorShut([] { hold.emplace(); });
    if (alcGetCurrentContext() == nullptr)
        std::fputs("Failed to open the audio device: playing without sound\n", stderr);
    return *hold;
}
} // namespace
#endif

void withStandardErrorShut(const std::function<void()>& calls)
{
#ifdef _WIN32
    calls();
#else
    std::fflush(stderr);
    const int errors = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    const bool shut = errors >= 0 && nowhere >= 0 && dup2(nowhere, STDERR_FILENO) >= 0;
    calls();
    std::fflush(stderr);
    if (shut)
        dup2(errors, STDERR_FILENO);
    if (nowhere >= 0)
        close(nowhere);
    if (errors >= 0)
        close(errors);
#endif
}

bool playbackDeviceOpen()
{
#if SFML_VERSION_MAJOR >= 3
    // Where the system offers no output device, SFML plays into its own null device, which
    // discards everything: that is no device to the engine. The null device is never the default.
#if SFML_VERSION_MINOR >= 1
    return sf::PlaybackDevice::isDefaultDevice();
#else
    const std::optional<std::string> device = sf::PlaybackDevice::getDevice();
    return device.has_value() && *device != "NULL Playback Device";
#endif
#else
    // Held for the whole run, so that the device is tried, and a failure reported, only once
    static const AudioDeviceHold& hold = holdTheDevice();
    static_cast<void>(hold);
    // SFML reports a device that failed to open only as text and then lets every call fail; the
    // audio library knows whether it has a context
    return alcGetCurrentContext() != nullptr;
#endif
}
