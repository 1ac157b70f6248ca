/*
 * These tests cover Music, a labelled record that owns one sf::Music stream from construction
 * onward and opens files into it. The fixture writes a four-second tone as WAV and as FLAC, plus a
 * FLAC-headed file with no decodable audio, so each load can succeed or fail on a known file.
 * Loads report 0 or -1 and never replace the stream object, and a failed load stops playback.
 * play(loop) sets looping, pause keeps the offset, stop rewinds, and swap exchanges streams and
 * labels. Tests that need the playing state skip when no audio device is open.
 */
#include "Music.h"

#include "AudioFiles.h"
#include "Sound.h"
#include "TempFolder.h"
#include "sfmlCompat.h"

#include <SFML/Audio.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// The stream buffers a few seconds ahead, so a piece longer than that shows looping set after playback begins
class MusicAudio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeTone("theme.wav", toneSamples(4.0f)));
        ASSERT_TRUE(writeTone("theme.flac", toneSamples(4.0f)));
        folder.write("junk.flac", "fLaC and then nothing a decoder could use");
    }

    TempFolder folder;
};
} // namespace

TEST_F(MusicAudio, NewRecordHasNothingToPlay)
{
    // With nothing loaded, play, pause and stop must simply return; only the label is checked.
    Music music;
    EXPECT_EQ(music.getLabel(), "");
    music.play(true);
    music.pause();
    music.stop();
    music.setLabel("Theme");
    EXPECT_EQ(music.getLabel(), "Theme");
}

TEST_F(MusicAudio, TheStreamIsThereBeforeAnyFileAndStaysTheSame)
{
    Music music;
    // The stream exists before any file is opened, with zero duration and Stopped status.
    sf::Music* stream = music.getStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->getStatus(), sf::SoundSource::Status::Stopped);
    EXPECT_EQ(stream->getDuration(), sf::Time::Zero);
    EXPECT_EQ(music.getStream(), stream) << "asked again";

    // Loading opens the file in that same stream
    ASSERT_EQ(music.load("theme.wav"), 0);
    EXPECT_EQ(music.getStream(), stream);
    EXPECT_EQ(stream->getDuration(), sf::seconds(4));
    // A missing file returns -1 but leaves the same stream object in place.
    EXPECT_EQ(music.load("missing.wav"), -1);
    EXPECT_EQ(music.getStream(), stream);
}

TEST_F(MusicAudio, AFailedLoadStopsThePlayingRecordFirst)
{
    // The empty name is a failure case alongside a missing file and an undecodable one.
    for (const char* filename : {"missing.wav", "junk.flac", ""})
    {
        SCOPED_TRACE(filename);
        Music music;
        ASSERT_EQ(music.load("theme.wav"), 0);
        // Loading works without a device, but reaching Playing needs one, so the skip comes after
        // the load.
        if (!audioDeviceOpen())
            GTEST_SKIP() << "no audio device";
        music.play(true);
        ASSERT_EQ(music.getStream()->getStatus(), sf::SoundSource::Status::Playing);
        EXPECT_EQ(music.load(filename), -1);
        // The failed load has halted the stream that was playing before it.
        EXPECT_EQ(music.getStream()->getStatus(), sf::SoundSource::Status::Stopped);
    }
}

TEST_F(MusicAudio, OpensWavAndFlac)
{
    for (const char* filename : {"theme.wav", "theme.flac"})
    {
        SCOPED_TRACE(filename);
        Music music;
        EXPECT_EQ(music.load(filename), 0);
        ASSERT_NE(music.getStream(), nullptr);
        // Both formats decode to the same four seconds.
        EXPECT_EQ(music.getStream()->getDuration(), sf::seconds(4));
    }
}

TEST_F(MusicAudio, UnreadableFileFailsAndKeepsTheRecord)
{
    Music music;
    for (const char* filename : {"missing.wav", "junk.flac", ""})
    {
        SCOPED_TRACE(filename);
        EXPECT_EQ(music.load(filename), -1);
        // On a record with nothing loaded, each failure leaves the duration at zero.
        EXPECT_EQ(music.getStream()->getDuration(), sf::Time::Zero);
    }
    ASSERT_EQ(music.load("theme.wav"), 0);
    const sf::Music* opened = music.getStream();
    EXPECT_EQ(music.load("missing.wav"), -1);
    EXPECT_EQ(music.getStream(), opened) << "the open stream stays";
}

