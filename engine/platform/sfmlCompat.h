#pragma once

#include <SFML/Audio.hpp>
#include <SFML/Graphics.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The SFML calls whose form differs between SFML 2.5/2.6 and SFML 3, each behind one helper here
// (with sfmlCompat.cpp): the rest of the engine, the game, the tests and the tools call these and
// never test a version.

// Windows and fonts

/// A window of this size with a title bar only (no close or resize buttons), in the middle of
/// the screen; it always opens once a display is there.
std::unique_ptr<sf::RenderWindow> openTitledWindow(unsigned width, unsigned height, unsigned bitsPerPixel,
                                                   const std::string& title);

/// Makes the window again as openTitledWindow opens one: this size, a title bar only, in the
/// middle of the screen. The window object stays the same; what was set on it is set afresh.
void reopenTitledWindow(sf::RenderWindow& window, unsigned width, unsigned height, unsigned bitsPerPixel,
                        const std::string& title);

/// Makes the window again over the whole screen, at the screen's own resolution.
void reopenFullScreen(sf::RenderWindow& window, const std::string& title);

/// Gives the window the image as its icon.
inline void setWindowIcon(sf::RenderWindow& window, const sf::Image& image)
{
#if SFML_VERSION_MAJOR >= 3
    window.setIcon(image);
#else
    window.setIcon(image.getSize().x, image.getSize().y, image.getPixelsPtr());
#endif
}

/// Loads the font file. False when it cannot be read as a font.
inline bool openFont(sf::Font& font, const std::string& filename)
{
#if SFML_VERSION_MAJOR >= 3
    return font.openFromFile(filename);
#else
    return font.loadFromFile(filename);
#endif
}

/// Whether a one-character text shows the character at all: SFML 3.1 and later shape text and
/// leave out characters the font has no glyph for, where earlier versions show the font's
/// placeholder glyph for them.
inline bool textShowsCharacter(const sf::Font& font, char32_t codePoint)
{
#if SFML_VERSION_MAJOR > 3 || (SFML_VERSION_MAJOR == 3 && SFML_VERSION_MINOR >= 1)
    return font.hasGlyph(codePoint);
#else
    static_cast<void>(font);
    static_cast<void>(codePoint);
    return true;
#endif
}

/// Whether the window library's own text draws this glyph at all: from SFML 3.1 on, a glyph with
/// nothing in it (a font's empty glyph for a control character) is left out, where earlier
/// versions still draw its padded quad.
inline bool textDrawsGlyph(const sf::Glyph& glyph)
{
#if SFML_VERSION_MAJOR > 3 || (SFML_VERSION_MAJOR == 3 && SFML_VERSION_MINOR >= 1)
    return glyph.bounds.size.x > 0 && glyph.bounds.size.y > 0;
#else
    static_cast<void>(glyph);
    return true;
#endif
}

/// A text drawn in this font, with no string yet.
inline sf::Text makeText(const sf::Font& font)
{
#if SFML_VERSION_MAJOR >= 3
    return sf::Text(font);
#else
    return sf::Text(sf::String(), font);
#endif
}

/// An image of this size from its pixels, four bytes each (red, green, blue, alpha), row by row.
inline sf::Image makeImage(unsigned width, unsigned height, const std::uint8_t* pixels)
{
#if SFML_VERSION_MAJOR >= 3
    return sf::Image(sf::Vector2u(width, height), pixels);
#else
    sf::Image image;
    image.create(width, height, pixels);
    return image;
#endif
}

/// Gives the texture this size, its contents undefined. False when the graphics driver refuses.
inline bool sizeTexture(sf::Texture& texture, sf::Vector2u size)
{
#if SFML_VERSION_MAJOR >= 3
    return texture.resize(size);
#else
    return texture.create(size.x, size.y);
#endif
}

/// Gives the render texture this size, its contents undefined. False when the graphics driver refuses.
inline bool sizeRenderTexture(sf::RenderTexture& texture, sf::Vector2u size)
{
#if SFML_VERSION_MAJOR >= 3
    return texture.resize(size);
#else
    return texture.create(size.x, size.y);
#endif
}

/// The window system's handle of the window (the X window).
inline sf::WindowHandle nativeHandle(const sf::Window& window)
{
#if SFML_VERSION_MAJOR >= 3
    return window.getNativeHandle();
#else
    return window.getSystemHandle();
#endif
}

// Rectangles: left, top, width and height (a rectangle is made from two vectors, which both accept)

template <typename T> T rectLeft(const sf::Rect<T>& rect)
{
#if SFML_VERSION_MAJOR >= 3
    return rect.position.x;
#else
    return rect.left;
#endif
}

