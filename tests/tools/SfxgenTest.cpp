/*
 * Exercises the sound generator from text to file: clip descriptions are parsed, rendered to a
 * float mix, mastered to 16-bit samples, measured, and written and read back as WAV. Two tests run
 * over the real descriptions in the source tree, while the others use short inline clips whose
 * beats and frame counts can be worked out by hand. Refused input is checked by the error text as
 * well as by the return value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "tools/sfxgen/ClipParser.h"
#include "tools/sfxgen/Synth.h"
#include "tools/sfxgen/Wav.h"

namespace {

namespace fs = std::filesystem;
using sfxgen::Buffer;
using sfxgen::Clip;

const fs::path kAudioSources = fs::path(VERDANT_SOURCE_DIR) / "assets_src" / "audio";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// EXPECT is used because gtest's ASSERT macros only work in functions returning void. After a
// failed parse the caller still gets a clip, so tests must check list sizes with ASSERT before
// indexing.
Clip MustParse(const std::string& text) {
    Clip clip;
    std::string error;
    EXPECT_TRUE(sfxgen::ParseClip(text, clip, error)) << error;
    return clip;
}

TEST(SfxgenClips, EveryClipTheGameAsksForHasADescription) {
    // Each name has to match a file stem exactly. A sound added to the game belongs in this list
    // as well, since nothing here collects the names from the game's code.
    const char* names[] = {"BGM_0", "EatExpGem", "EnemyHurt", "over", "roleup", "UseKnife", "UseMagic",
                           "UseWhip", "btn_click", "main_bg", "boss_1", "getgold", "resurgence_success",
                           "addHP", "click_start", "drop_weapon", "evolve_success", "talent_up",
                           "join_resurgence", "player_hurt", "openbox", "showboxui", "gamestart", "gamewin",
                           "bullet_pepper_start", "bullet_watermelon_explode", "unlockRole"};
    for (const char* name : names) EXPECT_TRUE(fs::exists(kAudioSources / (std::string(name) + ".txt"))) << name;
}

TEST(SfxgenClips, EveryDescriptionRendersAudibleAndBelowFullScale) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(kAudioSources)) {
        if (entry.path().extension() != ".txt") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++count;
        Clip clip;
        std::string error;
        ASSERT_TRUE(sfxgen::ParseClip(ReadText(entry.path()), clip, error)) << error;
        // The name inside the description must equal the file's stem, so renaming one means
        // renaming the other.
        EXPECT_EQ(clip.name, entry.path().stem().string());
        Buffer<int16_t> pcm = sfxgen::Master(clip, sfxgen::Render(clip));
        sfxgen::Stats st = sfxgen::Measure(pcm);
        EXPECT_LT(st.peakSample, 32767);
        // Mastering has to bring the peak to the level the clip itself asks for, within 0.2 dB,
        // while the check above keeps every sample under the 16-bit maximum.
        EXPECT_NEAR(st.peakDb, clip.peakDb, 0.2);
        EXPECT_GT(st.rmsDb, -45.0);
        if (clip.loopBars > 0) {
            // A loop's length must match its bars to the frame, because an extra or missing frame
            // would shift the beat at every repeat. Effects have no such grid and only need a
            // plausible duration.
            EXPECT_EQ(pcm.Frames(), static_cast<size_t>(std::llround(clip.LoopSeconds() * clip.rate)));
            EXPECT_GE(st.seconds, 20.0);
            EXPECT_LE(st.seconds, 40.0);
        } else {
            EXPECT_GT(st.seconds, 0.02);
            EXPECT_LT(st.seconds, 6.0);
            EXPECT_LE(std::abs(pcm.samples.back()), 2) << "an effect ends on silence";
        }
    }
    // The list above has 27 names. Without this check an empty directory would pass, as the loop
    // would test nothing.
    EXPECT_GE(count, 27);
}

TEST(SfxgenParser, BadDescriptionsAreRefusedWithTheirLine) {
    struct Case { const char* text; const char* expect; };
    const Case cases[] = {
        {"clip a\nvoice v\n  wobble 3\nend\n", "line 3: unknown voice setting"},
        {"clip a\ninstrument i\nend\ntrack i\n  notes H4 4\nend\n", "line 5:"},
        {"clip a\ninstrument i\nend\ntrack i\n  notes C4 4 |\nend\n", "line 5: bar line"},
        {"clip a\ninstrument i\nend\ntrack i\n  notes C4 5\nend\n", "not a note length"},
        {"clip a\nvoice v\n  wave sine\n", "not closed"},
        {"clip a\ntrack nobody\n  notes C4 4\nend\n", "unknown instrument"},
        {"clip a\nloop 1\ninstrument i\nend\ntrack i\n  notes C4 4 C4 4 C4 4\nend\n", "does not divide the loop"},
        {"clip a\ncategory music\ninstrument i\nend\ntrack i\n  notes C4 1\nend\n", "music needs"},
        {"clip a\npeak 0\n", "line 2: peak"},
        {"voice v\nend\n", "no 'clip NAME'"},
        // Numbers that would ask for gigabytes, overflow an int or never finish.
        {"clip a\nrate 1e10\n", "line 2: '1e10' is not from"},
        {"clip a\nvoice v\n  dur 100000\nend\n", "line 3: '100000' seconds is longer than"},
        {"clip a\nvoice v\n  repeat 2000000000 0.1\nend\n", "line 3: '2000000000' is not from 1 to 64"},
        {"clip a\nvoice v\n  echo 0.1 0.5 1e9\nend\n", "line 3:"},
        {"clip a\nvoice v\n  env 0 0 1 1e300\nend\n", "line 3:"},
        {"clip a\nvoice v\n  at 50\n  dur 20\nend\n", "line 2: the clip would last"},
        {"clip a\ntempo 0.0001\n", "line 2: tempo"},
        {"clip a\nloop 1000\ninstrument i\nend\ntrack i\n  notes C4 1\nend\n", "the loop lasts longer than 60 s"},
        {"clip a\nmeter 1e12\n", "line 2:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Clip clip;
        std::string error;
        EXPECT_FALSE(sfxgen::ParseClip(c.text, clip, error));
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
}

TEST(SfxgenParser, NotesAndGridsLandOnTheirBeats) {
    Clip clip = MustParse(
        "clip a\ninstrument i\nend\n"
        "track i\n  notes C4 4 r 8 E4+G4@0.5 8. F#4 8t\nend\n"
        "track i\n  step 8\n  grid x = . A4 . . . . | Bb3\nend\n");
    // A quarter is one beat. C4 takes beat 0 to 1 and the eighth rest 1 to 1.5, so the chord
    // starts at 1.5; its dotted eighth lasts 0.75. The rest keeps an entry of its own, which makes
    // four notes and puts the chord at index 2.
    ASSERT_EQ(clip.tracks.size(), 2u);
    const auto& notes = clip.tracks[0].notes;
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_DOUBLE_EQ(notes[2].beat, 1.5);
    EXPECT_DOUBLE_EQ(notes[2].length, 0.75);
    EXPECT_EQ(notes[2].pitches, (std::vector<double>{64, 67}));
    EXPECT_DOUBLE_EQ(notes[2].velocity, 0.5);
    EXPECT_EQ(notes[3].pitches, std::vector<double>{66});
    EXPECT_NEAR(notes[3].length, 1.0 / 3.0, 1e-9);

    const auto& grid = clip.tracks[1].notes;
    // With "step 8" each cell is half a beat. A4 is the fourth cell, at 1.5, and Bb3 the ninth, at
    // 4.0, which ends the track at 4.5. Dots create no entry, unlike rests in a notes line, and
    // the bar line takes no time.
    ASSERT_EQ(grid.size(), 3u);
    EXPECT_DOUBLE_EQ(grid[0].length, 1.0);  // "x =" holds two eighths
    EXPECT_DOUBLE_EQ(grid[1].beat, 1.5);
    EXPECT_DOUBLE_EQ(grid[2].beat, 4.0);
    EXPECT_EQ(grid[2].pitches, std::vector<double>{58});
    EXPECT_DOUBLE_EQ(clip.tracks[1].length, 4.5);
}

TEST(SfxgenSynth, ALoopWrapsItsTailsRoundToTheStart) {
    // One bar of silence but for a long note on the last beat: its release must sound at the loop's start.
    Clip clip = MustParse(
        "clip a\ncategory music\ntempo 120\nloop 1\n"
        "instrument pad\n  wave sine\n  env 0.01 0 1 0.5\nend\n"
        "track pad\n  notes r 4 r 4 r 4 A4 4\nend\n");
    Buffer<float> mix = sfxgen::Render(clip);
    // Four beats at tempo 120 last 2 s, which is 88200 frames at 44100 Hz. The release must not
    // lengthen the buffer.
    ASSERT_EQ(mix.Frames(), 88200u);
    float early = 0.0f;
    // A4 fills the last beat, from 1.5 s to 2 s, so anything heard in these first samples can only
    // be its wrapped release.
    for (size_t i = 0; i < 4410; ++i) early = std::max(early, std::abs(mix.samples[i]));
    EXPECT_GT(early, 0.1f);
}

TEST(SfxgenWav, WrittenFilesReadBackSampleForSample) {
    Buffer<int16_t> pcm;
    pcm.rate = 22050;
    pcm.channels = 2;
    pcm.samples = {0, -32766, 32766, 1, -1, 1234};
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    const fs::path path = fs::temp_directory_path() / ("sfxgen_roundtrip_" + std::to_string(getpid()) + ".wav");
    ASSERT_TRUE(sfxgen::WriteWav(path.string(), pcm));
    Buffer<int16_t> back;
    ASSERT_TRUE(sfxgen::ReadWav(path.string(), back));
    EXPECT_EQ(back.rate, 22050);
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.samples, pcm.samples);
    // The header takes 44 bytes, and six samples of two bytes each make 12.
    EXPECT_EQ(fs::file_size(path), 44u + 12u);
    fs::remove(path);
}

}  // namespace
