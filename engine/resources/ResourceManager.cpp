#include "ResourceManager.h"

#include "RegularFile.h"
#include "Sprite.h"
#include "systemFiles.h"

#include <SFML/System/Err.hpp>
#include <cerrno>
#include <cstddef>
#include <istream>
#include <string>
#include <utility>

namespace
{
// Whether a table entry carries the label; a sprite slot may be empty
bool hasLabel(Sprite* sprite, const std::string& label)
{
    return sprite != nullptr && sprite->getLabel() == label;
}

template <typename Record> bool hasLabel(const Record& record, const std::string& label)
{
    return record.getLabel() == label;
}

// The index of the first of a table's `count` entries with the label, or -1
template <typename Table> int findLabel(const Table& table, int count, const std::string& label)
{
    for (int i = 0; i < count; ++i)
        if (hasLabel(table[static_cast<std::size_t>(i)], label))
            return i;
    return -1;
}
} // namespace

ResourceManager& ResourceManager::getInstance()
{
    // The records use the audio library's error stream until they are destroyed at exit, so that
    // stream is built first, to outlive them
    static_cast<void>(sf::err());
    static ResourceManager instance;
    return instance;
}

ResourceManager::~ResourceManager()
{
    for (int i = 0; i < spriteCount; ++i)
        delete sprites[static_cast<std::size_t>(i)];
}

void ResourceManager::pauseAudio()
{
    for (int i = 0; i < soundCount; ++i)
    {
        pausedSounds[i] = sounds[i].isPlaying();
        if (pausedSounds[i])
            sounds[i].pause();
    }
    for (int i = 0; i < musicCount; ++i)
    {
        pausedMusics[i] = musics[i].isPlaying();
        if (pausedMusics[i])
            musics[i].pause();
    }
}

void ResourceManager::resumeAudio()
{
    for (int i = 0; i < soundCount; ++i)
        if (std::exchange(pausedSounds[i], false))
            sounds[i].resume();
    for (int i = 0; i < musicCount; ++i)
        if (std::exchange(pausedMusics[i], false))
            musics[i].resume();
}

int ResourceManager::startUp()
{
    spriteCount = 0;
    soundCount = 0;
    musicCount = 0;
    return 0;
}

LoadProblem ResourceManager::fileProblem(const std::string& filename)
{
    if (filename.empty())
        return LoadProblem::MissingFile;
    // A folder on the way that may not be searched hides the file: it cannot be read
    const FileKind kind = kindOfName(filename);
    if (kind == FileKind::Missing)
        return errno == EACCES ? LoadProblem::Unreadable : LoadProblem::MissingFile;
    if (kind != FileKind::RegularFile)
        return LoadProblem::NotRegularFile;
    if (!mayRead(filename))
        return LoadProblem::Unreadable;
    return LoadProblem::None;
}

void ResourceManager::report(LoadReport found, const std::string& filename, const std::string& label)
{
    found.file = filename;
    found.label = label;
    problems.push_back(found);
    if (callback)
        callback(problems.back());
}

bool ResourceManager::reportFile(const std::string& filename, const std::string& label)
{
    const LoadProblem problem = fileProblem(filename);
    if (problem == LoadProblem::None)
        return true;
    LoadReport found;
    found.problem = problem;
    found.detail = loadProblemName(problem);
    report(found, filename, label);
    return false;
}

int ResourceManager::loadSprite(std::string filename, std::string label)
{
    startLoad();
    if (spriteCount >= MAX_SPRITES)
    {
        report(LoadReport{LoadProblem::TableFull, "", "", 0, "the sprite table is full"}, filename, label);
        return -1;
    }
    // A file that did not open, or is no regular file, reads as empty sections
    RegularFile file;
    const bool opened = file.open(filename);
    std::vector<LoadReport> found;
    std::istream text(&file);
    Sprite* sprite = SpriteReader::read(text, &found).release();
    // What is wrong inside a file counts only when there is a file to be wrong
    if (opened || reportFile(filename, label))
        for (const LoadReport& problem : found)
            report(problem, filename, label);
    sprite->setLabel(label);
    sprites[static_cast<std::size_t>(spriteCount)] = sprite;
    ++spriteCount;
    return 0;
}

