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
/// The rounded Latin face English text is shown in (Comfortaa Bold, Debian's fonts-comfortaa),
/// asked of fontconfig by family; empty when it is not installed.
FontFile FindLatinFont();
}  // namespace Fonts
