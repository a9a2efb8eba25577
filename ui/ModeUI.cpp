/*
 * Lets the player pick the mode and difficulty tier of the next run, and reports the run to the
 * automation state. The buttons write to the shared RunModes::Chosen(), and Refresh then redraws
 * the whole screen from it, so the screen keeps no copy of the choice. The daily challenge is the
 * exception: its role and tier come from the date, and the chosen tier is left alone meanwhile.
 * The static state functions need no screen instance and read the current run during a battle, the
 * chosen one otherwise.
 */
#include "ui/ModeUI.h"

#include <algorithm>

#include "core/ScriptRegistry.h"
#include "core/Clock.h"
#include "core/DailyBest.h"
#include "core/DataManager.h"
#include "core/Dx_Config.h"
#include "core/RunModes.h"
#include "core/ShownText.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AudioManager.h"
#include "ui/BattleKit.h"
#include "ui/EscapeBack.h"
#include "ui/MenuKit.h"
#include "ui/ResultUI.h"
#include "services/ScreenKit.h"
#include "ui/StartUI.h"
#include "ui/UIManager.h"

namespace {
const ShownText kTier{"难度 {0}"};
const ShownText kChoice{"{0} · 难度 {1}"};
const ShownText kTierInfo{"敌人生命 ×{0}  伤害 ×{1}  金币 ×{2}"};
const ShownText kTierLocked{"赢下难度 {0} 开启难度 {1}"};
// Names in the texts above are read word by word: these are the words.
const ShownText kWords[] = {ShownText{"难度"}};
const ShownText kDailyBest{"今日最佳 {0}"};
const ShownText kDailyPending{"今日最佳 {0}（录像验证中）"};
const ShownText kDailyRefused{"录像与成绩不符，今日成绩不计"};
const ShownText kDailyNone{"今天还没有挑战成绩"};
const ShownText kDailyTierNote{"每日挑战的难度由日期决定"};
const ShownText kInfoNormal{"三十分钟的花园保卫战，最后迎战食人花王。"};
const ShownText kInfoShort{"十五分钟的快节奏：同样的敌潮来得更快，15:00 迎战花王。"};
const ShownText kInfoEndless{"击败花王后继续：敌人每分钟变强，每十分钟再来一位花王，直到倒下。"};
const ShownText kInfoDaily{"每天一局，所有玩家种子、角色与难度相同，成绩由录像证明。"};
// Index i means RunModes::kModes[i] here, in kBtnNames, kBtnSubs, modeBtns and kInfos in Refresh.
// A new mode needs an entry in each, at the same place, and a change to the loops that count to 4
// and the tests for index 3.
const ShownText kModeName[] = {ShownText{"标准"}, ShownText{"短局"}, ShownText{"无尽"}, ShownText{"每日挑战"}};
const char* const kBtnNames[] = {"normalBtn", "shortBtn", "endlessBtn", "dailyBtn"};
const char* const kBtnSubs[] = {"30:00 + 花王", "15:00 + 花王", "花王之后继续", ""};

// An unknown mode falls back to index 0, so the result can index the tables above without a check.
int ModeIndex(const std::string& mode) {
    for (int i = 0; i < 4; ++i)
        if (mode == RunModes::kModes[i]) return i;
    return 0;
}

std::string Factor(float f) { return BattleKit::Shortest(f); }

// Worked out from the clock at each call, so a change of day shows at the next Refresh.
DailyChallenge Today() { return RunModes::DailyFor(Clock::Now(), int(Dx_Config::IDToRoleDic.size())); }

// A role missing from the table is shown by number: 7 becomes "#7".
std::string RoleName(int role) {
    auto it = Dx_Config::IDToRoleDic.find(role);
    return it != Dx_Config::IDToRoleDic.end() ? it->second.m_name : "#" + std::to_string(role);
}
}  // namespace

// A battle is recognised by GamePanel being among the active screens. The result refers to
// RunModes' own data, so later changes to the run show through it.
const RunModes::Run& ModeUI::CurrentOrChosen() {
    const auto screens = UIManager::ActiveScreens();
    const bool battle = std::find(screens.begin(), screens.end(), UIManager::GamePanel) != screens.end();
    return battle ? RunModes::Current() : RunModes::Chosen();
}

// With modeName false, the name "X" and tier 2 give "X · 难度 2", while tier -1 gives just "X".
std::string ModeUI::ChoiceText(const std::string& mode, int tier, bool modeName) {
    const std::string name = modeName ? std::string(kModeName[ModeIndex(mode)]) : mode;
    if (tier < 0) return name;
    return kChoice.With({name, std::to_string(tier)});
}

std::string ModeUI::DailyText() {
    const DailyChallenge c = Today();
    std::string text = std::string(kInfoDaily) + "\n";
    const auto best = DailyBest::Get(c.date);
    if (!best) return text + std::string(kDailyNone);
    const std::string result = ResultUI::FormatTime(best->seconds) + (best->won ? " ★" : "");
    // Any proof value other than "proven" or "refused" counts as pending. A refused result loses
    // its time and star; the other two show them.
    if (best->proof == "proven") return text + kDailyBest.With({result});
    if (best->proof == "refused") return text + std::string(kDailyRefused);
    return text + kDailyPending.With({result});
}

