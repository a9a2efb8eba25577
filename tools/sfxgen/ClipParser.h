#pragma once
#include <string>

#include "tools/sfxgen/Clip.h"

namespace sfxgen {

/// Parses one clip description. On failure returns false and sets `error` to "line N: why".
bool ParseClip(const std::string& text, Clip& out, std::string& error);

/// MIDI number of a note name such as "C4", "F#3", "Bb5"; false when it is not one.
bool ParseNoteName(const std::string& token, double& midi);

}  // namespace sfxgen
