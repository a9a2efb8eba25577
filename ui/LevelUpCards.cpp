/*
 * Turns the level-up screen's offer into cards. Each Add method gets a blank card from
 * NewOption(), fills its named children, appends one entry to shown and wires the press.
 * NewOption() takes the card's number from the size of shown, so the entry must be pushed after
 * the card is made and before the next one starts. BuildCards() adds the offer's cards first and
 * the evolution card last, which keeps a card's number equal to its place in offer_.
 * WeaponChange() and PassiveChange() write the before and after line.
 */
#include "ui/LevelUpUI.h"

#include <cmath>

#include "battle/Player.h"
#include "core/Dx_Config.h"
#include "core/DxWeaponManager.h"
#include "core/GameConfig.h"
#include "core/ShownText.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/ResourceUtils.h"
#include "ui/BattleKit.h"
#include "ui/GameUI.h"
#include "ui/LevelUpParts.h"
#include "ui/UIManager.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/BaseWeapon.h"

using namespace LevelUpParts;

namespace {
const ShownText kMedkit{"医疗箱"};
// The amount in this text and the one passed to TreatPlayer() in AddFallbackOptions() are separate
// values, so change both together; the same holds for the purse's 25 gold.
const ShownText kMedkitDesc{"恢复30HP"};
const ShownText kPurse{"小钱袋"};
const ShownText kPurseDesc{"获得25金币"};
const ShownText kBecomes{"进化为"};
const ShownText kEvolves{"进化"};
// What a card's before and after count (weapon values, then the item's bonus).
const ShownText kStatDamage{"伤害"};
const ShownText kStatCount{"数量"};
const ShownText kStatCoolDown{"冷却"};
const ShownText kStatLife{"持续时间"};
const ShownText kStatPierce{"穿透"};
const ShownText kStatSpeed{"速度"};
const ShownText kStatArea{"范围"};
const ShownText kStatRepel{"击退"};
const ShownText kStatMaxHP{"最大生命值"};
const ShownText kStatRange{"攻击范围"};
const ShownText kStatShotSpeed{"子弹速度"};
const ShownText kStatPickRange{"拾取范围"};
const ShownText kStatLuck{"幸运"};
const ShownText kStatRegen{"每秒恢复"};
const ShownText kStatArmor{"护甲"};
const ShownText kStatMoveSpeed{"移动速度"};
const ShownText kStatExp{"经验"};

bool HoldsWeapon(const PlayerInfo& t, int id) {
    for (BaseWeapon* w : *t.EnabledInitiativeWeaponList)
        if (w->m_config.m_id == id) return true;
    return false;
}

// Stored levels are one behind the number shown: an item not yet held, at level 0, reads "LV.1",
// the level it reaches when picked.
std::string LevelText(int level) { return "LV." + std::to_string(level + 1); }

std::string Change(const ShownText& label, float before, float after, const std::string& unit = "") {
    return std::string(label.zh()) + " " + Number(before) + unit + " → " + Number(after) + unit;
}
}  // namespace

// ------------------------------------------------------------------ option buttons

SceneObject* LevelUpUI::NewOption(const std::string& bg) {
    SceneObject* o = Templates::Instantiate(optionTemplate, optionsParent);
    if (!o) return nullptr;
    // The new card's number, read before its entry is pushed. With a missing template nothing is
    // pushed, so the next card takes the same number.
    const size_t index = shown.size();
    o->name = "option" + std::to_string(index);
    o->localScale = {1, 1, 1};
    // Centres are 310 apart, starting half a card down: 146, 456, 766, 1076. With cards 292 high
    // this leaves a gap of 18.
    o->EnsureRect().anchoredPosition = {0, kCardH / 2 + kCardStep * float(index)};
    if (auto* img = o->GetComponent<Image>()) img->sprite = bg;
    // These parts start hidden; the Add methods, RefreshActions() and the guide in Update() show
    // them as needed.
    for (const char* c : {"guide", "title", "recommend", "banishBtn", "focus"}) BattleKit::SetShown(o, c, false);
    BattleKit::SetText(o, "change", "");
    // Keeping the number by value is enough, because the cards are rebuilt after each change to
    // offer_. Banish() refuses numbers beyond the offer, such as the evolution card's.
    if (Button* banish = BattleKit::ButtonAt(o, "banishBtn"))
        banish->AddListener([this, index] {
            Click();
            if (PressCounts()) Banish(index);
        });
    return o;
}

// ------------------------------------------------------------------ before and after

