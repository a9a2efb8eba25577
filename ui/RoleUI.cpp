/*
 * Runs the role screen: a grid of role buttons, a detail panel for the selected role, and the
 * steps that buy that role or start a run with it. Pressing a grid button calls UIInit, which
 * stores the selection in roleIndex, redraws the panel and prepares the player; buying and
 * starting then act on that index. Ownership, gold, talent levels and the current role live in
 * DataManager::localData, so the drawing methods must run again after a change there. A button's
 * place among its siblings doubles as its role identifier, so identifiers must run from 0 without
 * gaps. Nodes are found by name, which ties Awake and the drawing code to the trees built in
 * RegisterTemplate.
 */
#include "ui/RoleUI.h"

#include <algorithm>
#include <cstdio>

#include "battle/Player.h"
#include "core/DataManager.h"
#include "core/Dx_Config.h"
#include "core/DxWeaponManager.h"
#include "core/GameConfig.h"
#include "host/ADManager.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/ResourceUtils.h"
#include "services/RunRecord.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/MenuKit.h"
#include "ui/UIManager.h"

namespace {
// Sizes the bonus table and the number of rows the template builds, so a new attribute needs an
// entry in both and a place in the two columns of seven.
constexpr int kRows = 14;
constexpr int kColumns = 5;
constexpr Vec2 kButtonSize{184, 232};

// Returns a pointer into the shared role table, or null for an unknown identifier, which callers
// must check.
const Data_RoleInfo* Role(int id) {
    auto it = Dx_Config::IDToRoleDic.find(id);
    return it != Dx_Config::IDToRoleDic.end() ? &it->second : nullptr;
}

// unlockedRoleDic holds three states: no entry means the role is hidden, false means it is
// revealed but still to be bought, and true means it is owned. Testing only for the key would
// therefore count roles on sale as owned.
bool Owned(int id) {
    const bool* owned = DataManager::localData.unlockedRoleDic.Find(id);
    return owned && *owned;
}

// The presence of the key is enough here, whatever its value, so roles on sale are shown too.
bool Revealed(int id) { return DataManager::localData.unlockedRoleDic.ContainsKey(id); }

float Bonus(const Data_RoleInfo& r, int row) {
    // In talent order, so row k pairs with talent k.
    const float bonus[kRows] = {r.m_power,         r.m_resilience,    r.m_maxHP,
                                r.m_armor,         r.m_ballisticRangeRate, r.m_bulletVelocityRate,
                                r.m_coolDown,      r.m_lifeRate,      r.m_extraBulletCount,
                                r.m_moveSpeedRate, r.m_pickRange,     r.m_lucky,
                                r.m_expRate,       r.m_goldRate};
    // A row outside the table gives 0, so a property panel or talent list longer than the table
    // shows talent progress alone there.
    return row >= 0 && row < kRows ? bonus[row] : 0;
}

std::string General(float v) {
    // %g drops trailing zeros, and seven significant digits hide most float rounding: 20 prints as
    // "20" and 12.5 as "12.5". The longest result, with sign and exponent, fits well inside 32
    // characters.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", double(v));
    return buf;
}
}  // namespace

std::string RoleUI::FormatRow(int row, float bonus, float step, int level) {
    const float L = float(level);
    // Maximum health is shown as a total on a base of 100, without a sign. Its role bonus is in
    // points while its talent step is a fraction of that base: bonus 20, step 0.05 and level 2
    // give 20 + 100 + 10, so "130".
    if (row == 2) return General(bonus + 100 + step * L * 100);
    const bool percent = row != 1 && row != 3 && row != 8;
    // Rows 1, 3 and 8 are flat amounts; the others are fractions shown as percentages. For row 0,
    // bonus 0.1, step 0.05 and level 2 give (0.1 + 0.1) * 100, so "+20%".
    const float v = percent ? (bonus + step * L) * 100 : bonus + step * L;
    if (v == 0) return "一";
    // A penalty reads as one instead of "none", so a slower role does not look unchanged.
    const bool gain = v > 0;
    // The sign is chosen by hand and the number printed without its own, because rows differ: row
    // 6 is a reduction, so a positive 0.1 reads "-10%", and row 1 shows a gain with no sign at
    // all.
    std::string sign;
    if (row == 6) sign = gain ? "-" : "+";
    else if (row != 1) sign = gain ? "+" : "-";
    else if (!gain) sign = "-";
    return sign + General(gain ? v : -v) + (percent ? "%" : "");
}

