#pragma once
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Math.h"

/// Natural sizes of sprite files, read from their text or header without decoding them.
namespace SdlImageInfo {
/// Reads a length attribute like "64", "64px" or "64.5"; 0 for percentages and other units.
inline float ParseLength(const std::string& v) {
    char* end = nullptr;
    float f = std::strtof(v.c_str(), &end);
    if (end == v.c_str()) return 0;
    std::string unit(end);
    return (unit.empty() || unit == "px") ? f : 0;
}

inline std::string SvgAttribute(const std::string& tag, const char* name) {
    size_t pos = 0;
    std::string key = std::string(name) + "=";
    while ((pos = tag.find(key, pos)) != std::string::npos) {
        bool boundary = pos == 0 || std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t q = pos + key.size();
        if (boundary && q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
            size_t close = tag.find(tag[q], q + 1);
            if (close != std::string::npos) return tag.substr(q + 1, close - q - 1);
        }
        pos = q;
    }
    return {};
}

/// Natural size of an SVG document: its viewBox, else width/height in px.
inline Vec2 SvgNaturalSize(const std::string& text) {
    size_t start = text.find("<svg");
    if (start == std::string::npos) return {};
    size_t end = text.find('>', start);
    std::string tag = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string viewBox = SvgAttribute(tag, "viewBox");
    if (!viewBox.empty()) {
        for (char& c : viewBox)
            if (c == ',') c = ' ';
        float x = 0, y = 0, w = 0, h = 0;
        if (std::sscanf(viewBox.c_str(), "%f %f %f %f", &x, &y, &w, &h) == 4 && w > 0 && h > 0) return {w, h};
    }
    float w = ParseLength(SvgAttribute(tag, "width")), h = ParseLength(SvgAttribute(tag, "height"));
    return w > 0 && h > 0 ? Vec2{w, h} : Vec2{};
}

/// PNG pixel size from the IHDR chunk, without decoding.
inline Vec2 PngNaturalSize(const std::vector<uint8_t>& b) {
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return {};
    auto be32 = [&](size_t i) { return (uint32_t(b[i]) << 24) | (uint32_t(b[i + 1]) << 16) | (uint32_t(b[i + 2]) << 8) | b[i + 3]; };
    return {float(be32(16)), float(be32(20))};
}
}  // namespace SdlImageInfo
