#pragma once

#include "LoadProblem.h"
#include "LoadReport.h"
#include "Manager.h"
#include "Music.h"
#include "Sound.h"
#include "SpriteReader.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class Sprite;

/// Holds the sprites, sound effects and music the game loads, each found by its label.
class ResourceManager : public Manager
{
public:
    /// Most sprites held at once.
    static constexpr int MAX_SPRITES = 1000;
    /// Most sound effects held at once.
    static constexpr int MAX_SOUNDS = 128;
    /// Most music tracks held at once.
    static constexpr int MAX_MUSICS = 128;
    // The sprite reader's caps, under the names the manager's users know
    /// Most frames a sprite may declare.
    static constexpr int MAX_SPRITE_FRAMES = SpriteReader::MAX_FRAMES;
    /// Most characters across a sprite may declare.
    static constexpr int MAX_SPRITE_WIDTH = SpriteReader::MAX_WIDTH;
    /// Most characters down a sprite may declare.
    static constexpr int MAX_SPRITE_HEIGHT = SpriteReader::MAX_HEIGHT;
    /// Most characters a sprite may hold in all.
    static constexpr int MAX_SPRITE_CELLS = SpriteReader::MAX_CELLS;

    /// The one resource manager.
    static ResourceManager& getInstance();

    /// Sets the three counts to 0 (frees nothing). Always 0.
    int startUp() override;

    /// Reads a sprite file and registers it under the label; a missing file, or anything but a
    /// regular file (a folder, a pipe, a device), reads as empty. 0, or -1 when the table is full.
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

    /// What went wrong in the latest loadSprite, loadSound or loadMusic, in the order found; empty
    /// when it loaded as its file meant. A sprite with problems is still registered as read.
    std::vector<LoadReport> getLoadProblems() const { return problems; }
    /// Calls `tell` with each problem as a load finds it (an empty function stops the calls). The
    /// log is never told.
    void setLoadCallback(std::function<void(const LoadReport&)> tell) { callback = std::move(tell); }
    /// Whether a data file can be read, without reading it: None, MissingFile, NotRegularFile or Unreadable.
    static LoadProblem fileProblem(const std::string& filename);
    /// Pauses every sound effect and music that is playing, for resumeAudio to play on.
    void pauseAudio();
    /// Plays on what pauseAudio paused, and nothing else.
    void resumeAudio();

private:
    ResourceManager() = default;
    ~ResourceManager();

    std::array<Sprite*, MAX_SPRITES> sprites{};
    int spriteCount = 0;
    std::array<Sound, MAX_SOUNDS> sounds;
    int soundCount = 0;
    std::array<Music, MAX_MUSICS> musics;
    int musicCount = 0;
    std::vector<LoadReport> problems;
    std::function<void(const LoadReport&)> callback;

    // Starts the latest load's list of problems afresh
    void startLoad() { problems.clear(); }
    // Adds one problem of the load of `filename` under `label`, and tells the callback
    void report(LoadReport found, const std::string& filename, const std::string& label);
    // Reports why the file cannot be read, if it cannot. True when it can.
    bool reportFile(const std::string& filename, const std::string& label);
    // What pauseAudio paused, by place in the tables
    std::array<bool, MAX_SOUNDS> pausedSounds{};
    std::array<bool, MAX_MUSICS> pausedMusics{};
};
