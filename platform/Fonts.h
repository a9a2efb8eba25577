#pragma once
#include <string>

/// Locating a font file that can draw Chinese text.
namespace Fonts {
struct FontFile {
    std::string path;  ///< empty when no suitable font is installed
    int index = 0;     ///< face index inside a collection (.ttc)
};

/// Asks fontconfig for a font covering Chinese (checking real coverage, since fontconfig always
/// answers with some font), else tries the usual WenQuanYi path.
FontFile FindCjkFont();
}  // namespace Fonts
