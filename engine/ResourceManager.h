#pragma once

#include "Color.h"
#include "Manager.h"
#include "Music.h"
#include "Sound.h"

#include <array>
#include <istream>
#include <string>
#include <vector>

class Sprite;

/// Holds the sprites, sound effects and music the game loads, each found by its label.
class ResourceManager : public Manager
{
public:
    static constexpr int MAX_SPRITES = 1000;
    static constexpr int MAX_SOUNDS = 128;
    static constexpr int MAX_MUSICS = 128;
    // Most a sprite file may declare; beyond them it is read as a sprite with no frames and no size
    static constexpr int MAX_SPRITE_FRAMES = 256;
    static constexpr int MAX_SPRITE_WIDTH = 256;
    static constexpr int MAX_SPRITE_HEIGHT = 256;
    // Most characters a sprite holds: frames x width x height may declare no more, rows longer than
    // declared are kept only up to it in all, and no line is read longer than it
    static constexpr int MAX_SPRITE_CELLS = 1 << 22;

    static ResourceManager& getInstance();

    /// Sets the three counts to 0 (frees nothing). Always 0.
    int startUp() override;

    /// Reads a sprite file and registers it under the label. 0, or -1 when the sprite table is full.
    int loadSprite(std::string filename, std::string label);
    /// Deletes the first sprite with the label. 0, or -1 if none.
    int unloadSprite(std::string label);
    /// The first sprite with the label, or null.
    Sprite* getSprite(std::string label) const;

    /// Loads a sound file into the next free record. 0, or -1 when full or unreadable.
    int loadSound(std::string filename, std::string label);
    /// Removes the first sound with the label, keeping the others findable. 0, or -1 if none.
    int unloadSound(std::string label);
    /// The first sound with the label, or null.
    Sound* getSound(std::string label);

    /// Opens a music file in the next free record. 0, or -1 when full, unlabelled or unreadable.
    int loadMusic(std::string filename, std::string label);
    /// Stops and removes the first music with the label. 0, or -1 if none or for the empty label.
    int unloadMusic(std::string label);
    /// The first music with the label, or null (always null for the empty label).
    Music* getMusic(std::string label);

private:
    ResourceManager() = default;
    ~ResourceManager();

    std::array<Sprite*, MAX_SPRITES> sprites{};
    int spriteCount = 0;
    std::array<Sound, MAX_SOUNDS> sounds;
    int soundCount = 0;
    std::array<Music, MAX_MUSICS> musics;
    int musicCount = 0;
};

/// The lines of one section of a sprite file, from the stream's current place; each line keeps at
/// most MAX_SPRITE_CELLS characters.
std::vector<std::string> readSection(std::istream& stream, const std::string& tag);
/// A copy with every ASCII capital lowered.
std::string toLowerCase(std::string text);
/// The colour for a header colour number; Undefined outside -1..7.
Color toColor(int value);
