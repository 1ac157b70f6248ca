#include "sfmlCompat.h"

#if SFML_VERSION_MAJOR >= 3
#include <optional>
#else
#include <AL/alc.h>
#include <SFML/Audio/AlResource.hpp>
#endif

std::unique_ptr<sf::RenderWindow> openTitledWindow(unsigned width, unsigned height, unsigned bitsPerPixel,
                                                   const std::string& title)
{
#if SFML_VERSION_MAJOR >= 3
    return std::make_unique<sf::RenderWindow>(sf::VideoMode({width, height}, bitsPerPixel), title, sf::Style::Titlebar,
                                              sf::State::Windowed, sf::ContextSettings());
#else
    return std::make_unique<sf::RenderWindow>(sf::VideoMode(width, height, bitsPerPixel), title, sf::Style::Titlebar,
                                              sf::ContextSettings());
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
    static const AudioDeviceHold hold;
    // SFML reports a device that failed to open only as text and then lets every call fail; the
    // audio library knows whether it has a context
    return alcGetCurrentContext() != nullptr;
#endif
}