int ResourceManager::unloadSprite(std::string label)
{
    const int i = findLabel(sprites, spriteCount, label);
    if (i < 0)
        return -1;
    delete sprites[static_cast<std::size_t>(i)];
    for (int j = i; j < spriteCount - 1; ++j)
        sprites[static_cast<std::size_t>(j)] = sprites[static_cast<std::size_t>(j + 1)];
    --spriteCount;
    sprites[static_cast<std::size_t>(spriteCount)] = nullptr;
    return 0;
}

Sprite* ResourceManager::getSprite(std::string label) const
{
    const int i = findLabel(sprites, spriteCount, label);
    return i < 0 ? nullptr : sprites[static_cast<std::size_t>(i)];
}

int ResourceManager::loadSound(std::string filename, std::string label)
{
    startLoad();
    if (soundCount >= MAX_SOUNDS)
    {
        report(LoadReport{LoadProblem::TableFull, "", "", 0, "the sound table is full"}, filename, label);
        return -1;
    }
    Sound& record = sounds[static_cast<std::size_t>(soundCount)];
    if (record.load(filename) != 0)
    {
        if (reportFile(filename, label))
            report(LoadReport{LoadProblem::NotAudio, "", "", 0, "the audio library cannot read it as sound"}, filename,
                   label);
        return -1;
    }
    record.setLabel(std::move(label));
    ++soundCount;
    return 0;
}

int ResourceManager::unloadSound(std::string label)
{
    const int i = findLabel(sounds, soundCount, label);
    if (i < 0)
        return -1;
    // Each later record takes over the next one's data and label
    for (int j = i; j < soundCount - 1; ++j)
        sounds[static_cast<std::size_t>(j)] = sounds[static_cast<std::size_t>(j + 1)];
    --soundCount;
    return 0;
}

Sound* ResourceManager::getSound(std::string label)
{
    const int i = findLabel(sounds, soundCount, label);
    return i < 0 ? nullptr : &sounds[static_cast<std::size_t>(i)];
}

int ResourceManager::loadMusic(std::string filename, std::string label)
{
    startLoad();
    if (musicCount >= MAX_MUSICS)
    {
        report(LoadReport{LoadProblem::TableFull, "", "", 0, "the music table is full"}, filename, label);
        return -1;
    }
    if (label.empty())
    {
        report(LoadReport{LoadProblem::EmptyLabel, "", "", 0, "music needs a label"}, filename, label);
        return -1;
    }
    Music& record = musics[static_cast<std::size_t>(musicCount)];
    if (record.load(filename) != 0)
    {
        if (reportFile(filename, label))
            report(LoadReport{LoadProblem::NotAudio, "", "", 0, "the audio library cannot read it as music"}, filename,
                   label);
        return -1;
    }
    record.setLabel(std::move(label));
    ++musicCount;
    return 0;
}

int ResourceManager::unloadMusic(std::string label)
{
    if (label.empty())
        return -1;
    const int i = findLabel(musics, musicCount, label);
    if (i < 0)
        return -1;
    Music& record = musics[static_cast<std::size_t>(i)];
    record.setLabel("");
    record.stop();
    // Records never move (a stream plays from its own thread), so their streams shift down instead
    for (int j = i; j < musicCount - 1; ++j)
        musics[static_cast<std::size_t>(j)].swap(musics[static_cast<std::size_t>(j + 1)]);
    --musicCount;
    // Close the removed stream, so that it gives its file and audio-device source back
    Music closed;
    musics[static_cast<std::size_t>(musicCount)].swap(closed);
    return 0;
}

Music* ResourceManager::getMusic(std::string label)
{
    if (label.empty())
        return nullptr;
    const int i = findLabel(musics, musicCount, label);
    return i < 0 ? nullptr : &musics[static_cast<std::size_t>(i)];
}
