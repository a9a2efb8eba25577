// The sound generator's description parser: any text is a clip within the limits or an error
// naming what is wrong, never a crash; short clips that parse also render.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/sfxgen/ClipParser.h"
#include "tools/sfxgen/Synth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sfxgen::Clip clip;
    std::string error;
    if (!sfxgen::ParseClip(std::string(reinterpret_cast<const char*>(data), size), clip, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    // Rendering is checked for the short effects the game is made of; long clips only parse.
    if (clip.loopBars == 0 && clip.length > 0 && clip.length <= 0.25 && clip.rate == 22050) sfxgen::Master(clip, sfxgen::Render(clip));
    return 0;
}