TEST_F(MusicAudio, LoopingPlayComesRoundWithoutEnd)
{
    Music music;
    ASSERT_EQ(music.load("theme.wav"), 0);
    if (!audioDeviceOpen())
        GTEST_SKIP() << "no audio device";
    music.play(true);
    sf::Music& stream = *music.getStream();
    // play(true) must turn on the stream's own looping flag.
    EXPECT_TRUE(isSourceLooping(stream));
    EXPECT_EQ(stream.getStatus(), sf::SoundSource::Status::Playing);

    // Jump close to the end; the offset comes round to the start and the stream plays on
    stream.setPlayingOffset(sf::milliseconds(3800));
    // At 3800 ms only 200 ms remain of the 4 s tone, so an offset under 3 s can only come from
    // wrapping back to the start.
    EXPECT_TRUE(eventually([&] { return stream.getPlayingOffset() < sf::seconds(3); }));
    EXPECT_EQ(stream.getStatus(), sf::SoundSource::Status::Playing);
    music.stop();
    EXPECT_EQ(stream.getStatus(), sf::SoundSource::Status::Stopped);
}

TEST_F(MusicAudio, PlayOnceEnds)
{
    Music music;
    ASSERT_EQ(music.load("theme.wav"), 0);
    if (!audioDeviceOpen())
        GTEST_SKIP() << "no audio device";
    music.play(false);
    sf::Music& stream = *music.getStream();
    EXPECT_FALSE(isSourceLooping(stream));
    // Without looping, the last 200 ms run out and the stream reaches Stopped on its own.
    stream.setPlayingOffset(sf::milliseconds(3800));
    EXPECT_TRUE(eventually([&] { return stream.getStatus() == sf::SoundSource::Status::Stopped; }));
}

TEST_F(MusicAudio, PauseResumesAndStopStartsOver)
{
    Music music;
    ASSERT_EQ(music.load("theme.flac"), 0);
    if (!audioDeviceOpen())
        GTEST_SKIP() << "no audio device";
    sf::Music& stream = *music.getStream();
    music.play(false);
    // Two seconds into the four-second tone, so a restart can be told apart from a resume.
    stream.setPlayingOffset(sf::seconds(2));

    music.pause();
    EXPECT_EQ(stream.getStatus(), sf::SoundSource::Status::Paused);
    const sf::Time pausedAt = stream.getPlayingOffset();
    EXPECT_GE(pausedAt, sf::seconds(2));
    music.play(false);
    EXPECT_EQ(stream.getStatus(), sf::SoundSource::Status::Playing);
    // Resuming continues from the paused offset rather than from zero.
    EXPECT_GE(stream.getPlayingOffset(), pausedAt);

    music.stop();
    EXPECT_EQ(stream.getStatus(), sf::SoundSource::Status::Stopped);
    EXPECT_EQ(stream.getPlayingOffset(), sf::Time::Zero);
    music.play(false);
    EXPECT_EQ(stream.getStatus(), sf::SoundSource::Status::Playing);
    // After stop, play starts from zero, so the offset falls below the 2 s reached before.
    EXPECT_LT(stream.getPlayingOffset(), sf::seconds(2));
    music.stop();
}

TEST_F(MusicAudio, SwapExchangesStreamsAndLabels)
{
    Music first;
    Music second;
    ASSERT_EQ(first.load("theme.wav"), 0);
    first.setLabel("First");
    second.setLabel("Second");
    const sf::Music* stream = first.getStream();
    // swap moves the stream objects themselves: afterwards, second holds the loaded stream and
    // first holds the empty one.
    first.swap(second);
    EXPECT_NE(first.getStream(), stream);
    EXPECT_EQ(first.getStream()->getDuration(), sf::Time::Zero);
    EXPECT_EQ(first.getLabel(), "Second");
    EXPECT_EQ(second.getStream(), stream);
    EXPECT_EQ(second.getLabel(), "First");
}