std::string LevelUpUI::WeaponChange(const BaseWeapon& w) {
    const WeaponInfo& a = w.weaponInfo;
    // A weapon not held yet has no earlier values to compare, so its card has no change line.
    if (a.Level <= 0) return "";
    const WeaponInfo b = w.NextLevelInfo();
    std::vector<std::string> lines;
    auto note = [&](const ShownText& label, float before, float after, const std::string& unit = "") {
        // Keeps the first two values that really differ, so the order of the calls below is their
        // priority. If damage, count and cooldown all change, the cooldown is left out.
        if (lines.size() < 2 && std::fabs(after - before) > 1e-4f) lines.push_back(Change(label, before, after, unit));
    };
    note(kStatDamage, a.ATK, b.ATK);
    note(kStatCount, float(a.Count), float(b.Count));
    note(kStatCoolDown, a.CoolDownTime, b.CoolDownTime, "s");
    note(kStatLife, a.Life, b.Life, "s");
    note(kStatPierce, float(a.Durability), float(b.Durability));
    note(kStatArea, a.Range, b.Range);
    note(kStatSpeed, a.Speed, b.Speed);
    note(kStatRepel, a.RepelForce, b.RepelForce);
    std::string out;
    for (const std::string& l : lines) out += (out.empty() ? "" : "   ") + l;
    return out;
}

std::string LevelUpUI::PassiveChange(const BasePassiveWeapon& p) {
    struct Row {
        const ShownText* label;
        float scale;  ///< from the item's step to the number shown
        const char* unit;
    };
    // The label stays null for a type without a case below, and that gives an empty change line.
    Row r{nullptr, 1, ""};
    switch (p.m_info.Type) {
        case PassiveWeaponType::Love: r = {&kStatMaxHP, 100, ""}; break;
        // The minus turns a positive step into a reduction: with m_num 0.1, going from level 1 to
        // 2 reads -10% to -20%.
        case PassiveWeaponType::Mask: r = {&kStatCoolDown, -100, "%"}; break;
        case PassiveWeaponType::Magnifier: r = {&kStatRange, 100, "%"}; break;
        case PassiveWeaponType::Spring: r = {&kStatShotSpeed, 100, "%"}; break;
        case PassiveWeaponType::Knapsack: r = {&kStatPickRange, 1, ""}; break;
        case PassiveWeaponType::Glove: r = {&kStatDamage, 100, "%"}; break;
        case PassiveWeaponType::IndiaOil: r = {&kStatLife, 100, "%"}; break;
        case PassiveWeaponType::Dice: r = {&kStatLuck, 100, "%"}; break;
        case PassiveWeaponType::Ring: r = {&kStatCount, 1, ""}; break;
        case PassiveWeaponType::Necklace: r = {&kStatRegen, 1, ""}; break;
        case PassiveWeaponType::Armor: r = {&kStatArmor, 1, ""}; break;
        case PassiveWeaponType::FlyingShoes: r = {&kStatMoveSpeed, 100, "%"}; break;
        case PassiveWeaponType::BookOfExp: r = {&kStatExp, 100, "%"}; break;
    }
    if (!r.label || p.m_config.m_num == 0) return "";
    const float step = float(p.m_config.m_num) * r.scale;
    const int L = p.m_info.Level;
    // Only the plus has to be added, since a negative number brings its own sign. A Glove with
    // m_num 0.1 at level 1 shows "+10%" and then "+20%".
    auto signedText = [&](float v) { return (v > 0 ? "+" : "") + Number(v) + r.unit; };
    return std::string(r.label->zh()) + " " + signedText(step * float(L)) + " → " + signedText(step * float(L + 1));
}

void LevelUpUI::AddWeaponOption(BaseWeapon* w) {
    SceneObject* o = NewOption(Dx_Config::STRING_ITEMPATH_NORMAL_BG);
    if (!o) return;
    const WeaponInfo& info = w->weaponInfo;
    BattleKit::SetText(o, "name", info.WeaponName);
    // The text at the current level describes the step this pick would take. A level past the end
    // of the list gives an empty description.
    BattleKit::SetText(o, "desc", size_t(info.Level) < info.UpgradeDesc.size() ? info.UpgradeDesc[size_t(info.Level)] : "");
    BattleKit::SetText(o, "levelDesc", LevelText(info.Level));
    BattleKit::SetShown(o, "title", info.Level <= 0);
    auto id = Dx_Config::WeaponTypeToIDDic.find(info.WeaponType);
    BattleKit::SetSprite(o, "icon", id != Dx_Config::WeaponTypeToIDDic.end() ? ResourceUtils::GetSprite_Weapon(id->second) : "");
    const std::string change = WeaponChange(*w);
    BattleKit::SetText(o, "change", change);
    shown.push_back({"weapon", EnumName(info.WeaponType), info.WeaponName, LevelText(info.Level), change});
    LevelUpOptionStruct opt{LevelUpOptionType::InitiativeWeapon, w, nullptr};
    o->GetComponent<Button>()->AddListener([this, opt] { OnChoose(opt); });
}