void RoleUI::SetUpPlayer(int r) {
    // The order matters: base values first, then talents, then the role's bonuses, and the weapon
    // choice last. Starting from the base values each time lets this run again for every role the
    // player looks at.
    Player::InitPlayerBaseInfo();
    Player::InitPlayerTalentInfo();
    Player::InitPlayerRoleInfo(r);
    // A role without an entry here skips the weapon step. A mapped value is used directly as an
    // index into PlayerConfig, so it must lie within that table.
    if (auto it = Dx_Config::RoleToPlayerDic.find(r); it != Dx_Config::RoleToPlayerDic.end()) {
        const PlayerConfig& p = Dx_Config::PlayerConfig[size_t(it->second)];
        Player::InitPlayerSelectInfo(p.m_playerType, p.m_weaponType);
    }
}

void RoleUI::Awake() {
    // The latest screen to wake becomes the shared instance.
    ins = this;
    SceneObject* r = gameObject();
    playerBtnParent = r->FindDeep("playerBtnParent");
    startBtn = BattleKit::ButtonAt(r, "startBtn");
    backBtn = BattleKit::ButtonAt(r, "backBtn");
    buyBtn = BattleKit::ButtonAt(r, "buyBtn");
    role = r->FindDeep("role");
    property = r->FindDeep("property");
    roleName = BattleKit::LabelAt(r, "roleName");
    roleDisc = BattleKit::LabelAt(r, "roleDisc");
    goldLabel = BattleKit::LabelAt(r, "goldLabel");
    roleIcon = BattleKit::ImageAt(r, "roleIcon");
    weaponIcon = BattleKit::ImageAt(r, "weaponIcon");
    goldPos = r->FindDeep("goldPos");
}

void RoleUI::Start() {
    Adaptive(gameObject());
    if (startBtn) startBtn->AddListener([this] { StartBtnOnClick(); });
    if (backBtn) backBtn->AddListener([this] { BackBtnOnClick(); });
    if (buyBtn) buyBtn->AddListener([this] { BuyBtnOnClick(); });
    // The panel stays hidden until a role has been selected; OnShow uses its visibility to decide
    // whether there is anything to refresh.
    MenuKit::Show(role, false);
    // Selecting a role needs the full set of buttons, since the "choose" marks are set on them by
    // index.
    if (Buttons().size() == Dx_Config::IDToRoleDic.size()) UIInit(roleIndex);
    // The owner and the name together form the key that OnDestroy uses to remove this listener.
    // The lambda holds this, so it must not outlive the screen.
    UIManager::StartUpdateGoldUI.Add(this, "RefreshGoldLabel", [this] { RefreshGoldLabel(); });
}

void RoleUI::OnEnable() {
    // Adopts the saved role while nothing else has been picked. Role 0 shares its value with the
    // initial state, so leaving the screen on role 0 also lets a different saved role take over on
    // the next visit.
    if (roleIndex == 0 && DataManager::localData.roleid != 0) roleIndex = DataManager::localData.roleid;
    if (ADManager::instance) ADManager::instance->ShowInsertDelay(0.8f);
}

void RoleUI::OnDestroy() {
    UIManager::StartUpdateGoldUI.Remove(this, "RefreshGoldLabel");
    // The check keeps an old screen from clearing the pointer of a newer one that has already
    // replaced it.
    if (ins == this) ins = nullptr;
}

