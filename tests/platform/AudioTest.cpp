/*
 * Sends the same requests to the null output and to a device on SDL's dummy driver, and expects
 * the same play log and current music from both. The device tests make their own clips: the
 * fixture writes short WAV files to a temporary folder and mounts it as the archive before the
 * audio object is created. Looping and ending music are watched in real time, so those checks wait
 * on the clock.
 */
#include "platform/Audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/Archive.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
using Strings = std::vector<std::string>;

bool HasWarningsOrErrors() {
    for (const auto& line : Log::History())
        if (line.level != Log::Level::Debug) return true;
    return false;
}

// Lowest byte first, as WAV needs, whatever the host's byte order: 22050 is 0x5622 and goes out as
// 22 56 00 00.
void PutLE(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xff));
}

// A 16-bit mono PCM tone, `seconds` long.
void WriteWav(const fs::path& path, double seconds) {
    const uint32_t rate = 22050;
    // Rounds down: 0.05 s gives 1102 samples, so 2204 bytes of data.
    const uint32_t samples = uint32_t(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The size of all that follows this field: 36 more header bytes plus two per sample, 2240 for
    // the 0.05 s clip.
    PutLE(out, 36 + samples * 2, 4);
    out.write("WAVEfmt ", 8);
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);  // PCM
    PutLE(out, 1, 2);  // mono
    PutLE(out, rate, 4);
    // Bytes per second, then bytes per sample (2) and bits per sample (16); the three must agree
    // with one 16-bit channel.
    PutLE(out, rate * 2, 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    out.write("data", 4);
    PutLE(out, samples * 2, 4);
    // A square wave of 50 samples, 441 Hz. The mask keeps the low 16 bits of a negative sample, so
    // -4000 is written as 0xF060.
    for (uint32_t i = 0; i < samples; ++i) PutLE(out, uint32_t(int16_t((i % 50) < 25 ? 4000 : -4000)) & 0xffff, 2);
}

// The same requests to either output, so both logs can be compared.
void PlaySequence(Audio& audio) {
    audio.PlayEffect("hit", 0.5f);
    audio.PlayMusic("theme", true, 0.8f);
    audio.PlayEffect("missing", 1.0f);
    audio.PlayEffect("hit", 2.0f);
}
// The log records requests, not sounds: a missing clip is listed like a found one, and volume
// leaves no trace.
const Strings kSequenceLog = {"hit", "music:theme", "missing", "hit"};
}  // namespace

TEST(AudioNullTest, RemembersEverythingAndKeepsTheMusicName) {
    auto audio = Audio::CreateNull();
    EXPECT_EQ(audio->CurrentMusic(), "");
    PlaySequence(*audio);
    EXPECT_EQ(audio->PlayLog(), kSequenceLog);
    EXPECT_EQ(audio->CurrentMusic(), "theme");
    audio->PlayMusic("boss", false, 1.0f);
    EXPECT_EQ(audio->CurrentMusic(), "boss");
    audio->StopMusic();
    EXPECT_EQ(audio->CurrentMusic(), "");
    // Stopping clears the music's name but adds no entry.
    EXPECT_EQ(audio->PlayLog().back(), "music:boss");
}

TEST(AudioNullTest, PlayLogKeepsTheLastThousand) {
    auto audio = Audio::CreateNull();
    // Of e0..e1499 the first 500 fall out, which leaves e500 as the oldest.
    for (int i = 0; i < 1500; ++i) audio->PlayEffect("e" + std::to_string(i), 1.0f);
    ASSERT_EQ(audio->PlayLog().size(), 1000u);
    EXPECT_EQ(audio->PlayLog().front(), "e500");
    EXPECT_EQ(audio->PlayLog().back(), "e1499");
    audio->PlayEffect("e1500", 1.0f);  // a log already read sees what came after
    ASSERT_EQ(audio->PlayLog().size(), 1000u);
    EXPECT_EQ(audio->PlayLog().front(), "e501");
    EXPECT_EQ(audio->PlayLog().back(), "e1500");
}

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the audio subsystem starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_ = fs::temp_directory_path() / ("verdant-audio-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "audio");
        WriteWav(dir_ / "audio/hit.wav", 0.05);
        WriteWav(dir_ / "audio/theme.wav", 0.1);
        ASSERT_TRUE(Archive::Open(dir_.string()));
        Log::ClearHistory();
    }
    void TearDown() override {
        Archive::Close();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(AudioDeviceTest, PlaysClipsFromTheArchiveAndMissingOnesSilently) {
    auto audio = Audio::CreateDevice();
    ASSERT_FALSE(Log::HistoryContains("null output")) << "the dummy device should open";

    PlaySequence(*audio);
    EXPECT_EQ(audio->PlayLog(), kSequenceLog) << "the device logs what the null output logs";
    EXPECT_EQ(audio->CurrentMusic(), "theme");
    // Two and a half times the length of the 0.1 s theme.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(audio->CurrentMusic(), "theme") << "looped music keeps playing past its end";

    audio->PlayMusic("hit", false, 0.3f);
    EXPECT_EQ(audio->CurrentMusic(), "hit");
    // The clip lasts 0.05 s. Polling goes on as soon as it ends, and the limit turns music that
    // never ends into a failed check instead of a hang.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!audio->CurrentMusic().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(audio->CurrentMusic(), "") << "music played once is over after its length";

    audio->PlayMusic("theme", true, 1.0f);
    audio->StopMusic();
    EXPECT_EQ(audio->CurrentMusic(), "");
    // Started again so that the missing clip has something to stop.
    audio->PlayMusic("theme", true, 1.0f);
    audio->PlayMusic("missing", true, 1.0f);
    EXPECT_EQ(audio->CurrentMusic(), "") << "a missing clip stops the old music and plays nothing";
    for (int i = 0; i < 40; ++i) audio->PlayEffect("hit", 1.0f);  // more than there are channels
    EXPECT_FALSE(HasWarningsOrErrors());
}

TEST_F(AudioDeviceTest, UndecodableClipWarnsOnce) {
    // A clip that is there but cannot be decoded gives a warning, where an absent one gives none.
    std::ofstream(dir_ / "audio/broken.wav") << "not a wave file";
    auto audio = Audio::CreateDevice();
    ASSERT_FALSE(Log::HistoryContains("null output"));
    Log::SetQuiet(true);
    audio->PlayEffect("broken", 1.0f);
    audio->PlayEffect("broken", 1.0f);
    Log::SetQuiet(false);
    int warnings = 0;
    for (const auto& line : Log::History()) warnings += line.text.find("broken") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}