void LevelUpUI::AddPassiveOption(BasePassiveWeapon* p) {
    SceneObject* o = NewOption(Dx_Config::STRING_ITEMPATH_NORMAL_BG);
    if (!o) return;
    const PassiveWeaponInfo& info = p->m_info;
    BattleKit::SetText(o, "name", info.Name);
    BattleKit::SetText(o, "desc", info.UpgradeDesc);
    BattleKit::SetText(o, "levelDesc", LevelText(info.Level));
    BattleKit::SetShown(o, "title", info.Level <= 0);
    // The badge is for items not held yet. The first formula that needs this item decides: it
    // lights up if the player already holds that formula's weapon.
    bool recommend = false;
    if (info.Level <= 0) {
        const PlayerInfo& t = Player::Template();
        for (const WeaponFormula& f : DxWeaponManager::weaponFormulLise) {
            if (f.m_needPassiceId != p->m_config.m_id) continue;
            recommend = HoldsWeapon(t, f.m_needWeaponId);
            break;
        }
    }
    BattleKit::SetShown(o, "recommend", recommend);
    BattleKit::SetSprite(o, "icon", ResourceUtils::GetSprite_Passive(int(info.Type)));
    const std::string change = PassiveChange(*p);
    BattleKit::SetText(o, "change", change);
    shown.push_back({"passive", EnumName(info.Type), info.Name, LevelText(info.Level), change});
    LevelUpOptionStruct opt{LevelUpOptionType::PassiveWeapon, nullptr, p};
    o->GetComponent<Button>()->AddListener([this, opt] { OnChoose(opt); });
}

void LevelUpUI::AddFallbackOptions() {
    struct Fallback {
        const char* name;
        const char* desc;
        std::string sprite;
        const char* kind;
    };
    const Fallback items[] = {{kMedkit.zh(), kMedkitDesc.zh(), Dx_Config::STRING_ITEMPATH_CHICHEN, "medkit"},
                              {kPurse.zh(), kPurseDesc.zh(), Dx_Config::STRING_ITEMPATH_GOLD, "purse"}};
    for (const Fallback& f : items) {
        SceneObject* o = NewOption(Dx_Config::STRING_ITEMPATH_NORMAL_BG);
        if (!o) continue;
        BattleKit::SetText(o, "name", f.name);
        BattleKit::SetText(o, "desc", f.desc);
        BattleKit::SetText(o, "levelDesc", "");
        BattleKit::SetSprite(o, "icon", f.sprite);
        // Worked out here and captured by value, because the items array is gone by the time the
        // card is pressed.
        const bool medkit = std::string(f.kind) == "medkit";
        shown.push_back({f.kind, "", f.name, "", ""});
        o->GetComponent<Button>()->AddListener([this, medkit] {
            Click();
            // Once choosing_ is set, further presses on this offer do nothing; InitUI() clears it
            // for the next one.
            if (choosing_ || !PressCounts()) return;
            choosing_ = true;
            GameConfig::IsPause = false;
            if (!medkit && Player::ins) Player::ins->playerInfo.gold += 25;
            UIManager::HideUI(UIManager::LevelUpUI);
            if (GameUI::ins) GameUI::ins->RefreshExpBar();
            // The healing comes last, after the pause is lifted and the screen is hidden.
            if (medkit && Player::ins) Player::ins->TreatPlayer(30, 0.2f);
        });
    }
}

void LevelUpUI::AddEvolutionOption(BaseWeapon* w) {
    // Looked up by the base weapon's id; m_weaponId in the result is the weapon it becomes, which
    // supplies the icon and the description.
    const WeaponFormula f = DxWeaponManager::GetWeaponFormulaByWeaponId(w->m_config.m_id);
    SceneObject* o = NewOption(Dx_Config::STRING_ITEMPATH_SUPER_BG);
    if (!o) return;
    BattleKit::SetSprite(o, "icon", ResourceUtils::GetSprite_Weapon(f.m_weaponId));
    BattleKit::SetText(o, "name", f.m_name);
    // Say what the weapon becomes rather than the raw "name_可升级" marker.
    const DATA_WeaponInfo evolved = DxWeaponManager::GetWeaponInfo(DxWeaponManager::GetWeaponTypeByID(f.m_weaponId));
    // Without a description of its own, the evolved weapon is introduced by a line joining the old
    // name, kBecomes and the new name.
    BattleKit::SetText(o, "desc", evolved.m_upgradeDesc.empty() ? w->m_config.m_weaponName + " " + kBecomes.zh() + " " + f.m_name
                                                                 : evolved.m_upgradeDesc[0]);
    BattleKit::SetText(o, "levelDesc", kEvolves);
    shown.push_back({"evolution", EnumName(w->weaponInfo.WeaponType), f.m_name, kEvolves, ""});
    // The card passes on the base weapon itself, and OnEvolve() looks the formula up again from
    // its id.
    o->GetComponent<Button>()->AddListener([this, w] { OnEvolve(w); });
}