void RoleUI::OnShow(const UIArgs&) {
    BaseUI::OnShow({});
    // Re-arms the start button, which locks itself after one press.
    starting_ = false;
    RefreshGoldLabel();
    SetUpPlayer(roleIndex);
    // Fewer buttons than roles means a first visit or a build that stopped halfway; either way the
    // whole grid is made anew. CreateButtons draws each button itself, so the redraw further down
    // is for existing grids only.
    const bool created = Buttons().size() < Dx_Config::IDToRoleDic.size();
    if (created) CreateButtons();
    // Runs on every show, because a role revealed since the last visit shifts the positions of
    // those after it.
    LayOutButtons();
    if (!created) {
        // Talents, gold and owned roles may have changed since the last visit.
        for (int k = 0; k < int(Buttons().size()); ++k) DrawButton(k);
        if (MenuKit::Shown(role)) RefreshRoleUI();
    }
    if (!property) return;
    // Names and icons depend on the talent alone, so they are set once per show, while
    // propertyInit rewrites the numbers for each role. The loop stops at the shorter of the two
    // lists.
    for (size_t k = 0; k < property->childCount() && k < GameConfig::TalentConfig.size(); ++k) {
        SceneObject* row = property->GetChild(k);
        const TalentConfig& t = GameConfig::TalentConfig[k];
        BattleKit::SetText(row, "name", t.m_name);
        // The talent's own identifier is the fallback when it lies outside the icon table. The
        // cast turns a negative identifier into a huge number, so that case takes the fallback as
        // well.
        const int icon = size_t(t.m_id) < GameConfig::TalentIcon.size() ? GameConfig::TalentIcon[size_t(t.m_id)] : t.m_id;
        BattleKit::SetSprite(row, "icon", ResourceUtils::GetSprite_Passive(icon));
    }
}

// Collects the live buttons in sibling order. Destroyed children can still be in the list and are
// skipped; counting them would shift every index and pair buttons with the wrong roles. The
// pointers are not owned, so callers fetch a fresh list rather than keep one.
std::vector<SceneObject*> RoleUI::Buttons() const {
    std::vector<SceneObject*> out;
    if (!playerBtnParent) return out;
    for (auto& c : playerBtnParent->children())
        if (!c->IsDestroyed()) out.push_back(c.get());
    return out;
}

void RoleUI::CreateButtons() {
    // Clears what is left of an incomplete grid first, so the new buttons start again at index 0.
    for (SceneObject* b : Buttons()) b->Destroy();
    for (int k = 0; k < int(Dx_Config::IDToRoleDic.size()); ++k) {
        SceneObject* b = Templates::Instantiate(playerBtnTemplate, playerBtnParent);
        // Stopping here leaves the count short, which makes the next OnShow try the whole grid
        // again.
        if (!b) return;
        b->name = "role_" + std::to_string(k);
        b->localScale = {1, 1, 1};
        if (Button* btn = b->GetComponent<Button>())
            btn->AddListener([this, k] {
                MenuKit::Click();
                UIInit(k);
            });
    }
    for (int k = 0; k < int(Dx_Config::IDToRoleDic.size()); ++k) DrawButton(k);
}

// Draws one button from the current ownership: unowned roles use the "0-" variant of the picture
// and show their price. An index without a button or a role is ignored.
void RoleUI::DrawButton(int k) {
    const std::vector<SceneObject*> buttons = Buttons();
    const Data_RoleInfo* r = Role(k);
    if (size_t(k) >= buttons.size() || !r) return;
    SceneObject* b = buttons[size_t(k)];
    const bool owned = Owned(k);
    BattleKit::SetSprite(b, "icon", ResourceUtils::GetSpriteBypath((owned ? "role/" : "role/0-") + std::to_string(r->m_id)));
    BattleKit::SetShown(b, "gold", !owned);
    BattleKit::SetText(b, "gold_text", std::to_string(r->m_gold));
}

