#pragma once
#include <string>

#include "tools/sfxgen/Synth.h"

namespace sfxgen {

/// Writes 16-bit PCM RIFF/WAVE. False when the file cannot be written.
bool WriteWav(const std::string& path, const Buffer<int16_t>& pcm);

/// Reads back what WriteWav writes (16-bit PCM only). False for anything else.
bool ReadWav(const std::string& path, Buffer<int16_t>& pcm);

}  // namespace sfxgen
