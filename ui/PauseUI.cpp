/*
 * Shows the state of the run while it is paused and lets the player resume or end it. OnShow
 * resets the screen and UIInit fills it from Player::Template(), so the figures are those at the
 * moment of showing. Resuming hides the screen and clears GameConfig::IsPause; ending goes through
 * a confirmation box, then hides the pause and battle screens and opens the result. Both ways out
 * share closing_, so whichever is taken first blocks the other until the next show.
 */
#include "ui/PauseUI.h"

#include <cstdio>

#include "battle/Player.h"
#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "host/ADManager.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "services/ResourceUtils.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/UIManager.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/BaseWeapon.h"

namespace {
using BattleKit::NearestEven;

// Expects the gain, not the factor: 0.25 gives "+25%". Rates that start from 1 need 1 taken off
// first.
std::string Percent(double fraction) { return "+" + std::to_string(NearestEven(fraction * 100)) + "%"; }

void Click() {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::btn_click, 1);
}

// Fills a row of slots from the held list, where sprite turns an item into its picture path and
// level. With two items and six slots, the first two are filled and the other four have icon and
// grade hidden, which also clears what an earlier show left there. Items beyond the last slot are
// not drawn.
template <class List, class Sprite>
void FillRow(SceneObject* row, const List& held, Sprite sprite) {
    if (!row) return;
    for (size_t i = 0; i < row->childCount(); ++i) {
        SceneObject* slot = row->GetChild(i);
        const bool used = i < held.size();
        BattleKit::SetShown(slot, "icon", used);
        BattleKit::SetShown(slot, "grade", used);
        if (!used) continue;
        auto [path, level] = sprite(held[i]);
        BattleKit::SetSprite(slot, "icon", path);
        BattleKit::SetText(slot, "grade", "Lv." + std::to_string(level));
    }
}
}  // namespace

// The row number fixes the meaning, so the cases must stay in the order of
// GameConfig::TalentConfig and the "pause/" pictures. Rates with a neutral value of 1 are shown as
// the gain over 1, others as they are. Apart from MaxHP, a value at or below its neutral point is
// shown as "0", so a loss is not visible here.
std::string PauseUI::FormatAttribute(int row, const PlayerInfo& p) {
    switch (row) {
        case 0: return p.PowerRate > 1 ? Percent(double(p.PowerRate) - 1) : "0";
        case 1: return p.Resilience > 0 ? BattleKit::Shortest(p.Resilience) : "0";
        case 2: return BattleKit::Shortest(p.MaxHP);
        case 3: return p.Armor > 0 ? "+" + BattleKit::Shortest(p.Armor) : "0";
        case 4: return p.BallisticRangeRate > 0 ? Percent(double(p.BallisticRangeRate)) : "0";
        case 5: return p.BulletSpeedRate > 1 ? Percent(double(p.BulletSpeedRate) - 1) : "0";
        case 6: {
            if (p.CoolDownRate >= 1) return "0";
            char buf[32];
            // Lower is better here, so the sign is a minus. Rounding in thousandths keeps one
            // decimal: a rate of 0.925 leaves 0.075, becomes 75, then 7.5, and prints as "-7.5%".
            std::snprintf(buf, sizeof buf, "-%.1f%%", double(NearestEven((1 - double(p.CoolDownRate)) * 1000)) / 10);
            return buf;
        }
        case 7: return p.BulletLifeRate > 1 ? Percent(double(p.BulletLifeRate) - 1) : "0";
        case 8: return p.ExtraBulletCount >= 1 ? "+" + std::to_string(p.ExtraBulletCount) : "0";
        case 9: return p.MoveSpeedRate > 1 ? Percent(double(p.MoveSpeedRate) - 1) : "0";
        // The base range is 1.5 and the plain difference is shown, not the ratio: a range of 2
        // gives "+50%".
        case 10: return p.PickRange > 1.5f ? Percent(double(p.PickRange) - 1.5) : "0";
        case 11: return p.Lucky > 0 ? Percent(double(p.Lucky)) : "0";
        case 12: return p.ExpRate > 1 ? Percent(double(p.ExpRate) - 1) : "0";
        case 13: return p.GoldRate > 1 ? Percent(double(p.GoldRate) - 1) : "0";
        default: return "0";
    }
}

