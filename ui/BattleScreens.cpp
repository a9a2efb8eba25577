/*
 * Connects the battle screens to the template registry, to weapon drops and to the automation
 * interface. RegisterTemplates is the entry point and finishes by adding the script commands and
 * state fields. Those look up their screen through its static `ins` pointer each time they run, so
 * they can be registered before any screen exists. Without a HUD the hud command reports an error,
 * while a state field whose screen is absent or closed yields an empty Json.
 */
#include "ui/BattleScreens.h"

#include <sstream>

#include "battle/BaseDrop.h"
#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "core/DxWeaponManager.h"
#include "core/ScriptRegistry.h"
#include "host/ADManager.h"
#include "services/ResourceUtils.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/BaseWeapon.h"
#include "weapons/WeaponClasses.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/EscapeBack.h"
#include "ui/GameUI.h"
#include "ui/GuideLevelUpUI.h"
#include "ui/MoveHintUI.h"
#include "ui/LevelUpUI.h"
#include "ui/PauseUI.h"
#include "ui/ResultUI.h"
#include "ui/ResurgenceUI.h"
#include "ui/UIManager.h"
#include "ui/WeaponDebugCommands.h"

namespace {
// Asks about the whole hierarchy, so a screen under a hidden parent counts as inactive, as does
// null.
bool Active(SceneObject* o) { return o && o->activeInHierarchy(); }

// "hud box | gold | boss NOW MAX | bossshow | bossstage2 | win | tint on|off | die": shows HUD pieces the run
// reaches only late (chests, the boss, victory, a death), so scripts can look at them.
bool HudCommand(const std::string& args, std::string* error) {
    GameUI* ui = GameUI::ins;
    if (!ui) {
        *error = "hud: no HUD";
        return false;
    }
    // The first word picks the piece. Only "tint" and "boss" read further words.
    std::istringstream in(args);
    std::string what;
    in >> what;
    if (what == "box") ui->showGetBox(ResourceUtils::GetSprite_Weapon(4), "辣椒", "伤害 +5", 1);
    else if (what == "gold") ui->showGetBox_gold(ResourceUtils::GetSprite_Gold(), "钱袋", "里面有一些金币！", 57);
    else if (what == "win") ui->PlayAnimation("animation");
    else if (what == "bossshow") ui->BossShow->SetActive(true);
    else if (what == "bossstage2") ui->ShowBossStage2(true);
    else if (what == "die") {
        // The player's own death path (its animation, then the revive offer) takes it from here.
        if (!Player::ins) {
            *error = "hud: no player";
            return false;
        }
        // The health is set before the refresh so that the refresh already sees 0.
        Player::ins->playerInfo.HP = 0;
        Player::ins->RefreshHPBar();
    }
    else if (what == "tint") {
        std::string on;
        in >> on;
        // Any word but "on" turns the tint off, and so does a missing one.
        ui->SetScreenDamage(on == "on");
    } else if (what == "boss") {
        // These defaults stand for numbers left out: "boss" alone shows 0 of 1, while "boss 300
        // 1000" shows 300 of 1000.
        float now = 0, max = 1;
        in >> now >> max;
        ui->BossHP->SetActive(true);
        ui->SetBossHp(now, max);
    } else {
        *error = "hud: unknown part " + what;
        return false;
    }
    return true;
}

// "evolve-ready": the first held weapon at its maximum with its recipe's item held, so the
// next level-up offers the evolution.
bool EvolveReadyCommand(const std::string&, std::string* error) {
    // The changes go to the shared Template record, the same one the "levelup" field reads its
    // counts from.
    PlayerInfo& t = Player::Template();
    for (BaseWeapon* w : *t.EnabledInitiativeWeaponList) {
        auto f = DxWeaponManager::weaponFormula_Dic.find(w->m_config.m_id);
        // Weapons without a recipe are passed over untouched. The first one with a recipe is
        // raised step by step through Upgrade, and that loop ends only because Upgrade raises
        // Level.
        if (f == DxWeaponManager::weaponFormula_Dic.end()) continue;
        while (w->weaponInfo.Level < w->m_config.m_maxLevel) w->Upgrade();
        const int need = f->second.m_needPassiceId;
        BasePassiveWeapon* item = nullptr;
        // Looks for the recipe's item among the listed passives, whatever level they have.
        for (BasePassiveWeapon* p : *t.PassiveWeaponList)
            if (p->m_config.m_id == need) item = p;
        if (!item) {
            // Not unlocked in this save: list it for the run.
            item = WeaponClasses::CreatePassiveWeapon(DxWeaponManager::GetPassiveWeaponTypeByID(need));
            if (!item) break;
            item->Init();
            t.PassiveWeaponList->push_back(item);
        }
        // Level 0 means listed but not yet held, so one upgrade makes it count. An item already
        // held keeps its level.
        if (item->m_info.Level == 0) item->Upgrade();
        return true;
    }
    *error = "evolve-ready: no held weapon has a recipe";
    return false;
}
}  // namespace