template <typename T> T rectTop(const sf::Rect<T>& rect)
{
#if SFML_VERSION_MAJOR >= 3
    return rect.position.y;
#else
    return rect.top;
#endif
}

template <typename T> T rectWidth(const sf::Rect<T>& rect)
{
#if SFML_VERSION_MAJOR >= 3
    return rect.size.x;
#else
    return rect.width;
#endif
}

template <typename T> T rectHeight(const sf::Rect<T>& rect)
{
#if SFML_VERSION_MAJOR >= 3
    return rect.size.y;
#else
    return rect.height;
#endif
}

// Input

/// The key left of 1 on a US keyboard (` and ~).
#if SFML_VERSION_MAJOR >= 3 || SFML_VERSION_MINOR >= 6
inline constexpr sf::Keyboard::Key KEY_GRAVE = sf::Keyboard::Key::Grave;
#else
inline constexpr sf::Keyboard::Key KEY_GRAVE = sf::Keyboard::Key::Tilde;
#endif

/// The window events the engine reads; everything else is Other.
enum class WindowEventKind : int
{
    Other = 0,
    KeyPressed,
    KeyReleased,
    MouseMoved,
    MouseButtonPressed,
    LostFocus,
    /// The desktop asks the window to close (its close button, Alt-F4, the taskbar).
    Closed,
};

/// One queued window event: the key of a key event, the button of a click, and the pointer's
/// place in the window for mouse events.
struct WindowEvent
{
    WindowEventKind kind = WindowEventKind::Other;
    sf::Keyboard::Key key = sf::Keyboard::Key::Unknown;
    sf::Mouse::Button button = sf::Mouse::Button::Left;
    sf::Vector2i position;
};

/// Takes the window's next queued event. False when the queue is empty.
bool pollWindowEvent(sf::Window& window, WindowEvent& event);

// Audio

/// Runs calls with the process's standard error shut (sent nowhere), as the audio library and the
/// system's sound layer below it report every device they try and fail on: over a hundred lines
/// where there is no sound card. Where that cannot be done, runs them as they are.
void withStandardErrorShut(const std::function<void()>& calls);

/// Whether SFML has a sound output device open (it opens one while any audio object exists).
/// Without one, sound sources play nothing, and their answers are not to be relied on.
bool playbackDeviceOpen();

/// Sets whether the sound or music starts again from the beginning when it ends.
template <typename Source> void setSourceLooping(Source& source, bool loop)
{
#if SFML_VERSION_MAJOR >= 3
    source.setLooping(loop);
#else
    source.setLoop(loop);
#endif
}

/// Whether the sound or music starts again from the beginning when it ends.
template <typename Source> bool isSourceLooping(const Source& source)
{
#if SFML_VERSION_MAJOR >= 3
    return source.isLooping();
#else
    return source.getLoop();
#endif
}

/// Detaches the sound from its buffer before the buffer is replaced or goes.
inline void resetSoundBuffer(sf::Sound& sound)
{
#if SFML_VERSION_MAJOR >= 3
    // The buffer detaches its sounds itself when it is replaced or destroyed
    static_cast<void>(sound);
#else
    sound.resetBuffer();
#endif
}

/// The buffer the sound plays, null when it plays none: it has no buffer (SFML 2) or an empty one
/// (SFML 3 gives every sound a buffer).
inline const sf::SoundBuffer* soundBufferOf(const sf::Sound& sound)
{
#if SFML_VERSION_MAJOR >= 3
    const sf::SoundBuffer* buffer = &sound.getBuffer();
#else
    const sf::SoundBuffer* buffer = sound.getBuffer();
#endif
    return buffer == nullptr || buffer->getSampleCount() == 0 ? nullptr : buffer;
}

/// Fills the buffer with `count` interleaved samples laid out as the file's (channels, rate). False
/// when they do not fit that layout.
inline bool loadSamplesLike(sf::SoundBuffer& buffer, const std::int16_t* samples, std::uint64_t count,
                            const sf::InputSoundFile& layout)
{
#if SFML_VERSION_MAJOR >= 3
    return buffer.loadFromSamples(samples, count, layout.getChannelCount(), layout.getSampleRate(),
                                  layout.getChannelMap());
#else
    return buffer.loadFromSamples(samples, count, layout.getChannelCount(), layout.getSampleRate());
#endif
}

/// Opens a one-channel sound file for writing, its format taken from the name's extension.
inline bool openMonoSoundFile(sf::OutputSoundFile& file, const std::string& filename, unsigned sampleRate)
{
#if SFML_VERSION_MAJOR >= 3
    return file.openFromFile(filename, sampleRate, 1, {sf::SoundChannel::Mono});
#else
    return file.openFromFile(filename, sampleRate, 1);
#endif
}
