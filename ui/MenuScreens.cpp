/*
 * Reports four menu screens as JSON for automation, adds gold on command and registers the menu
 * templates. RegisterTemplates ends with AddStateFields, which hands the four state functions to
 * Automation under their field names. Each function returns a default Json when its screen has no
 * instance or is not active; otherwise it combines what the widgets show with values from
 * configuration and DataManager::localData. GiveGold changes the same saved data, then raises the
 * events that tell the menus about it.
 */
#include "ui/MenuScreens.h"

#include <sstream>

#include "core/DataManager.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "core/ScriptRegistry.h"
#include "platform/UI.h"
#include "ui/MenuKit.h"
#include "ui/GetGoldUI.h"
#include "ui/LockRoleUI.h"
#include "ui/PropUI.h"
#include "ui/HistoryUI.h"
#include "ui/RoleUI.h"
#include "ui/SettingUI.h"
#include "ui/StartUI.h"
#include "ui/TalentUI.h"
#include "ui/VideoGetPeasUI.h"
#include "ui/UIManager.h"

namespace MenuScreens {
namespace {
using Json = Automation::Json;

// Takes the parents into account, unlike MenuKit::Shown, so a screen below a hidden parent counts
// as closed.
bool Active(const SceneObject* o) { return o && o->activeInHierarchy(); }
std::string Text(const Label* l) { return l ? l->text : std::string(); }

Json StartState() {
    StartUI* ui = StartUI::ins;
    if (!ui || !Active(ui->gameObject())) return Json();
    auto btn = [](Button* b) { return b && b->gameObject()->activeSelf(); };
    std::string role;
    // The picture is reported by its position in roleSprite, so the third one gives "2". With none
    // active the string stays empty, and with several the last wins.
    for (size_t i = 0; i < ui->roleSprite.size(); ++i)
        if (ui->roleSprite[i]->activeSelf()) role = std::to_string(i);
    return Json{{"gold", Text(ui->goldCountTxt)},
                {"role", Text(ui->roleNameTxt)},
                {"rolePicture", role},
                {"redDots",
                 {{"role", MenuKit::Shown(ui->redPos_roleBtn)},
                  {"talent", MenuKit::Shown(ui->redPos_talentBtn)},
                  {"daily", MenuKit::Shown(ui->redPos_dailyBtn)},
                  {"signin", MenuKit::Shown(ui->redPos_signinBtn)}}},
                {"hands",
                 {{"start", MenuKit::Shown(ui->touch_startBtn)},
                  {"talent", MenuKit::Shown(ui->touch_talentBtn)},
                  {"daily", MenuKit::Shown(ui->touch_dailyBtn)}}},
                {"signinBtn", btn(ui->signinBtn)},
                {"goldBtn", btn(ui->goldBtn)},
                {"peasRoleBtn", btn(ui->peasRoleBtn)}};
}

Json TalentsState() {
    TalentUI* ui = TalentUI::ins;
    if (!ui || !Active(ui->gameObject())) return Json();
    const LocalData& d = DataManager::localData;
    Json levels = Json::array(), prices = Json::array(), redDots = Json::array();
    const std::vector<SceneObject*> buttons = ui->Buttons();
    for (size_t k = 0; k < GameConfig::TalentConfig.size(); ++k) {
        const TalentConfig& c = GameConfig::TalentConfig[k];
        // A talent beyond the end of the saved levels counts as level 0, so a shorter list is not
        // read past its end.
        const int level = k < d.talentLevel.size() ? d.talentLevel[k] : 0;
        levels.push_back(level);
        // The price at index level is that of the next step: a talent at level 2 reports
        // m_price[2]. At the top level, or past the price list, a null is pushed so that prices
        // stay aligned with levels.
        if (level < c.m_maxLevel && size_t(level) < c.m_price.size()) prices.push_back(c.m_price[size_t(level)]);
        else prices.push_back(nullptr);
        // Buttons are matched to talents by position; a talent without a button, or a button
        // without a redPos node, reports false.
        SceneObject* dot = k < buttons.size() ? buttons[k]->FindDeep("redPos") : nullptr;
        redDots.push_back(MenuKit::Shown(dot));
    }
    // The price and gold are the label texts as drawn, while the levels and totals come from the
    // saved data, so a script can compare the two.
    return Json{{"levels", levels},
                {"nextPrices", prices},
                {"redDots", redDots},
                {"selected", ui->selectedIndex},
                {"price", Text(ui->talentPriceLabel)},
                {"gold", Text(ui->goldLabel)},
                {"totalTalentCost", d.totalTalentCost},
                {"totalTalentLevel", d.totalTalentLevel}};
}

Json RolesState() {
    RoleUI* ui = RoleUI::ins;
    if (!ui || !Active(ui->gameObject())) return Json();
    const LocalData& d = DataManager::localData;
    Json roles = Json::array();
    for (const auto& [id, r] : Dx_Config::IDToRoleDic) {
        // The lookup has three outcomes: no entry means the role is not revealed, an entry of
        // false means revealed but not owned, and true means owned.
        const bool* owned = d.unlockedRoleDic.Find(id);
        roles.push_back({{"id", id},
                         {"name", r.m_name},
                         {"revealed", owned != nullptr},
                         {"owned", owned && *owned},
                         {"price", r.m_gold},
                         {"current", d.roleid == id}});
    }
    auto shown = [](Button* b) { return b && b->gameObject()->activeSelf(); };
    return Json{{"roles", roles},
                {"selected", ui->roleIndex},
                {"buyBtn", shown(ui->buyBtn)},
                {"startBtn", shown(ui->startBtn)},
                {"gold", Text(ui->goldLabel)}};
}

Json SettingsState() {
    SettingUI* ui = SettingUI::ins;
    if (!ui || !Active(ui->gameObject())) return Json();
    auto on = [](Toggle* t) { return t && t->isOn(); };
    auto offMark = [](Toggle* t) {
        // The off mark is the toggle's first child, so the order of its children matters here. The
        // count is tested first because GetChild(0) needs a child to return.
        return t && t->gameObject()->childCount() > 0 && t->gameObject()->GetChild(0)->activeSelf();
    };
    const ComfortSettings& c = DataManager::localData.comfort;
    Json hidden = Json::array();
    // A null button is reported as false rather than skipped, so positions match kvrtBtn.
    for (Button* b : ui->kvrtBtn) hidden.push_back(b && b->gameObject()->activeSelf());
    return Json{{"bgm", on(ui->bgmToggle)},
                {"sound", on(ui->soundToggle)},
                {"floatText", on(ui->floatTextToggle)},
                {"offMarks", {offMark(ui->bgmToggle), offMark(ui->soundToggle), offMark(ui->floatTextToggle)}},
                {"hiddenButtons", hidden},
                {"presses", ui->state},
                {"kvrt", MenuKit::Shown(ui->kvrt)},
                {"comfortPanel", MenuKit::Shown(ui->comfortPanel)},
                {"reduceFlashing", c.reduceFlashing},
                {"textSize", c.textSize},
                {"colourAid", c.colourAid},
                {"effects", c.effects},
                {"batteryMode", c.batteryMode}};
}

}  // namespace

// "give gold N": adds saved gold for tests and screenshots, as a reward would.
bool GiveGold(const std::string& args, std::string* error) {
    std::istringstream in(args);
    std::string what;
    long amount = 0;
    in >> what >> amount;
    // The stream also fails when the number is missing or unreadable, so "gold" and "gold abc" are
    // both refused before any gold changes. Text after the number is not looked at.
    if (what != "gold" || !in) {
        *error = "expected 'give gold N'";
        return false;
    }
    DataManager::localData.gold += int(amount);
    // Raised after the sum is stored, so listeners read the new total: with 120 saved, "gold 500"
    // has them find 620.
    UIManager::StartUpdateGoldUI.Raise();
    UIManager::UpdateUI_StartUI_BtnRedPos.Raise();
    UIManager::UpdateUI_TalentUI_FefreshRedPos.Raise();
    return true;
}

void RegisterTemplates() {
    StartUI::RegisterTemplate();
    TalentUI::RegisterTemplate();
    RoleUI::RegisterTemplate();
    VideoGetPeasUI::RegisterTemplate();
    LockRoleUI::RegisterTemplate();
    SettingUI::RegisterTemplate();
    PropUI::RegisterTemplate();
    HistoryUI::RegisterTemplate();
    GetGoldUI::RegisterTemplate();
    // Done here so that one call sets up both the screens and their state fields.
    AddStateFields();
}

void AddStateFields() {
    // The function itself is passed, not its result, so no screen has to exist yet; the instance
    // is looked up at each call.
    Automation::AddStateField("start", StartState);
    Automation::AddStateField("talents", TalentsState);
    Automation::AddStateField("roles", RolesState);
    Automation::AddStateField("settings", SettingsState);
}
}  // namespace MenuScreens
