/*
 * Picks the font files for Chinese and Latin text. The browser build returns fixed paths;
 * elsewhere fontconfig proposes one match, a check accepts or refuses it, and a fixed system path
 * is tried when nothing was accepted.
 */
#include "platform/Fonts.h"

#ifdef __EMSCRIPTEN__
// The browser build carries its two faces in its download, at fixed paths.
namespace Fonts {
// The Chinese face is cut down to the game's characters at build time: one face, no collection.
FontFile FindCjkFont() { return {"/fonts/wqy-microhei.ttf", 0}; }
FontFile FindLatinFont() { return {"/fonts/Comfortaa-Bold.ttf", 0}; }
}  // namespace Fonts
#else

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <string_view>

namespace Fonts {
namespace {
constexpr const char* kFallbackPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr FcChar32 kProbeChars[] = {0x4E2D, 0x6587};  // 中文
constexpr const char* kLatinFamily = "Comfortaa";
constexpr const char* kLatinFallbackPath = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

// Both probe characters must be present. The character set belongs to the pattern, so it is not
// freed here.
bool Covers(FcPattern* font) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars) return false;
    for (FcChar32 c : kProbeChars)
        if (!FcCharSetHasChar(chars, c)) return false;
    return true;
}

// Compares only the first family name listed in the pattern, exactly and with case.
bool IsFamily(FcPattern* font, const char* family) {
    FcChar8* name = nullptr;
    return FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch && name &&
           std::string_view(reinterpret_cast<const char*>(name)) == family;
}

// fontconfig always answers with some font, so `accept` checks that the answer is what was asked.
FontFile AskFontconfig(const char* query, bool (*accept)(FcPattern*)) {
    FontFile result;
    // Loaded for this one query and destroyed at the end, so the result must not point into it.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return result;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query));
    if (pattern) {
        // Both substitutions have to come before FcFontMatch: they apply the user's rules and fill
        // in what the query left open.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult res = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &res);
        if (match) {
            FcChar8* file = nullptr;
            int index = 0;
            if (accept(match) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                // A pattern without an index leaves it at 0, the first face.
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                // The string is copied here, because the file name dies with match.
                result.path = reinterpret_cast<const char*>(file);
                result.index = index;
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return result;
}
}  // namespace

FontFile FindCjkFont() {
    FontFile found = AskFontconfig(":lang=zh-cn", Covers);
    if (!found.path.empty()) return found;
    std::error_code ec;
    // With an error code passed in, a missing or unreachable path gives false instead of an
    // exception.
    if (std::filesystem::is_regular_file(kFallbackPath, ec)) return {kFallbackPath, 0};
    return {};
}

FontFile FindLatinFont() {
    FontFile found = AskFontconfig("Comfortaa:style=Bold", [](FcPattern* p) { return IsFamily(p, kLatinFamily); });
    if (!found.path.empty()) return found;
    std::error_code ec;
    if (std::filesystem::is_regular_file(kLatinFallbackPath, ec)) return {kLatinFallbackPath, 0};
    return {};
}
}  // namespace Fonts
#endif
