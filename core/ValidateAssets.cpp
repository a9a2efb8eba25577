#include "core/ValidateAssets.h"

#include <ostream>
#include <set>

#include "core/DataManager.h"
#include "core/Dx_Config.h"
#include "core/DxWeaponManager.h"
#include "core/GameConfig.h"
#include "platform/Archive.h"
#include "services/AchievementController.h"

namespace {
bool SpriteExists(const std::string& name) {
    return Archive::Exists("sprites/" + name + ".svg") || Archive::Exists("sprites/" + name + ".png");
}

void CheckArt(ContentReport& report) {
    std::set<std::string> names;
    for (size_t i = 0; i < GameConfig::EnemyConfig.size(); ++i)
        if (!GameConfig::EnemyConfig[i].m_artRes.empty()) names.insert(GameConfig::EnemyConfig[i].m_artRes);
    if (DxWeaponManager::weaponInfoJsonConfigs_Dic)
        for (const auto& [type, w] : *DxWeaponManager::weaponInfoJsonConfigs_Dic)
            names.insert("weapon/weapon/" + std::to_string(w.m_id));
    for (const auto& [id, p] : DxWeaponManager::idAndPassiveWeaponInfo_Dic)
        names.insert("weapon/passiveWeapon/" + std::to_string(id));
    for (const auto& [id, r] : Dx_Config::IDToRoleDic) names.insert("role/" + std::to_string(id));
    for (const char* fixed : {"weapon/1", "weapon/2", "weapon/3", "weapon/4"}) names.insert(fixed);
    for (const auto& n : names)
        if (!SpriteExists(n)) report.warnings.push_back("art: sprites/" + n + ".svg is not in the asset archive");

    // Death states are played from the enemies' shared death animation set.
    const std::string deathSet = "anims/EnemyDeath.json";
    auto text = Archive::ReadText(deathSet);
    nlohmann::json states;
    if (text) {
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_object() && doc.contains("states")) states = doc["states"];
    }
    for (size_t i = 0; i < GameConfig::EnemyConfig.size(); ++i) {
        const std::string& state = GameConfig::EnemyConfig[i].m_deathAnime;
        if (!states.is_object() || !states.contains(state))
            report.warnings.push_back("art: GameData: enemyConfig[" + std::to_string(i) + "].m_deathAnime: state \"" +
                                      state + "\" is not in " + deathSet);
    }
}
}  // namespace

int ValidateAssets(std::ostream& out, bool checkArt) {
    ContentReport report = DataManager::LoadJson();
    if (checkArt) CheckArt(report);
    for (const auto& e : report.errors) out << "error: " << e << "\n";
    for (const auto& w : report.warnings) out << "warning: " << w << "\n";
    const auto n = static_cast<int>(report.ProblemCount());
    out << (n == 0 ? "assets: clean\n" : "assets: " + std::to_string(n) + " problem(s)\n");
    return n;
}