namespace BattleScreens {
void RegisterTemplates() {
    GameUI::RegisterTemplate();
    // Drops report what they gave through this hook, which keeps the drop code free of any call to
    // the HUD. The slots are refreshed before the box appears. A drop with neither item nor weapon
    // takes the gold form of the box.
    WeaponDrop::onShown = [](const WeaponDrop::Shown& got) {
        // The HUD is looked up when a drop occurs, and without one the drop is simply not
        // announced.
        if (!GameUI::ins) return;
        if (got.item) GameUI::ins->RefreshPassiveSlots(*got.item);
        if (got.weapon) GameUI::ins->RefreshWeaponSlots(*got.weapon);
        if (got.item || got.weapon) GameUI::ins->showGetBox(got.sprite, got.name, got.desc, got.grade);
        else GameUI::ins->showGetBox_gold(got.sprite, got.name, got.desc, got.grade);
    };
    LevelUpUI::RegisterTemplate();
    GuideLevelUpUI::RegisterTemplate();
    MoveHintUI::RegisterTemplate();
    PauseUI::RegisterTemplate();
    ResurgenceUI::RegisterTemplate();
    ResultUI::RegisterTemplate();
    // Comes with the templates, so callers of RegisterTemplates need not call it themselves.
    AddStateFields();
}

void AddStateFields() {
    Automation::AddCommand("hud", HudCommand);
    Automation::AddCommand("evolve-ready", EvolveReadyCommand);
    WeaponDebugCommands::Register();
    using Json = Automation::Json;
    Automation::AddStateField("levelup", [] {
        LevelUpUI* ui = LevelUpUI::ins;
        // An empty Json tells scripts that the screen is closed, as distinct from an open one with
        // an empty option list.
        if (!ui || !ui->IsOpen()) return Json();
        Json options = Json::array();
        bool evolution = false;
        for (const auto& o : ui->shown) {
            options.push_back(
                {{"kind", o.kind}, {"type", o.type}, {"name", o.name}, {"level", o.levelDesc}, {"change", o.change}});
            // One evolution among the options is enough to set the flag.
            evolution = evolution || o.kind == "evolution";
        }
        const PlayerInfo& t = Player::Template();
        // Banished weapons and passives end up in one list of enum names, weapons first.
        Json banished = Json::array();
        for (WeaponType w : t.BanishedWeapons) banished.push_back(EnumName(w));
        for (PassiveWeaponType p : t.BanishedPassives) banished.push_back(EnumName(p));
        return Json{{"options", options},
                    {"evolution", evolution},
                    {"counts", {{"reroll", t.RerollCount}, {"banish", t.BanishCount}, {"skip", t.SkipCount}, {"lock", t.LockCount}}},
                    {"locked", ui->Locked()},
                    {"banished", banished},
                    {"selected", ui->selected},
                    {"armed", ui->Armed()}};
    });
    Automation::AddStateField("hud", [] {
        GameUI* ui = GameUI::ins;
        if (!ui || !Active(ui->gameObject())) return Json();
        // The HUD field reports the label texts, so scripts see what the player sees and not the
        // values behind it. A missing label reads as empty text.
        auto text = [](Label* l) { return l ? l->text : std::string(); };
        return Json{{"time", text(ui->time_text)},
                    {"kills", text(ui->kill_text)},
                    {"gold", text(ui->gold_text)},
                    {"level", text(ui->lv_text)}};
    });
    Automation::AddStateField("result", [] {
        ResultUI* ui = ResultUI::ins;
        if (!ui || !Active(ui->gameObject())) return Json();
        // Both lists are rebuilt from the result screen on each query, with the damage rate worked
        // out at that moment by Dps.
        Json weapons = Json::array(), recap = Json::array();
        for (const WeaponLine& l : ui->weaponLines)
            weapons.push_back({{"id", l.id}, {"damage", l.damage}, {"kills", l.kills}, {"dps", l.Dps()}});
        for (const RecapLine& l : ui->recap) recap.push_back({{"source", l.source}, {"hits", l.hits}, {"amount", l.amount}});
        // "reward" is the stored number and "shownReward" the label's current text, so a script
        // can compare the two.
        return Json{{"time", ui->time_text ? ui->time_text->text : ""},
                    {"reward", ui->gold},
                    {"shownReward", ui->gold_text ? ui->gold_text->text : ""},
                    {"win", ui->win},
                    {"died", ui->died},
                    {"damage", ui->damageDealt},
                    {"weapons", weapons},
                    {"recap", recap}};
    });
}
}  // namespace BattleScreens