void PauseUI::Awake() {
    SceneObject* r = gameObject();
    continueBtn = BattleKit::ButtonAt(r, "continueBtn");
    backBtn = BattleKit::ButtonAt(r, "backBtn");
    roleIcon = BattleKit::ImageAt(r, "roleIcon");
    grade_text = BattleKit::LabelAt(r, "grade_text");
    weaponParent = r->FindDeep("weaponParent");
    passiveWeaponParent = r->FindDeep("passiveWeaponParent");
    propertyParent = r->FindDeep("propertyParent");
    confirmBox = r->FindDeep("confirmBox");
}

void PauseUI::Start() {
    Adaptive(gameObject());
    if (continueBtn) continueBtn->AddListener([this] { ContinueBtnOnClick(); });
    if (backBtn) backBtn->AddListener([this] { BckBtnOnClick(); });
    if (Button* yes = BattleKit::ButtonAt(gameObject(), "confirmYesBtn")) yes->AddListener([this] { ConfirmEndRun(); });
    if (Button* no = BattleKit::ButtonAt(gameObject(), "confirmNoBtn")) no->AddListener([this] { CancelEndRun(); });
}

void PauseUI::OnEnable() {
    if (ADManager::instance) ADManager::instance->ShowInsertDelay(0.8f);
}

void PauseUI::OnShow(const UIArgs&) {
    BaseUI::OnShow({});
    // The same object can be shown again, and without this reset its buttons would stay dead after
    // the first exit.
    closing_ = false;
    if (confirmBox) confirmBox->SetActive(false);
    UIInit();
}

void PauseUI::UIInit() {
    const PlayerInfo& t = Player::Template();
    if (grade_text) grade_text->text = std::to_string(t.Level);
    if (roleIcon) roleIcon->sprite = ResourceUtils::GetSprite_Role(DataManager::localData.roleid);
    // Both weapon lists are reached through pointers that are followed directly, so they must be
    // set before this screen is shown.
    FillRow(weaponParent, *t.EnabledInitiativeWeaponList, [](BaseWeapon* w) {
        return std::pair{ResourceUtils::GetSprite_Weapon(w->m_config.m_id), w->weaponInfo.Level};
    });
    FillRow(passiveWeaponParent, *t.EnabledPassiveWeaponList, [](BasePassiveWeapon* p) {
        return std::pair{ResourceUtils::GetSprite_Passive(p->m_config.m_id), p->m_info.Level};
    });
    if (!propertyParent) return;
    // Stops at the shorter of the rows and the talent table. Position k selects the name, the
    // picture and the FormatAttribute case together.
    for (size_t k = 0; k < propertyParent->childCount() && k < GameConfig::TalentConfig.size(); ++k) {
        SceneObject* row = propertyParent->GetChild(k);
        BattleKit::SetSprite(row, "icon", "pause/" + std::to_string(k));
        BattleKit::SetText(row, "text", GameConfig::TalentConfig[k].m_name);
        BattleKit::SetText(row, "num", FormatAttribute(int(k), t));
    }
}

void PauseUI::ContinueBtnOnClick() {
    Click();
    if (closing_) return;
    // Set before hiding, so a further press during the exit makes a click and does nothing else.
    closing_ = true;
    UIManager::HideUI(UIManager::PauseUI);
    GameConfig::IsPause = false;
}

void PauseUI::BckBtnOnClick() {
    Click();
    // Without a confirmation box the run ends at once, as there is nothing to ask with. If the
    // screen is already closing, ConfirmEndRun returns without effect.
    if (closing_ || !confirmBox) return ConfirmEndRun();
    confirmBox->SetActive(true);
}

void PauseUI::CancelEndRun() {
    Click();
    // closing_ stays false, so both main buttons work again after a "no".
    if (confirmBox) confirmBox->SetActive(false);
}

void PauseUI::ConfirmEndRun() {
    // A second press during the closing animation would show the result, and count the run, twice.
    if (closing_) return;
    closing_ = true;
    // Unlike resuming, this path does not touch GameConfig::IsPause.
    UIManager::HideUI(UIManager::PauseUI);
    UIManager::HideUI(UIManager::GameUI);
    UIManager::ShowUI(UIManager::ResultUI, UIManager::UI, {});
}

