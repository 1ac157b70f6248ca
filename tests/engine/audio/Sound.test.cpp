#include "Sound.h"

#include "AudioFiles.h"
#include "Music.h"
#include "NoSoundDevices.h"
#include "ResourceManager.h"
#include "TempFolder.h"
#include "sfmlCompat.h"

#include <SFML/Audio.hpp>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
class SoundAudio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeTone("short.wav", toneSamples(0.5f)));
        ASSERT_TRUE(writeTone("long.flac", toneSamples(3.0f)));
        folder.write("junk.wav", "RIFF but not really a wave file");
    }

    TempFolder folder;
};

// A sound that has played at least `offset` into its data
void playUntil(Sound& sound, sf::Time offset)
{
    sound.play(false);
    ASSERT_TRUE(eventually([&] { return sound.getPlayingOffset() >= offset; }));
}
} // namespace

TEST_F(SoundAudio, NewRecordPlaysNothing)
{
    Sound sound;
    EXPECT_EQ(sound.getLabel(), "");
    EXPECT_EQ(soundBufferOf(sound.getPlayer()), nullptr);
    sound.play(true);
    sound.pause();
    sound.stop();
    EXPECT_EQ(sound.getStatus(), sf::SoundSource::Status::Stopped);
    EXPECT_EQ(sound.getPlayingOffset(), sf::Time::Zero);
}

TEST_F(SoundAudio, LoadsWavAndFlac)
{
    Sound sound;
    EXPECT_EQ(sound.load("short.wav"), 0);
    EXPECT_EQ(sampleCountOf(sound), TONE_SAMPLE_RATE / 2);
    EXPECT_EQ(sound.load("long.flac"), 0);
    EXPECT_EQ(sampleCountOf(sound), TONE_SAMPLE_RATE * 3) << "a second load replaces the data";
}

TEST_F(SoundAudio, UnreadableFileFailsAndKeepsTheRecord)
{
    Sound sound;
    ASSERT_EQ(sound.load("short.wav"), 0);
    for (const char* filename : {"missing.wav", "junk.wav", ""})
    {
        SCOPED_TRACE(filename);
        EXPECT_EQ(sound.load(filename), -1);
        EXPECT_EQ(sampleCountOf(sound), TONE_SAMPLE_RATE / 2);
    }
    Sound fresh;
    EXPECT_EQ(fresh.load("missing.wav"), -1);
    EXPECT_EQ(soundBufferOf(fresh.getPlayer()), nullptr);
}

TEST_F(SoundAudio, LabelIsKept)
{
    Sound sound;
    sound.setLabel("Sword");
    EXPECT_EQ(sound.getLabel(), "Sword");
}

TEST_F(SoundAudio, PlayerCopyPlaysTheRecordsData)
{
    Sound sound;
    ASSERT_EQ(sound.load("long.flac"), 0);
    const sf::Sound first = sound.getPlayer();
    const sf::Sound second = sound.getPlayer();
    ASSERT_NE(soundBufferOf(first), nullptr);
    EXPECT_EQ(soundBufferOf(first), soundBufferOf(second));
    EXPECT_EQ(soundBufferOf(first)->getSampleCount(), TONE_SAMPLE_RATE * 3);
}

TEST_F(SoundAudio, PlayingAgainRestartsInsteadOfLayering)
{
    Sound sound;
    ASSERT_EQ(sound.load("long.flac"), 0);
    if (!audioDeviceOpen())
        GTEST_SKIP() << "no audio device";
    playUntil(sound, sf::milliseconds(500));

    sound.play(false);
    EXPECT_EQ(sound.getStatus(), sf::SoundSource::Status::Playing);
    EXPECT_LT(sound.getPlayingOffset(), sf::milliseconds(500)) << "the one player went back to the start";
    sound.stop();
}

TEST_F(SoundAudio, PauseThenPlayResumes)
{
    Sound sound;
    ASSERT_EQ(sound.load("long.flac"), 0);
    if (!audioDeviceOpen())
        GTEST_SKIP() << "no audio device";
    playUntil(sound, sf::milliseconds(500));

    sound.pause();
    EXPECT_EQ(sound.getStatus(), sf::SoundSource::Status::Paused);
    const sf::Time pausedAt = sound.getPlayingOffset();
    EXPECT_GE(pausedAt, sf::milliseconds(500));

    sound.play(false);
    EXPECT_EQ(sound.getStatus(), sf::SoundSource::Status::Playing);
    EXPECT_GE(sound.getPlayingOffset(), pausedAt);
    sound.stop();
}

