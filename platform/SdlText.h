#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Line breaking for DrawText/MeasureText: '\n' always breaks; with a wrap width, Chinese and
/// Japanese text may break between any two characters, other text only at spaces.
namespace SdlText {

struct Glyph {
    uint32_t code;
    size_t offset;  // byte offset of the character in the line
};

inline std::vector<Glyph> DecodeUtf8(std::string_view s) {
    std::vector<Glyph> out;
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        uint32_t code = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < len && i + k < s.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back({code, i});
        i += len;
    }
    return out;
}

inline bool IsWide(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

/// Punctuation that must not start a line.
inline bool IsClosing(uint32_t c) {
    static constexpr std::u32string_view kClosing = U"，。！？、；：）」』》〉】”’…,.!?;:)]}%";
    return kClosing.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

/// Punctuation that must not end a line.
inline bool IsOpening(uint32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『《〈【“‘([{";
    return kOpening.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

/// May a line break before glyph i?
inline bool CanBreakBefore(const std::vector<Glyph>& g, size_t i) {
    if (i == 0 || i >= g.size()) return false;
    uint32_t prev = g[i - 1].code, next = g[i].code;
    if (IsClosing(next) || IsOpening(prev)) return false;
    return prev == ' ' || next == ' ' || IsWide(prev) || IsWide(next);
}

inline std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

inline void WrapParagraph(TTF_Font* font, std::string_view para, int wrapWidth, std::vector<std::string>& out) {
    std::vector<Glyph> glyphs = DecodeUtf8(para);
    size_t start = 0;
    while (start < glyphs.size()) {
        std::string_view rest = para.substr(glyphs[start].offset);
        int extent = 0, count = 0;
        if (TTF_MeasureUTF8(font, std::string(rest).c_str(), wrapWidth, &extent, &count) != 0) count = 0;
        size_t fit = start + static_cast<size_t>(count);
        if (fit >= glyphs.size()) {
            out.emplace_back(rest);
            return;
        }
        size_t cut = fit;
        while (cut > start && !CanBreakBefore(glyphs, cut)) --cut;
        if (cut == start) cut = std::max(fit, start + 1);  // one word wider than the box: split it
        size_t endByte = cut < glyphs.size() ? glyphs[cut].offset : para.size();
        out.emplace_back(TrimSpaces(para.substr(glyphs[start].offset, endByte - glyphs[start].offset)));
        start = cut;
        while (start < glyphs.size() && glyphs[start].code == ' ') ++start;
    }
}

/// Splits text into display lines; wrapWidth <= 0 only breaks at '\n'.
inline std::vector<std::string> BreakLines(TTF_Font* font, std::string_view text, int wrapWidth) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (true) {
        size_t nl = text.find('\n', pos);
        std::string_view para = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (wrapWidth > 0 && !para.empty())
            WrapParagraph(font, para, wrapWidth, lines);
        else
            lines.emplace_back(para);
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return lines;
}
}  // namespace SdlText
