#pragma once

#include <SFML/Audio.hpp>
#include <memory>
#include <string>

/// A long piece streamed from its file while it plays, under a label. Never copied or moved;
/// holds no audio-device source until a file is opened.
class Music
{
public:
    Music() = default;
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    /// Opens the file for streaming. 0, or -1 when it cannot be opened.
    int load(std::string filename);
    /// Starts the stream, then sets its looping.
    void play(bool loop);
    void stop();
    void pause();
    std::string getLabel() const { return label; }
    void setLabel(std::string newLabel);
    /// The record's stream, null until a file is opened.
    sf::Music* getStream() const { return stream.get(); }
    /// Exchanges streams and labels with another record; the streams themselves stay where they are.
    void swap(Music& other);

private:
    std::unique_ptr<sf::Music> stream;
    std::string label;
};