void ModeUI::Awake() {
    SceneObject* r = gameObject();
    // One entry is pushed per name without testing it, so that a position keeps matching its mode;
    // later code tests the entries for null.
    for (const char* name : kBtnNames) modeBtns.push_back(BattleKit::ButtonAt(r, name));
    tierDownBtn = BattleKit::ButtonAt(r, "tierDownBtn");
    tierUpBtn = BattleKit::ButtonAt(r, "tierUpBtn");
    startBtn = BattleKit::ButtonAt(r, "startBtn");
    closeBtn = BattleKit::ButtonAt(r, "closeBtn");
    infoTxt = BattleKit::LabelAt(r, "infoTxt");
    tierTxt = BattleKit::LabelAt(r, "tierTxt");
    tierInfoTxt = BattleKit::LabelAt(r, "tierInfoTxt");
}

void ModeUI::Start() {
    Adaptive(gameObject());
    // The index is captured by value, since the loop variable is gone by the time the button is
    // pressed.
    for (int i = 0; i < int(modeBtns.size()); ++i)
        if (modeBtns[size_t(i)]) modeBtns[size_t(i)]->AddListener([this, i] { Choose(RunModes::kModes[i]); });
    if (tierDownBtn) tierDownBtn->AddListener([this] { StepTier(-1); });
    if (tierUpBtn) tierUpBtn->AddListener([this] { StepTier(1); });
    if (closeBtn)
        closeBtn->AddListener([] {
            MenuKit::Click();
            UIManager::HideUI(Name);
            UIManager::ShowUI(UIManager::StartUI, UIManager::UI, {});
        });
    if (startBtn)
        startBtn->AddListener([] {
            MenuKit::Sound(AudioManager::click_start);
            // With no start callback set, the press makes its sound and the screen stays open,
            // rather than closing with no run to follow.
            if (!StartUI::onStartRun) return;
            UIManager::HideUI(Name);
            StartUI::onStartRun();
        });
}

void ModeUI::OnShow(const UIArgs&) {
    BaseUI::OnShow({});
    // A tier chosen before a reset of the record, or on another record, is brought into range.
    RunModes::Run& c = RunModes::Chosen();
    c.tier = std::clamp(c.tier, 0, RunModes::OpenTier(DataManager::localData));
    Refresh();
}

// Changes the mode alone. The tier survives a visit to the daily challenge and is back when
// another mode is picked.
void ModeUI::Choose(const std::string& mode) {
    MenuKit::Click();
    RunModes::Chosen().mode = mode;
    Refresh();
}

void ModeUI::StepTier(int by) {
    MenuKit::Click();
    RunModes::Run& c = RunModes::Chosen();
    // Stepping past either end leaves the tier where it is: with tier 2 the highest open, +1 from
    // 2 stays at 2. OpenTier must not be negative, because std::clamp needs its lower bound not to
    // exceed the upper.
    c.tier = std::clamp(c.tier + by, 0, RunModes::OpenTier(DataManager::localData));
    Refresh();
}

// Safe to call again at any point after Awake, as it sets both states of each mark, sprite and
// button instead of toggling them.
void ModeUI::Refresh() {
    const RunModes::Run& c = RunModes::Chosen();
    const int chosen = ModeIndex(c.mode);
    for (int i = 0; i < int(modeBtns.size()); ++i) {
        Button* b = modeBtns[size_t(i)];
        if (!b) continue;
        if (auto* img = b->gameObject()->GetComponent<Image>()) img->sprite = i == chosen ? "ui/btn_green" : "ui/btn_blue";
        BattleKit::SetShown(b->gameObject(), "mark", i == chosen);
    }
    const DailyChallenge today = Today();
    // The template leaves the daily button's subtitle empty, because its role and tier depend on
    // the date; they are filled in here.
    if (modeBtns.size() > 3 && modeBtns[3])
        BattleKit::SetText(modeBtns[3]->gameObject(), "sub", ChoiceText(RoleName(today.role), today.tier, false));
    static const ShownText* const kInfos[] = {&kInfoNormal, &kInfoShort, &kInfoEndless, &kInfoDaily};
    if (infoTxt) infoTxt->text = chosen == 3 ? DailyText() : std::string(*kInfos[chosen]);

    const bool daily = c.mode == "daily";
    const int open = RunModes::OpenTier(DataManager::localData);
    // This tier is for display. For the daily challenge it may lie above the highest open one,
    // since it is not clamped to it.
    const int tier = daily ? Today().tier : c.tier;
    const ModeRules& rules = RunModes::Rules();
    // A tier outside the table gets a default TierRow. The cast covers negative values too, as
    // they turn into very large ones.
    const TierRow row = size_t(tier) < rules.tiers.size() ? rules.tiers[size_t(tier)] : TierRow{};
    if (tierTxt) tierTxt->text = kTier.With({std::to_string(tier)});
    if (tierInfoTxt) {
        std::string text = kTierInfo.With({Factor(row.m_hp), Factor(row.m_atk), Factor(row.m_gold)});
        // The unlock hint appears when the highest open tier is selected and a further one exists.
        // With five tiers and tier 2 open, it shows at tier 2 and names 2 and 3; at tier 1, or
        // once tier 4 is open, it is left out.
        if (daily) text += "\n" + std::string(kDailyTierNote);
        else if (open + 1 < int(rules.tiers.size()) && tier == open)
            text += "\n" + kTierLocked.With({std::to_string(open), std::to_string(open + 1)});
        tierInfoTxt->text = text;
    }
    // These test the chosen tier, not the displayed one, because it is the chosen tier that
    // StepTier moves.
    if (tierDownBtn) tierDownBtn->interactable = !daily && c.tier > 0;
    if (tierUpBtn) tierUpBtn->interactable = !daily && c.tier < open;
}

