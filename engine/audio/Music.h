#pragma once

#include <SFML/Audio.hpp>
#include <memory>
#include <string>

class RegularFile;

/// A long piece streamed from its file while it plays, under a label. Never copied or moved;
/// holds no audio-device source until its stream is first needed.
class Music
{
public:
    Music();
    /// Stops the music and closes its file.
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    /// Stops the stream, then opens the file in it for streaming. 0, or -1 when it cannot be opened
    /// or is no regular file (the stream keeps the file it had).
    int load(std::string filename);
    /// Starts the stream, then sets its looping.
    void play(bool loop);
    /// Stops; the next play starts from the beginning.
    void stop();
    /// Pauses; the next play resumes.
    void pause();
    /// Whether the stream is playing now.
    bool isPlaying() const;
    /// Plays a paused stream on from where it stopped, looping as before; nothing otherwise.
    void resume();
    /// The label the music is found by.
    std::string getLabel() const { return label; }
    /// Sets the label the music is found by.
    void setLabel(std::string newLabel);
    /// The record's stream, built when first asked for; never null.
    sf::Music* getStream() const;
    /// Exchanges streams and labels with another record; the streams themselves stay where they are.
    void swap(Music& other);

private:
    // Built late: an SFML stream takes one of the device's few sources as it is built
    mutable std::unique_ptr<sf::Music> stream;
    // The file the stream reads, opened and checked by the record itself
    std::unique_ptr<RegularFile> source;
    // Whether the stream has opened a file: the library's stream may not be played, paused or
    // stopped before
    bool hasFile = false;
    std::string label;
};