TEST_F(SoundAudio, StopThenPlayStartsOver)
{
    Sound sound;
    ASSERT_EQ(sound.load("long.flac"), 0);
    if (!audioDeviceOpen())
        GTEST_SKIP() << "no audio device";
    playUntil(sound, sf::milliseconds(500));

    sound.stop();
    EXPECT_EQ(sound.getStatus(), sf::SoundSource::Status::Stopped);
    EXPECT_EQ(sound.getPlayingOffset(), sf::Time::Zero);

    sound.play(false);
    EXPECT_EQ(sound.getStatus(), sf::SoundSource::Status::Playing);
    EXPECT_LT(sound.getPlayingOffset(), sf::milliseconds(500));
    sound.stop();
}

TEST_F(SoundAudio, PlayOnceEndsAndLoopRepeats)
{
    Sound once;
    ASSERT_EQ(once.load("short.wav"), 0);
    if (!audioDeviceOpen())
        GTEST_SKIP() << "no audio device";
    once.play(false);
    EXPECT_FALSE(isSourceLooping(once.getPlayer()));
    EXPECT_TRUE(eventually([&] { return once.getStatus() == sf::SoundSource::Status::Stopped; }));

    Sound looping;
    ASSERT_EQ(looping.load("short.wav"), 0);
    looping.play(true);
    EXPECT_TRUE(isSourceLooping(looping.getPlayer()));
    // Past the end of its half second the offset comes round again while it keeps playing
    ASSERT_TRUE(eventually([&] { return looping.getPlayingOffset() >= sf::milliseconds(400); }));
    EXPECT_TRUE(eventually([&] { return looping.getPlayingOffset() < sf::milliseconds(300); }));
    EXPECT_EQ(looping.getStatus(), sf::SoundSource::Status::Playing);
    looping.stop();
}

TEST_F(SoundAudio, AssignedRecordPlaysItsOwnCopy)
{
    Sound source;
    ASSERT_EQ(source.load("short.wav"), 0);
    source.setLabel("Source");
    Sound copy;
    copy = source;
    EXPECT_EQ(copy.getLabel(), "Source");
    EXPECT_EQ(sampleCountOf(copy), TONE_SAMPLE_RATE / 2);
    EXPECT_NE(soundBufferOf(copy.getPlayer()), soundBufferOf(source.getPlayer()));

    // Reloading the original leaves the copy's data alone
    ASSERT_EQ(source.load("long.flac"), 0);
    EXPECT_EQ(sampleCountOf(copy), TONE_SAMPLE_RATE / 2);

    // Assigning an empty record empties this one
    copy = Sound();
    EXPECT_EQ(copy.getLabel(), "");
    EXPECT_EQ(soundBufferOf(copy.getPlayer()), nullptr);
}

namespace
{
// What the program does with its sounds, in a process whose audio library finds no device: the
// game's twelve effects and its music loaded, each played, then the program ends
[[noreturn]] void playTheGamesAudioWithoutADevice()
{
    const NoSoundDevices none;
    ResourceManager& resources = ResourceManager::getInstance();
    const std::string sounds = std::string(VP_SOURCE_DIR) + "/sounds/";
    const char* const effects[] = {"sword.wav",        "magic-spell.wav", "boss-magic-1.wav",  "boss-magic-2.wav",
                                   "player-death.wav", "enemy-death.wav", "boss-magic-3.flac", "door-open.wav",
                                   "button-press.wav", "damage.wav",      "powerup.wav",       "spawn.wav"};
    resources.loadMusic(sounds + "dungeon.wav", "Dungeon");
    for (const char* effect : effects)
        resources.loadSound(sounds + effect, effect);
    resources.getMusic("Dungeon")->play(true);
    for (const char* effect : effects)
        if (Sound* sound = resources.getSound(effect))
            sound->play(false);
    std::exit(audioDeviceOpen() ? 1 : 0);
}
} // namespace

TEST(SoundWithoutDevice, TheLibrarySaysOnceThatThereIsNoDevice)
{
    // A process of its own, started afresh, so that no audio device was opened before
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // One line at most, whatever words the library uses (it may also fall back silently)
    EXPECT_EXIT(playTheGamesAudioWithoutADevice(), testing::ExitedWithCode(0), testing::MatchesRegex("[^\n]*\n?"));
}
