/*
 * Lists each declared text as its object is constructed, and fills numbered slots in a copy.
 */
#include "core/ShownText.h"

namespace {
std::vector<const char*>& Registry() {
    static std::vector<const char*> all;  // filled during static initialisation, in any order of files
    return all;
}
}  // namespace

ShownText::ShownText(const char* zh) : zh_(zh) { Registry().push_back(zh); }

std::string ShownText::With(std::initializer_list<std::string> values) const {
    std::string out = zh_;
    size_t i = 0;
    for (const std::string& v : values) {
        const std::string slot = "{" + std::to_string(i++) + "}";
        // Replaces the first match of each slot; a value without a slot is dropped. "{0}/{1}" with
        // 3 and 5 gives "3/5".
        if (size_t at = out.find(slot); at != std::string::npos) out.replace(at, slot.size(), v);
    }
    return out;
}

const std::vector<const char*>& ShownText::All() { return Registry(); }