// Hidden roles leave no holes: the revealed ones fill centred rows in identifier order.
void RoleUI::LayOutButtons() {
    if (!playerBtnParent) return;
    const Vec2 area = playerBtnParent->rect()->sizeDelta;
    // Columns share the width of the area while rows have a fixed height: a width of 1000 gives a
    // pitch of 200 for five columns.
    const float pitchX = area.x / kColumns, pitchY = 240;
    const std::vector<SceneObject*> buttons = Buttons();
    int revealed = 0;
    for (size_t k = 0; k < buttons.size(); ++k) revealed += Revealed(int(k)) ? 1 : 0;
    // Rounds up to whole rows: 7 revealed roles give (7 + 4) / 5 = 2 rows. In an area 480 high
    // those fill it exactly and top is 0, while a single row starts at 120.
    const int rows = (revealed + kColumns - 1) / kColumns;
    const float top = (area.y - pitchY * float(rows)) / 2;
    // Counts only the buttons shown, so it falls behind k as soon as a hidden role is passed.
    int slot = 0;
    for (size_t k = 0; k < buttons.size(); ++k) {
        const bool shown = Revealed(int(k));
        buttons[k]->SetActive(shown);
        if (!shown) continue;
        // The last row may be short and is centred on its own count. With 7 revealed and a width
        // of 1000, row 1 holds 2 buttons, left is 300, and their centres fall at 400 and 600.
        const int row = slot / kColumns, inRow = std::min(kColumns, revealed - row * kColumns);
        const float left = (area.x - pitchX * float(inRow)) / 2;
        buttons[k]->rect()->Place({0, 0}, {left + pitchX * (float(slot % kColumns) + 0.5f), top + pitchY * (float(row) + 0.5f)},
                                  kButtonSize);
        ++slot;
    }
}

// Makes a role the selected one, whether or not it is owned, and brings the panel, the marks and
// the player template into line with it.
void RoleUI::UIInit(int index) {
    roleIndex = index;
    // Looking at a role that is still on sale must not make it the saved current role.
    if (Owned(index)) DataManager::localData.roleid = index;
    propertyInit();
    RefreshRoleUI();
    const std::vector<SceneObject*> buttons = Buttons();
    for (size_t k = 0; k < buttons.size(); ++k) BattleKit::SetShown(buttons[k], "choose", int(k) == roleIndex);
    // StartBtnOnClick does not prepare the player itself; it relies on this having run for the
    // selected role.
    SetUpPlayer(roleIndex);
    DxWeaponManager::ReadWeaponFormulaConfigJson();
}

void RoleUI::RefreshRoleUI() {
    const Data_RoleInfo* r = Role(roleIndex);
    // An unknown identifier leaves the panel as it was.
    if (!r) return;
    MenuKit::Show(role, true);
    if (roleName) roleName->text = r->m_name;
    if (roleDisc) roleDisc->text = r->m_desc;
    const bool owned = Owned(roleIndex);
    // The buy and start buttons occupy the same spot in the template, so exactly one of them may
    // be visible.
    MenuKit::Show(buyBtn ? buyBtn->gameObject() : nullptr, !owned);
    MenuKit::Show(startBtn ? startBtn->gameObject() : nullptr, owned);
    if (buyBtn) BattleKit::SetText(buyBtn->gameObject(), "price", std::to_string(r->m_gold));
    if (roleIcon)
        roleIcon->sprite = ResourceUtils::GetSpriteBypath((owned ? "role_role/" : "role_role/0-") + std::to_string(r->m_id));
    if (weaponIcon) weaponIcon->sprite = ResourceUtils::GetSprite_Weapon(r->m_weaponid);
    // The grid button repeats the ownership shown in the panel; without this its price would stay
    // after a purchase.
    DrawButton(roleIndex);
    propertyInit();
}

// Fills the number column by combining the role's bonus with the player's talent levels. Row k,
// bonus k and talent k must describe the same attribute.
void RoleUI::propertyInit() {
    const Data_RoleInfo* r = Role(roleIndex);
    if (!r || !property) return;
    const auto& levels = DataManager::localData.talentLevel;
    for (size_t k = 0; k < property->childCount() && k < GameConfig::TalentConfig.size(); ++k) {
        // Talents beyond the stored levels count as level 0.
        const int level = k < levels.size() ? levels[k] : 0;
        BattleKit::SetText(property->GetChild(k), "num",
                           FormatRow(int(k), Bonus(*r, int(k)), GameConfig::TalentConfig[k].m_num, level));
    }
}

void RoleUI::RefreshGoldLabel() {
    if (goldLabel) goldLabel->text = std::to_string(DataManager::localData.gold);
}