void PauseUI::RegisterTemplate() {
    Templates::Register("PauseUI", [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen("PauseUI");
        SceneObject* act = root->Find("actNode");
        Dim(act, 0.7f);
        SceneObject* p = Panel(act, "panel", {0.5f, 0}, {0, 930}, {1010, 1620});
        Ribbon(p, "header", "暂停", {0.5f, 0}, {0, -10}, {620, 196}, 72);

        // Role and level.
        SceneObject* role = UIBuild::Node(p, "roleFrame", {0, 0}, {150, 230}, {190, 190});
        UIBuild::AddImage(role, "ui/slot_light")->raycastTarget = false;
        Decor(role, "roleIcon", "", {0.5f, 0.5f}, {0, 0}, {170, 170});
        Label* lvCap = Caption(p, "gradeCaption", "当前等级", {0, 0}, {420, 190}, {260, 64}, 44, ScreenKit::kBrown);
        lvCap->outlineWidth = 0;
        lvCap->halign = HAlign::Left;
        Label* lv = Caption(p, "grade_text", "1", {0, 0}, {420, 268}, {260, 90}, 80, ScreenKit::kGold);
        lv->halign = HAlign::Left;

        // Weapons and items.
        for (auto [name, caption, y] : {std::tuple{"weaponParent", "武器", 390.0f}, std::tuple{"passiveWeaponParent", "道具", 540.0f}}) {
            Label* c = Caption(p, std::string(name) + "Caption", caption, {0, 0}, {95, y}, {180, 60}, 44, ScreenKit::kBrown);
            c->outlineWidth = 0;
            SceneObject* row = UIBuild::Node(p, name, {0, 0}, {580, y}, {780, 120});
            // The centres run from 60 to 720 in steps of 132. Slots 118 wide leave gaps of 14, and
            // the last one ends at 779 in a row 780 wide.
            for (int i = 0; i < 6; ++i) Slot(row, "slot" + std::to_string(i), {0, 0.5f}, {60 + 132.0f * i, 0}, 118, false, false);
        }

        // Attributes, two columns of seven.
        SceneObject* props = UIBuild::Node(p, "propertyParent", {0.5f, 0}, {0, 1010}, {940, 770});
        ScreenKit::Slice(UIBuild::AddImage(props, "ui/panel_inset"), 32, 1.2f);
        for (int k = 0; k < kAttributeRows; ++k) {
            // Rows 0 to 6 go down the left column and 7 to 13 down the right. Row 8 gets x = 480
            // and y = 20 + 104 = 124, and the node is placed by its centre at (700, 176).
            const float x = k < 7 ? 20 : 480, y = 20 + 104.0f * float(k % 7);
            SceneObject* row = UIBuild::Node(props, "row" + std::to_string(k), {0, 0}, {x + 220, y + 52}, {440, 100});
            Decor(row, "icon", "", {0, 0.5f}, {48, 0}, {84, 84});
            Label* name = Caption(row, "text", "", {0, 0.5f}, {190, 0}, {200, 70}, 40, ScreenKit::kBrown);
            name->outlineWidth = 0;
            name->halign = HAlign::Left;
            Label* num = Caption(row, "num", "0", {1, 0.5f}, {-70, 0}, {150, 70}, 42, Color::Hex(0x2f7d32));
            num->outlineWidth = 0;
            num->halign = HAlign::Right;
        }

        ScreenKit::LabeledButton(p, "backBtn", "ui/btn_red", "结束本局", {0.5f, 1}, {-240, -110}, {420, 150}, 60);
        ScreenKit::LabeledButton(p, "continueBtn", "ui/btn_green", "继续游戏", {0.5f, 1}, {240, -110}, {420, 150}, 60);

        // Over the whole screen, so nothing under it can be pressed while it asks.
        SceneObject* confirm = UIBuild::Stretch(act, "confirmBox");
        Dim(confirm, 0.6f)->GetComponent<Image>()->raycastTarget = true;
        SceneObject* box = Panel(confirm, "panel", {0.5f, 0.5f}, {0, 0}, {900, 560});
        Label* ask = Caption(box, "askTxt", "结束本局？", {0.5f, 0}, {0, 170}, {800, 120}, 66, ScreenKit::kBrown);
        ask->outlineWidth = 0;
        ScreenKit::LabeledButton(box, "confirmYesBtn", "ui/btn_red", "是", {0.5f, 1}, {-210, -110}, {360, 150}, 60);
        ScreenKit::LabeledButton(box, "confirmNoBtn", "ui/btn_green", "否", {0.5f, 1}, {210, -110}, {360, 150}, 60);
        // Starts closed in the template; OnShow closes it again, so a box left open does not
        // reappear at the next pause.
        confirm->SetActive(false);
        root->AddComponent<PauseUI>();
        return root;
    });
}
