/*
 * Converts between 16-bit sample buffers and RIFF/WAVE bytes. Both directions hold the whole file
 * in memory: the writer builds a fixed 44-byte header plus the samples, the reader loads
 * everything and walks the chunks. The byte helpers build little-endian values by shifting, so the
 * layout does not depend on the host's byte order.
 */
#include "tools/sfxgen/Wav.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace sfxgen {
namespace {

void Put16(std::vector<char>& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void Put32(std::vector<char>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Goes from the highest byte down, so the bytes 44 AC give 0xAC44, which is 44100. The unsigned
// cast stops bytes from 0x80 up from sign-extending. Callers must check the range first.
uint32_t Get(const std::vector<char>& in, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + i]);
    return v;
}

}  // namespace

bool WriteWav(const std::string& path, const Buffer<int16_t>& pcm) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 bytes of header, so 100
    // mono samples give 236.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, pcm.channels);
    Put32(out, pcm.rate);
    Put32(out, pcm.rate * pcm.channels * 2);
    Put16(out, pcm.channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : pcm.samples) Put16(out, static_cast<uint16_t>(s));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

bool ReadWav(const std::string& path, Buffer<int16_t>& pcm) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::vector<char> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (in.size() < 12 || std::memcmp(in.data(), "RIFF", 4) != 0 || std::memcmp(in.data() + 8, "WAVE", 4) != 0) return false;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= in.size();) {
        uint32_t size = Get(in, at + 4, 4);
        // A chunk that claims to run past the end fails here, which keeps the reads below in
        // range.
        if (at + 8 + size > in.size()) return false;
        if (std::memcmp(in.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (Get(in, at + 8, 2) != 1 || Get(in, at + 22, 2) != 16) return false;
            pcm.channels = static_cast<int>(Get(in, at + 10, 2));
            pcm.rate = static_cast<int>(Get(in, at + 12, 4));
            haveFormat = true;
        } else if (std::memcmp(in.data() + at, "data", 4) == 0 && haveFormat) {
            pcm.samples.resize(size / 2);
            for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = static_cast<int16_t>(Get(in, at + 8 + 2 * i, 2));
            return true;
        }
        // Chunks are padded to an even length, so a size of 5 advances by 14.
        at += 8 + size + (size & 1);
    }
    return false;
}

}  // namespace sfxgen