void RoleUI::BuyBtnOnClick() {
    MenuKit::Click();
    const Data_RoleInfo* r = Role(roleIndex);
    // Owned roles stop here, so a repeated press cannot charge twice.
    if (!r || Owned(roleIndex)) return;
    LocalData& d = DataManager::localData;
    // Gold equal to the price is enough. When short, the gold screen opens with goldPos as its
    // argument and nothing is changed.
    if (d.gold < r->m_gold) {
        UIManager::ShowUI(UIManager::GetGoldUI, UIManager::UI, {goldPos});
        return;
    }
    // Ownership, gold and current role all change before anything is redrawn, since RefreshRoleUI
    // reads ownership to swap the buy button for the start button. Saving comes last, when the
    // purchase is complete.
    d.unlockedRoleDic[roleIndex] = true;
    d.gold -= r->m_gold;
    d.roleid = roleIndex;
    RefreshRoleUI();
    RefreshGoldLabel();
    SetUpPlayer(roleIndex);
    DataManager::SaveData();
}

void RoleUI::StartBtnOnClick() {
    if (starting_ || !Owned(roleIndex)) return;
    // Set before any other work, so another press during the switch of screens does nothing.
    starting_ = true;
    MenuKit::Sound(AudioManager::click_start);
    // The last run may have used up recipes; every run starts with the full list.
    DxWeaponManager::ReadWeaponFormulaConfigJson();
    // The run is the role on show; the saved current role says so too (it may have been changed
    // elsewhere since this role was picked).
    DataManager::localData.roleid = roleIndex;
    RunRecord::BeginRun();  // with the role on show as the run's role
    PlayerInfo& t = Player::Template();
    // Talents and role bonuses may have changed MaxHP since the template was prepared, so the run
    // starts with health filled to the final maximum.
    t.HP = t.MaxHP;
    UIManager::HideUI(UIManager::RoleUI);
    UIManager::ShowUI(UIManager::GamePanel, UIManager::NORMAL, {});
    UIManager::ShowUI(UIManager::GameUI, UIManager::UI, {});
    // Unpauses only after the battle screens have been asked for.
    GameConfig::IsPause = false;
}

void RoleUI::BackBtnOnClick() {
    MenuKit::Click();
    UIManager::HideUI(UIManager::RoleUI);
    UIManager::ShowUI(UIManager::StartUI, UIManager::UI, {});
}

