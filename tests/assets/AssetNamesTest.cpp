/*
 * Checks the asset folders on disk against names found in the source text and in the game's own
 * tables. Two tests read the source files with regular expressions and look up each quoted name
 * that matches; the others build names from number ranges, the weapon table and the audio clip
 * list. Only the presence of a file is tested, not its content. Each test gathers its misses in a
 * vector and asserts once at the end, so a single run lists them all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/Dx_Config.h"
#include "services/AudioManager.h"

namespace fs = std::filesystem;

// Every asset the code or the content asks for by name exists, so no screen ever shows a hole.
namespace {
const fs::path kSource = VERDANT_SOURCE_DIR;

bool SpriteExists(const std::string& name) {
    return fs::exists(kSource / "assets/sprites" / (name + ".svg")) || fs::exists(kSource / "assets/sprites" / (name + ".png"));
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// String literals in game code that name sprites: "ui/…", "weapon/…", "enemy/…" and the other art folders.
std::set<std::string> SpriteLiteralsInCode() {
    // The closing quote must follow the name directly, so a literal matches only when it is a
    // whole name: "weapon/1" does, "weapon/1.png" does not because of the dot.
    static const std::regex literal(
        R"re("((?:ui|title|weapon|role|role_role|pause|talent|enemy|player|bullet|drop|fx|map|prop|boss)/[A-Za-z0-9_\-/]+)")re");
    std::set<std::string> names;
    for (const char* dir : {"core", "battle", "weapons", "enemies", "ui", "services", "host"}) {
        // recursive_directory_iterator throws on a folder that does not exist, so an absent one is
        // passed over first.
        if (!fs::exists(kSource / dir)) continue;
        for (auto& entry : fs::recursive_directory_iterator(kSource / dir)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            // The match iterators point into this string, so it must stay alive as a named
            // variable until the loop ends.
            std::string text = ReadFile(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
                std::string name = (*it)[1];
                if (name.back() == '/' || name.back() == '_' || name.back() == '-') continue;  // a prefix the code completes
                names.insert(name);
            }
        }
    }
    return names;
}

TEST(AssetNames, EverySpriteNamedInCodeExists) {
    std::vector<std::string> missing;
    for (const std::string& name : SpriteLiteralsInCode())
        if (!SpriteExists(name)) missing.push_back(name);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(AssetNames, EveryIconFamilyIsComplete) {
    std::vector<std::string> missing;
    auto need = [&](const std::string& name) {
        if (!SpriteExists(name)) missing.push_back(name);
    };
    for (int i = 1; i <= 4; ++i) need("weapon/" + std::to_string(i));
    for (int i = 0; i <= 13; ++i) {
        need("weapon/passiveWeapon/" + std::to_string(i));
        need("pause/" + std::to_string(i));
    }
    // The literal scan drops prefixes ending in a slash or dash, so the full names are built here:
    // "role/0-" and 3 give "role/0-3".
    for (int i = 0; i <= 9; ++i)
        for (const char* prefix : {"role/", "role/0-", "role_role/", "role_role/0-"}) need(prefix + std::to_string(i));
    for (auto& [id, type] : Dx_Config::IDToWeaponTypeDic) need("weapon/weapon/" + std::to_string(id));
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(AssetNames, EveryClipHasASoundDescription) {
    std::vector<std::string> missing;
    for (const std::string& clip : AudioManager::AllClips())
        if (!fs::exists(kSource / "assets_src/audio" / (clip + ".txt"))) missing.push_back(clip);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(AssetNames, EveryAnimationSetNamedInCodeExists) {
    static const std::regex controller(R"re((?:SetController|SetSkeleton)\("([A-Za-z0-9_\-]+)"\))re");
    std::vector<std::string> missing;
    for (const char* dir : {"core", "battle", "weapons", "enemies", "ui", "services", "host"}) {
        if (!fs::exists(kSource / dir)) continue;
        for (auto& entry : fs::recursive_directory_iterator(kSource / dir)) {
            std::string text = ReadFile(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), controller), end; it != end; ++it) {
                std::string name = (*it)[1];
                // rfind from position 0 can match only at the very start, which makes it a prefix
                // test. SetSkeleton("a") leads to assets/rigs/a.json, SetController("a") to
                // assets/anims/a.json.
                bool isRig = std::string((*it)[0]).rfind("SetSkeleton", 0) == 0;
                fs::path p = kSource / "assets" / (isRig ? "rigs" : "anims") / (name + ".json");
                if (!fs::exists(p)) missing.push_back(p.string());
            }
        }
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}
}  // namespace
