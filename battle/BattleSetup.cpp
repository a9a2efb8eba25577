/*
 * Connects the battle to the rest of the game: it prepares the player, opens and closes the
 * screens of a run, and publishes battle state for scripts. StartRun and EndRun are a pair, each
 * calling its hook before it changes anything else. A lost run reaches EndRun through the callback
 * set in RegisterTemplates, so that must run before the first battle.
 */
#include "battle/BattleSetup.h"

#include "battle/DropsController.h"
#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "battle/PropsController.h"
#include "core/DataManager.h"
#include "core/Dx_Config.h"
#include "core/DxWeaponManager.h"
#include "core/GameConfig.h"
#include "core/ScriptRegistry.h"
#include "enemies/EnemiesController.h"
#include "platform/Scene.h"
#include "services/ObjectPool.h"
#include "services/Screens.h"
#include "weapons/BaseWeapon.h"

namespace BattleSetup {
void RegisterTemplates() {
    GamePanel::RegisterTemplates();
    Player::onRunLost = EndRun;
    // The benchmark's fixed workload: a player no hurt reaches. Scripts only.
    Automation::AddCommand("invincible", [](const std::string& args, std::string* error) {
        // Any other word is refused with an error and leaves the current setting alone.
        if (args != "on" && args != "off") {
            *error = "say on or off";
            return false;
        }
        Player::scriptInvincible = args == "on";
        return true;
    });
}

void PreparePlayer() {
    const int roleid = DataManager::localData.roleid;
    Player::InitPlayerBaseInfo();
    Player::InitPlayerTalentInfo();
    Player::InitPlayerRoleInfo(roleid);
    // RoleToPlayerDic gives a position in the PlayerConfig list, not an id. A role without an
    // entry skips the character and weapon selection, but the rest of the preparation still runs.
    if (auto it = Dx_Config::RoleToPlayerDic.find(roleid); it != Dx_Config::RoleToPlayerDic.end()) {
        const PlayerConfig& p = Dx_Config::PlayerConfig[size_t(it->second)];
        Player::InitPlayerSelectInfo(p.m_playerType, p.m_weaponType);
    }
    DxWeaponManager::ReadWeaponFormulaConfigJson();
    PlayerInfo& t = Player::Template();
    // Comes last so that the run starts at full health whatever the steps above made of MaxHP: if
    // they end at 120, HP is 120.
    t.HP = t.MaxHP;
}

void StartRun() {
    // The hook runs before PreparePlayer so that a listener sees the state the run starts from,
    // not the prepared player.
    if (onRunBegins) onRunBegins();
    PreparePlayer();
    Screens::Show(Screens::GamePanel, Screens::NORMAL, {});
    Screens::Show(Screens::GameUI, Screens::UI, {});
    // Hidden last so the shrinking start screen stays in front of the HUD.
    Screens::Hide(Screens::StartUI);
    // Unpausing waits until the screens have been requested; drops, for one, do not move while
    // IsPause is set.
    GameConfig::IsPause = false;
}

void EndRun() {
    // Called before the screens are hidden, so a listener can still read the battle that is
    // ending.
    if (onRunEnds) onRunEnds();
    Screens::Hide(Screens::GameUI);
    Screens::Hide(Screens::GamePanel);
    Screens::Show(Screens::StartUI, Screens::UI, {});
}

namespace {
using Json = Automation::Json;

// One entry per pool tag, such as {"queued": 3, "handedOut": 2}.
Json PoolsState() {
    ObjectPool* pool = ObjectPool::GetInstance();
    Json out = Json::object();
    for (const std::string& tag : pool->Tags())
        out[tag] = {{"queued", pool->QueuedCount(tag)}, {"handedOut", pool->HandedOutCount(tag)}};
    return out;
}
}  // namespace

// The callbacks look up the current instances each time they run, so they can be registered before
// a battle exists.
void AddStateFields() {
    Automation::AddStateField("battle", [] {
        // Outside a battle the field is null rather than a set of zeros.
        if (!GamePanel::ins) return Json();
        const GameInfo& g = GamePanel::ins->gameInfo;
        return Json{{"Gametime", g.Gametime},
                    {"KilledNum", g.KilledNum},
                    {"Gamelv", g.Gamelv},
                    {"enemyWave", EnemiesController::ins ? EnemiesController::ins->enemyWave : 0},
                    {"bossLevel", Dx_Config::isBossLevel}};
    });
    Automation::AddStateField("player", [] {
        Player* p = Player::ins;
        if (!p) return Json();
        const PlayerInfo& t = Player::Template();
        const Vec3 pos = p->gameObject()->Position();
        Json weapons = Json::array();
        for (BaseWeapon* w : *t.EnabledInitiativeWeaponList)
            weapons.push_back(std::string(EnumName(w->weaponInfo.WeaponType)) + " " + std::to_string(w->weaponInfo.Level));
        // Two sources are mixed here: weapons, Level, Exp and MaxExp come from the template, where
        // gems add their experience, while health, gold and the combat rates come from the live
        // player.
        return Json{{"position", {pos.x, pos.y}},
                    {"weapons", weapons},
                    {"HP", p->playerInfo.HP},
                    {"MaxHP", p->playerInfo.MaxHP},
                    {"Level", t.Level},
                    {"Exp", t.Exp},
                    {"MaxExp", t.MaxExp},
                    {"gold", p->playerInfo.gold},
                    {"isInvincible", p->isInvincible},
                    {"roleid", DataManager::localData.roleid},
                    {"PowerRate", p->playerInfo.PowerRate},
                    {"Armor", p->playerInfo.Armor},
                    {"Resilience", p->playerInfo.Resilience},
                    {"CoolDownRate", p->playerInfo.CoolDownRate},
                    {"MoveSpeedRate", p->playerInfo.MoveSpeedRate},
                    {"PickRange", p->playerInfo.PickRange}};
    });
    Automation::AddStateField("drops", [] {
        Json out = Json::object();
        if (!DropsController::ins) return out;
        const std::vector<int> counts = DropsController::ins->CountByType();
        // Counts are indexed by the ItemType value, and value 0 is left out. Without a controller
        // the object stays empty.
        for (int i = 1; i < ItemTypeCount; ++i) out[EnumName(ItemType(i))] = counts[size_t(i)];
        return out;
    });
    Automation::AddStateField("props", [] {
        const PropsController* pc = PropsController::ins;
        return Json{{"standing", pc ? pc->StandingCount() : 0}, {"broken", pc ? pc->brokenCount : 0}};
    });
    Automation::AddStateField("chests", [] {
        // These are static values, readable without a battle; they keep the last run's result
        // until they are cleared.
        return Json{{"opened", WeaponDrop::openedCount}, {"last", WeaponDrop::lastOutcome}};
    });
    Automation::AddStateField("pools", PoolsState);
}
}  // namespace BattleSetup