void ModeUI::AddStateFields() {
    using Json = Automation::Json;
    Automation::AddStateField("mode", [] { return Json(CurrentOrChosen().mode); });
    Automation::AddStateField("tier", [] {
        const RunModes::Run& r = CurrentOrChosen();
        // A daily run that carries its challenge reports that challenge's tier; a daily choice
        // without a date yet falls back to the stored tier.
        return Json(r.mode == "daily" && !r.daily.date.empty() ? r.daily.tier : r.tier);
    });
    Automation::AddStateField("tierOpen", [] { return Json(RunModes::OpenTier(DataManager::localData)); });
}

void ModeUI::AddDailyRunState(Automation::Json& out) {
    const RunModes::Run& r = CurrentOrChosen();
    if (r.mode != "daily") return;
    // A run with its own challenge keeps reporting that one even after the date changes; today's
    // is used when the run has none.
    const DailyChallenge c = r.daily.date.empty() ? Today() : r.daily;
    // Anything that is not an object, such as null, is replaced; an existing object keeps its
    // other keys.
    if (!out.is_object()) out = Automation::Json::object();
    out["date"] = c.date;
    out["seed"] = c.seed;
    out["role"] = c.role;
    out["tier"] = c.tier;
    if (auto best = DailyBest::Get(c.date))
        out["best"] = {{"seconds", best->seconds}, {"kills", best->kills}, {"won", best->won}, {"proof", best->proof}};
}

void ModeUI::RegisterTemplate() {
    Templates::Register(Name, [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen(Name);
        SceneObject* act = root->Find("actNode");
        MenuKit::Backdrop(act, 0.35f);
        MenuKit::BackButton(act, "closeBtn")->gameObject()->AddComponent<EscapeBack>();
        Ribbon(act, "header", "玩法", {0.5f, 0}, {0, 250}, {560, 180}, 76);
        for (int i = 0; i < 4; ++i) {
            // The centres fall at 470, 685, 900 and 1115; with a height of 190 the buttons are 25
            // apart.
            const float y = 470 + 215.0f * float(i);
            SceneObject* b = ScreenKit::LabeledButton(act, kBtnNames[i], "ui/btn_blue", "", {0.5f, 0}, {0, y}, {900, 190})
                                 ->gameObject();
            Label* name = Caption(b, "label", std::string(kModeName[i]), {0, 0.5f}, {320, 0}, {280, 90}, 60);
            name->halign = HAlign::Left;
            Label* sub = Caption(b, "sub", kBtnSubs[i], {1, 0.5f}, {-230, 0}, {400, 80}, i == 3 ? 36 : 42);
            sub->halign = HAlign::Right;
            Decor(b, "mark", "ui/star", {0, 0.5f}, {100, 0}, {80, 80});
        }
        SceneObject* panel = Panel(act, "infoPanel", {0.5f, 0}, {0, 1455}, {960, 440});
        Label* info = Caption(panel, "infoTxt", "", {0.5f, 0}, {0, 85}, {880, 150}, 36, ScreenKit::kBrown);
        info->outlineWidth = 0;
        info->wrap = true;
        ScreenKit::LabeledButton(panel, "tierDownBtn", "ui/btn_yellow", "‹", {0.5f, 0}, {-300, 235}, {170, 130}, 64);
        Caption(panel, "tierTxt", "", {0.5f, 0}, {0, 235}, {360, 100}, 58, ScreenKit::kGold);
        ScreenKit::LabeledButton(panel, "tierUpBtn", "ui/btn_yellow", "›", {0.5f, 0}, {300, 235}, {170, 130}, 64);
        Label* tierInfo = Caption(panel, "tierInfoTxt", "", {0.5f, 0}, {0, 360}, {900, 100}, 34, ScreenKit::kBrown);
        tierInfo->outlineWidth = 0;
        tierInfo->wrap = true;
        ScreenKit::LabeledButton(act, "startBtn", "ui/btn_start", "开始游戏", {0.5f, 1}, {0, -130}, {600, 180}, 72);
        // Added after the children, so the nodes that Awake looks up by name already exist.
        root->AddComponent<ModeUI>();
        return root;
    });
}
