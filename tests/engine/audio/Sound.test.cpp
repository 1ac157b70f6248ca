#include "Sound.h"

#include "AudioFiles.h"
#include "Music.h"
#include "NoSoundDevices.h"
#include "ResourceManager.h"
#include "TempFolder.h"
#include "sfmlCompat.h"
#include "sourceFolder.h"

#include <SFML/Audio.hpp>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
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

// A 16-bit mono wave file whose header declares `declaredBytes` of samples while it holds only
// `heldBytes` of them, as a file cut short or a forged one does
std::string waveDeclaring(std::uint32_t declaredBytes, std::uint32_t heldBytes)
{
    std::string bytes;
    const auto put = [&bytes](std::uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFFU);
    };
    bytes += "RIFF";
    put(declaredBytes + 36U, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // plain integer samples
    put(1, 2); // one channel
    put(TONE_SAMPLE_RATE, 4);
    put(TONE_SAMPLE_RATE * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(declaredBytes, 4);
    for (std::uint32_t i = 0; i < heldBytes / 2; ++i)
        put(static_cast<std::uint32_t>((i * 397U) & 0x3FFFU), 2);
    return bytes;
}

// The process's address space, in bytes, from the kernel's account of it
rlim_t addressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return static_cast<rlim_t>(std::stoull(line.substr(7))) * 1024U;
    return 0;
}

// Lets the process grow by at most `room` bytes of address space while it lives: an allocation
// past that fails, as on a machine with that much memory left
class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(rlim_t room)
    {
        getrlimit(RLIMIT_AS, &previous);
        rlimit limited = previous;
        limited.rlim_cur = std::min(previous.rlim_max, addressSpaceInUse() + room);
        applied = setrlimit(RLIMIT_AS, &limited) == 0;
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &previous); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

    bool active() const { return applied; }

private:
    rlimit previous = {};
    bool applied = false;
};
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

TEST_F(SoundAudio, AWaveDeclaringFourGigabytesItDoesNotHoldIsRefusedAtOnceWithinItsOwnSize)
{
    // 2 KB of samples under a header that declares 4 GiB of them
    folder.write("forged.wav", waveDeclaring(0xFFFFFFF0U, 2048));
    Sound sound;
    ASSERT_EQ(sound.load("short.wav"), 0);

    constexpr rlim_t ROOM = rlim_t{512} * 1024 * 1024;
    const AddressSpaceLimit limit(ROOM);
    ASSERT_TRUE(limit.active());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(sound.load("forged.wav"), -1) << "a file cut short is refused";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(sampleCountOf(sound), TONE_SAMPLE_RATE / 2) << "the record is unchanged";

    // The music streams what the file holds, within the same room
    Music music;
    EXPECT_EQ(music.load("forged.wav"), 0);
}

TEST_F(SoundAudio, AWaveHoldingAllItDeclaresLoadsWhole)
{
    folder.write("whole.wav", waveDeclaring(4096, 4096));
    Sound sound;
    ASSERT_EQ(sound.load("whole.wav"), 0);
    EXPECT_EQ(sampleCountOf(sound), 2048U);
    folder.write("cut.wav", waveDeclaring(4096, 4094));
    EXPECT_EQ(sound.load("cut.wav"), -1) << "one sample short";
    EXPECT_EQ(sampleCountOf(sound), 2048U);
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
[[noreturn]] void playTheGamesAudioWithoutADevice(bool throughTheSystemsSoundLayer = false)
{
    const NoSoundDevices none;
    if (throughTheSystemsSoundLayer)
    {
        // As on a machine without a sound card: OpenAL goes to ALSA, which finds no card and
        // reports every device it tries
        setenv("ALSOFT_DRIVERS", "alsa", 1);
        unsetenv("ALSA_CONFIG_PATH");
        setenv("ALSA_CARD", "vp-no-such-card", 1);
    }
    ResourceManager& resources = ResourceManager::getInstance();
    const std::string sounds = sourceFolder() + "/sounds/";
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

TEST(SoundWithoutDevice, WithoutASoundCardTheSystemsSoundLayerIsHushedToOneLine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(playTheGamesAudioWithoutADevice(true), testing::ExitedWithCode(0), testing::MatchesRegex("[^\n]*\n?"));
}
