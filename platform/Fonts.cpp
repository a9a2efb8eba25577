#include "platform/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

namespace Fonts {
namespace {
constexpr const char* kFallbackPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr FcChar32 kProbeChars[] = {0x4E2D, 0x6587};  // 中文

bool Covers(FcPattern* font) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars) return false;
    for (FcChar32 c : kProbeChars)
        if (!FcCharSetHasChar(chars, c)) return false;
    return true;
}

FontFile AskFontconfig() {
    FontFile result;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return result;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
    if (pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult res = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &res);
        if (match) {
            FcChar8* file = nullptr;
            int index = 0;
            if (Covers(match) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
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
    FontFile found = AskFontconfig();
    if (!found.path.empty()) return found;
    std::error_code ec;
    if (std::filesystem::is_regular_file(kFallbackPath, ec)) return {kFallbackPath, 0};
    return {};
}
}  // namespace Fonts
