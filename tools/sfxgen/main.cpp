// sfxgen: turns one text description of a sound into a 16-bit WAV file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/sfxgen/ClipParser.h"
#include "tools/sfxgen/Synth.h"
#include "tools/sfxgen/Wav.h"

// Runs parse, render, master and write in that order and stops at the first failure. The exit code
// is 2 for wrong arguments, 1 for a failed step and 0 on success.
int main(int argc, char** argv) {
    bool stats = false;
    int first = 1;
    // The two paths are counted from `first`, so with the flag argc must be 4 and without it 3.
    if (argc > 1 && std::string(argv[1]) == "--stats") { stats = true; first = 2; }
    if (argc - first != 2) {
        std::fprintf(stderr, "usage: sfxgen [--stats] DESCRIPTION.txt OUTPUT.wav\n");
        return 2;
    }
    const std::string input = argv[first], output = argv[first + 1];
    std::ifstream file(input);
    if (!file) {
        std::fprintf(stderr, "%s: cannot read\n", input.c_str());
        return 1;
    }
    std::stringstream text;
    text << file.rdbuf();
    sfxgen::Clip clip;
    std::string error;
    if (!sfxgen::ParseClip(text.str(), clip, error)) {
        std::fprintf(stderr, "%s:%s\n", input.c_str(), error.c_str());
        return 1;
    }
    // The stem drops the folder and the extension: sounds/hit.txt must hold a clip named "hit".
    if (clip.name != std::filesystem::path(input).stem().string()) {
        std::fprintf(stderr, "%s: clip is named '%s', the file name must match\n", input.c_str(), clip.name.c_str());
        return 1;
    }
    sfxgen::Buffer<int16_t> pcm = sfxgen::Master(clip, sfxgen::Render(clip));
    // Master returns an empty buffer for a silent mix. Stopping here leaves an existing output
    // file untouched.
    if (pcm.samples.empty()) {
        std::fprintf(stderr, "%s: the clip is silent\n", input.c_str());
        return 1;
    }
    if (!sfxgen::WriteWav(output, pcm)) {
        std::fprintf(stderr, "%s: cannot write\n", output.c_str());
        return 1;
    }
    if (stats) {
        sfxgen::Stats st = sfxgen::Measure(pcm);
        std::printf("%-28s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  %d Hz %s\n", clip.name.c_str(), st.seconds,
                    st.peakDb, st.rmsDb, pcm.rate, pcm.channels == 2 ? "stereo" : "mono");
    }
    return 0;
}