// Registers two factories, one for a grid button and one for the whole screen. The node names
// given here are the ones Awake, DrawButton, UIInit and RefreshRoleUI search for, so renaming a
// node means changing both sides.
void RoleUI::RegisterTemplate() {
    Templates::Register(playerBtnTemplate, [] {
        using namespace BattleKit;
        auto b = std::make_unique<SceneObject>(playerBtnTemplate);
        b->EnsureRect().Place({0, 0}, {0, 0}, kButtonSize);
        // The transparent image gives the button a pressable area over its full size, while the
        // tile picture ignores presses.
        UIBuild::AddImage(b.get(), "", Color::Clear());
        UIBuild::AddButton(b.get());
        SceneObject* tile = UIBuild::Node(b.get(), "tile", {0.5f, 0}, {0, 90}, {172, 172});
        UIBuild::AddImage(tile, "ui/slot_light")->raycastTarget = false;
        Decor(tile, "icon", "", {0.5f, 0.5f}, {0, 0}, {156, 156});
        // Hidden until UIInit marks the selected role.
        Decor(tile, "choose", "ui/choose", {0.5f, 0.5f}, {0, 0}, {206, 206})->gameObject()->SetActive(false);
        SceneObject* gold = UIBuild::Node(b.get(), "gold", {0.5f, 1}, {0, -24}, {180, 50});
        Decor(gold, "coin", "ui/gold", {0, 0.5f}, {28, 0}, {46, 46});
        Label* price = Caption(gold, "gold_text", "0", {0, 0.5f}, {112, 0}, {120, 50}, 40, ScreenKit::kGold);
        price->halign = HAlign::Left;
        return b;
    });
    Templates::Register(UIManager::RoleUI, [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen(UIManager::RoleUI);
        SceneObject* act = root->Find("actNode");
        MenuKit::Backdrop(act, 0.35f);
        MenuKit::BackButton(act, "backBtn");
        MenuKit::GoldBar(act, "goldPos", "goldLabel", {1, 0}, {-200, 100}, 340);
        Ribbon(act, "header", "角色", {0.5f, 0}, {0, 250}, {560, 180}, 76);

        SceneObject* list = Panel(act, "listPanel", {0.5f, 0}, {0, 590}, {1040, 500});
        // LayOutButtons centres the grid inside this size: 1000 by 480 holds five columns and two
        // rows.
        UIBuild::Node(list, "playerBtnParent", {0.5f, 0}, {0, 250}, {1000, 480});

        SceneObject* p = Panel(act, "role", {0.5f, 1}, {0, -540}, {1040, 1040});
        SceneObject* figure = UIBuild::Node(p, "figure", {0, 0}, {190, 200}, {300, 360});
        UIBuild::AddImage(figure, "ui/glow")->raycastTarget = false;
        Decor(figure, "roleIcon", "", {0.5f, 0.5f}, {0, 0}, {256, 320});
        Label* name = Caption(p, "roleName", "", {0, 0}, {660, 80}, {620, 84}, 64, ScreenKit::kGold);
        name->halign = HAlign::Left;
        Label* desc = Caption(p, "roleDisc", "", {0, 0}, {660, 190}, {620, 130}, 38, ScreenKit::kBrown);
        desc->outlineWidth = 0;
        desc->halign = HAlign::Left;
        desc->valign = VAlign::Top;
        desc->wrap = true;
        Label* wcap = Caption(p, "weaponCaption", "初始武器", {0, 0}, {460, 330}, {210, 110}, 42, ScreenKit::kBrown);
        wcap->outlineWidth = 0;
        wcap->wrap = true;  // "Starting Weapon" takes two lines
        SceneObject* wslot = Slot(p, "weaponSlot", {0, 0}, {630, 330}, 110, false, false);
        // The slot's generic "icon" is renamed so that Awake can find it by a unique name; the
        // attribute rows below have nodes called "icon" too.
        wslot->Find("icon")->name = "weaponIcon";
        wslot->Find("weaponIcon")->SetActive(true);

        SceneObject* props = UIBuild::Node(p, "property", {0.5f, 0}, {0, 630}, {980, 470});
        ScreenKit::Slice(UIBuild::AddImage(props, "ui/panel_inset"), 32, 1.2f);
        props->GetComponent<Image>()->raycastTarget = false;
        // The rows must be the only children of this node and stay in talent order, because they
        // are reached by child index. Their icons and names are filled in by OnShow.
        for (int k = 0; k < kRows; ++k) {
            // Rows 0 to 6 go down the left column and 7 to 13 down the right: row 9 gets x = 500
            // and y = 12 + 64 * 2 = 140.
            const float x = k < 7 ? 20 : 500, y = 12 + 64.0f * float(k % 7);
            SceneObject* row = UIBuild::Node(props, "row" + std::to_string(k), {0, 0}, {x + 230, y + 31}, {460, 62});
            Decor(row, "icon", "", {0, 0.5f}, {36, 0}, {60, 60});
            Label* n = Caption(row, "name", "", {0, 0.5f}, {200, 0}, {250, 60}, 36, ScreenKit::kBrown);
            n->outlineWidth = 0;
            n->halign = HAlign::Left;
            Label* v = Caption(row, "num", "一", {1, 0.5f}, {-70, 0}, {140, 60}, 38, Color::Hex(0x2f7d32));
            v->outlineWidth = 0;
            v->halign = HAlign::Right;
        }

        SceneObject* buy = ScreenKit::LabeledButton(p, "buyBtn", "ui/btn_green", "", {0.5f, 1}, {0, -90}, {560, 140})
                               ->gameObject();
        Caption(buy, "label", "购买", {0.5f, 0.5f}, {-110, 0}, {200, 100}, 64);
        Decor(buy, "coin", "ui/gold", {0.5f, 0.5f}, {30, 0}, {70, 70});
        Label* price = Caption(buy, "price", "0", {0.5f, 0.5f}, {160, 0}, {180, 100}, 60, ScreenKit::kGold);
        price->halign = HAlign::Left;
        ScreenKit::LabeledButton(p, "startBtn", "ui/btn_yellow", "开始游戏", {0.5f, 1}, {0, -90}, {560, 140}, 64);
        // Added once the tree is complete, because Awake looks its nodes up by name.
        root->AddComponent<RoleUI>();
        return root;
    });
}
