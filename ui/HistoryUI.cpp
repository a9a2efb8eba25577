/*
 * Lists finished runs page by page, with the best times above them and a detail box for a tapped
 * run. Refresh reads the stored rows through ParseRun into runs, and the list, the page buttons
 * and the detail box all work from that vector by index. Asking for a replay leaves a request in
 * RunRecord and remembers the page and run, so that the next OnShow can bring the player back to
 * the same place. Refresh therefore has to run before ShowDetail whenever the screen opens.
 */
#include "ui/HistoryUI.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "core/DataManager.h"
#include "core/DailyBest.h"
#include "core/Dx_Config.h"
#include "core/ShownText.h"
#include "platform/KeyValueStore.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/ResourceUtils.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/MenuKit.h"
#include "ui/ModeUI.h"
#include "services/RunRecord.h"
#include "ui/ResultUI.h"
#include "ui/UIManager.h"

namespace {
const ShownText kNoRuns{"还没有完成的对局"};
const ShownText kBest{"最佳"};
const ShownText kWon{"胜"};
const ShownText kLost{"负"};
const ShownText kNoTable{"这局没有记下武器数据"};
const ShownText kReplayKept{"录像已保存"};
const ShownText kNoReplay{"这局没有保存录像"};
constexpr float kRowHeight = 150;
constexpr float kWeaponIcon = 56;

const ShownText kShortBest{"短局最佳"};
const ShownText kDailyBest{"每日挑战"};
// A role missing from the table is still shown, by its number: role 42 would read "#42".
std::string RoleName(int role) {
    auto it = Dx_Config::IDToRoleDic.find(role);
    return it != Dx_Config::IDToRoleDic.end() ? it->second.m_name : "#" + std::to_string(role);
}

std::string ReplayPath(const std::string& name) { return (std::filesystem::path(DataManager::DataDir()) / "replays" / name).string(); }

// An empty name is refused first, because its path would be the replays folder itself, which may
// well exist. The error_code form of exists does not throw on a file system error, so a path that
// can't be checked counts as no replay.
bool ReplayOnDisk(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return false;
    std::error_code ec;
    return std::filesystem::exists(ReplayPath(name), ec);
}

// An icon and its figure, side by side.
void Figure(SceneObject* row, const std::string& name, const std::string& icon, float x, float width) {
    BattleKit::Decor(row, name + "Icon", icon, {0, 0.5f}, {x + 22, -34}, {44, 44});
    // Positions are centres. With x 180 and width 170 the icon covers 180 to 224, and the label is
    // 118 wide around 291, so it runs from 232 to 350.
    Label* l = BattleKit::Caption(row, name, "", {0, 0.5f}, {x + 52 + (width - 52) / 2, -34}, {width - 52, 56}, 38, ScreenKit::kBrown);
    l->outlineWidth = 0;
    l->halign = HAlign::Left;
}
}  // namespace

// Fails only when the record is not a JSON object, and then leaves out untouched. Parsing is told
// not to throw: broken text gives a discarded value, which is_object rejects. A bad weapon table
// does not fail the run.
bool HistoryUI::ParseRun(const std::string& record, const std::string& weaponTable, Run* out) {
    auto r = nlohmann::json::parse(record, nullptr, false);
    if (!r.is_object()) return false;
    Run run;
    // A field of the wrong type reads as its default, never as nonsense.
    auto get = [&](const char* key, auto fallback) {
        // The fallback's type decides the type that is read. Text under "kills" throws inside get
        // and gives 0, while a number of another kind is converted, so 12.7 reads as 12.
        auto it = r.find(key);
        if (it == r.end()) return fallback;
        try {
            return it->template get<decltype(fallback)>();
        } catch (const nlohmann::json::exception&) {
            return fallback;
        }
    };
    // The text fallbacks are wrapped in std::string because a bare literal would make the lambda
    // read a const char*.
    run.date = get("date", std::string());
    run.role = get("role", 0);
    // Never negative, which lets Refresh use -1 to mean that there is no short run.
    run.seconds = std::max(0.0f, get("seconds", 0.0f));
    run.kills = get("kills", 0);
    run.level = get("level", 1);
    run.gold = get("gold", 0);
    run.won = get("won", false);
    run.replay = get("replay", std::string());
    run.mode = get("mode", std::string("normal"));
    run.tier = get("tier", 0);
    // Entries without an integer id are dropped one by one; the rest keep their order, which is
    // the order of the icons in a row.
    if (auto w = r.find("weapons"); w != r.end() && w->is_array())
        for (const auto& e : *w)
            if (e.is_object() && e.contains("id") && e["id"].is_number_integer()) run.weapons.push_back(e["id"].get<int>());
    if (!weaponTable.empty()) {
        auto t = nlohmann::json::parse(weaponTable, nullptr, false);
        run.table = WeaponTable::FromJson(t);
        // Any array counts as a table, even an empty one; other JSON or unreadable text leaves the
        // run listed without a table.
        run.hasTable = t.is_array();
    }
    *out = std::move(run);
    return true;
}

void HistoryUI::Awake() {
    SceneObject* r = gameObject();
    closeBtn = BattleKit::ButtonAt(r, "closeBtn");
    prevBtn = BattleKit::ButtonAt(r, "prevBtn");
    nextBtn = BattleKit::ButtonAt(r, "nextBtn");
    bestTxt = BattleKit::LabelAt(r, "bestTxt");
    pageTxt = BattleKit::LabelAt(r, "pageTxt");
    detailBox = r->FindDeep("detailBox");
    // Pushed in order, so the position in rows is the row's place on the page, which the click
    // listeners and Refresh both count on.
    for (int i = 0; i < kRowsPerPage; ++i)
        if (SceneObject* row = r->FindDeep("row_" + std::to_string(i))) rows.push_back(row);
}

void HistoryUI::Start() {
    Adaptive(gameObject());
    if (closeBtn)
        closeBtn->AddListener([this] {
            MenuKit::Click();
            // Forgets the remembered place, so the next visit opens on the first page with no
            // detail box.
            backToPage_ = backToDetail_ = -1;
            UIManager::HideUI(UIManager::HistoryUI);
            UIManager::ShowUI(UIManager::StartUI, UIManager::UI, {});
        });
    if (prevBtn)
        prevBtn->AddListener([this] {
            MenuKit::Click();
            page = std::max(0, page - 1);
            Refresh();
        });
    if (nextBtn)
        nextBtn->AddListener([this] {
            MenuKit::Click();
            // Not limited here: Refresh pulls a page past the end back to the last one.
            ++page;
            Refresh();
        });
    // The row's place i is copied into its listener, but page is read at the tap, so one listener
    // serves every page. On page 2, counted from 0, row 1 opens run 2 * kRowsPerPage + 1.
    for (size_t i = 0; i < rows.size(); ++i)
        if (auto* b = rows[i]->GetComponent<Button>())
            b->AddListener([this, i] {
                MenuKit::Click();
                ShowDetail(page * kRowsPerPage + int(i));
            });
    if (Button* b = BattleKit::ButtonAt(gameObject(), "detailCloseBtn"))
        b->AddListener([this] {
            MenuKit::Click();
            backToPage_ = backToDetail_ = -1;
            CloseDetail();
        });
    if (Button* b = BattleKit::ButtonAt(gameObject(), "watchReplayBtn"))
        b->AddListener([this] {
            MenuKit::Click();
            WatchDetail();
        });
}

void HistoryUI::OnShow(const UIArgs&) {
    BaseUI::OnShow({});
    // With nothing remembered the value is -1, which becomes page 0.
    page = std::max(0, backToPage_);
    CloseDetail();
    Refresh();
    // Needs the runs that Refresh has just loaded. If the remembered index no longer fits the
    // list, ShowDetail ignores it and the box stays closed.
    if (backToDetail_ >= 0) ShowDetail(backToDetail_);
    // Used once, so a later ordinary visit does not reopen the old run.
    backToPage_ = backToDetail_ = -1;
}

// Reads the store anew on each call, including page turns, and rebuilds runs. An index into runs
// or a reference to one of its entries does not outlast this call.
void HistoryUI::Refresh() {
    KeyValueStore* store = KeyValueStore::Main();
    runs.clear();
    // A role's first run is compared with the 0 that the map creates for it. The map also sorts
    // the line of bests by role number.
    std::map<int, float> best;
    float shortBest = -1;
    if (store)
        for (const auto& row : store->RunRows()) {
            Run run;
            if (!ParseRun(row.record, row.weaponTable, &run)) continue;  // a damaged row is skipped
            // Short runs and daily challenges are other races: each has its own best.
            if (run.mode == "short") shortBest = std::max(shortBest, run.seconds);
            else if (run.mode != "daily") best[run.role] = std::max(best[run.role], run.seconds);
            // The limit holds for the list only: later rows still count towards the bests above.
            // The move comes last because it empties run, whose mode, role and time are read
            // before it.
            if (int(runs.size()) < kRowsKept) runs.push_back(std::move(run));
        }
    if (bestTxt) {
        std::string text;
        for (const auto& [role, seconds] : best) text += (text.empty() ? "" : "   ") + RoleName(role) + " " + ResultUI::FormatTime(seconds);
        text = text.empty() && shortBest < 0 ? std::string(kNoRuns) : std::string(kBest) + "  " + text;
        if (shortBest >= 0) text += "   " + std::string(kShortBest) + " " + ResultUI::FormatTime(shortBest);
        // A day's challenge is shown once its replay has proven it.
        std::string days;
        const auto daily = DailyBest::All();
        int shown = 0;
        // Walks from the end of the list and stops after three proven days; unproven ones are
        // passed over without using up a place.
        for (auto it = daily.rbegin(); it != daily.rend() && shown < 3; ++it)
            if (it->proof == "proven") {
                // Drops the first five characters of the date, which must be at least that long,
                // as substr throws when the start lies past the end.
                days += "   " + it->date.substr(5) + " " + ResultUI::FormatTime(it->seconds) + (it->won ? " ★" : "");
                ++shown;
            }
        if (!days.empty()) text += "\n" + std::string(kDailyBest) + days;
        bestTxt->text = text;
    }
    // Rounds up. If a page held 6 rows, 13 runs would give (13 + 5) / 6 = 3 pages. With no runs it
    // is still 1, so the page text reads "1 / 1".
    const int pages = std::max(1, (int(runs.size()) + kRowsPerPage - 1) / kRowsPerPage);
    // Needed after a step past the end and when the reloaded list is shorter than before.
    page = std::min(page, pages - 1);
    for (int i = 0; i < int(rows.size()); ++i) {
        const size_t at = size_t(page * kRowsPerPage + i);
        // Rows past the end of the last page are hidden, which also keeps them from being tapped.
        rows[size_t(i)]->SetActive(at < runs.size());
        if (at < runs.size()) FillRow(rows[size_t(i)], runs[at]);
    }
    if (pageTxt) pageTxt->text = std::to_string(page + 1) + " / " + std::to_string(pages);
    if (prevBtn) prevBtn->interactable = page > 0;
    if (nextBtn) nextBtn->interactable = page + 1 < pages;
}

void HistoryUI::FillRow(SceneObject* row, const Run& run) {
    BattleKit::SetSprite(row, "role", ResourceUtils::GetSprite_Role(run.role));
    BattleKit::SetText(row, "mark", run.won ? std::string(kWon) : std::string(kLost));
    if (Image* badge = BattleKit::ImageAt(row, "markBg")) badge->color = run.won ? Color::Hex(0x4f9d2d) : Color::Hex(0xb5452f);
    // An ordinary run at tier 0 gets an empty tag; only other modes or tiers are named.
    const bool standard = run.mode == "normal" && run.tier == 0;
    BattleKit::SetText(row, "date", run.date);
    BattleKit::SetText(row, "modeTag", standard ? "" : ModeUI::ChoiceText(run.mode, run.mode == "daily" ? -1 : run.tier));
    BattleKit::SetText(row, "time", ResultUI::FormatTime(run.seconds));
    BattleKit::SetText(row, "level", std::to_string(run.level));
    BattleKit::SetText(row, "kills", std::to_string(run.kills));
    BattleKit::SetText(row, "gold", "+" + std::to_string(run.gold));
    for (int k = 0; k < WeaponTable::kRows; ++k) {
        SceneObject* icon = row->FindDeep("weapon_" + std::to_string(k));
        if (!icon) continue;
        // Rows are reused from page to page, so icons left over from a run with more weapons have
        // to be switched off. Weapons beyond kRows are not shown.
        icon->SetActive(size_t(k) < run.weapons.size());
        if (size_t(k) < run.weapons.size()) BattleKit::SetSprite(row, "weapon_" + std::to_string(k), ResourceUtils::GetSprite_Weapon(run.weapons[size_t(k)]));
    }
}

// An index outside runs is ignored and leaves the box and detail as they were. Otherwise detail
// keeps the index, which WatchDetail uses to find the run again.
void HistoryUI::ShowDetail(int index) {
    if (index < 0 || index >= int(runs.size()) || !detailBox) return;
    detail = index;
    const Run& run = runs[size_t(index)];
    detailBox->SetActive(true);
    BattleKit::SetSprite(detailBox, "detailRole", ResourceUtils::GetSprite_Role(run.role));
    BattleKit::SetText(detailBox, "detailTitle", RoleName(run.role) + "  " + ResultUI::FormatTime(run.seconds));
    BattleKit::SetText(detailBox, "detailDate", run.date + "  " + (run.won ? std::string(kWon) : std::string(kLost)));
    SceneObject* table = detailBox->FindDeep("detailTable");
    // The table and the "no table" text share one place in the box, so exactly one of them is to
    // be shown.
    if (table) table->SetActive(run.hasTable);
    BattleKit::SetShown(detailBox, "noTableTxt", !run.hasTable);
    if (run.hasTable) WeaponTable::Fill(table, run.table, 0);
    // The record may name a file that has since been deleted, so the disk decides whether the file
    // name and the watch button appear.
    const bool kept = ReplayOnDisk(run.replay);
    BattleKit::SetText(detailBox, "replayTxt", kept ? std::string(kReplayKept) : std::string(kNoReplay));
    BattleKit::SetText(detailBox, "replayFile", kept ? run.replay : "");
    BattleKit::SetShown(detailBox, "watchReplayBtn", kept);
}

// Does nothing without an open run or while a replay is already being watched. It starts no
// playback itself: it only leaves the request, with this screen's name in it.
void HistoryUI::WatchDetail() {
    if (detail < 0 || detail >= int(runs.size()) || RunRecord::watching) return;
    const Run& run = runs[size_t(detail)];
    // Checked again because the file may have gone since the box was opened.
    if (!ReplayOnDisk(run.replay)) return;
    // Noted only once the request is certain to be made; OnShow reads both values when the screen
    // returns.
    backToPage_ = page;
    backToDetail_ = detail;
    RunRecord::watchRequested = RunRecord::WatchRequest{ReplayPath(run.replay), 0, UIManager::HistoryUI};
}

void HistoryUI::CloseDetail() {
    // With -1 here, WatchDetail has no run to act on.
    detail = -1;
    if (detailBox) detailBox->SetActive(false);
}

void HistoryUI::RegisterTemplate() {
    Templates::Register(UIManager::HistoryUI, [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen(UIManager::HistoryUI);
        SceneObject* act = root->Find("actNode");
        MenuKit::Backdrop(act, 0.35f);
        MenuKit::BackButton(act, "closeBtn");
        Ribbon(act, "header", "战绩", {0.5f, 0}, {0, 250}, {560, 180}, 76);
        Label* best = Caption(act, "bestTxt", "", {0.5f, 0}, {0, 430}, {1000, 130}, 38, ScreenKit::kGold);
        best->wrap = true;
        SceneObject* list = Panel(act, "list", {0.5f, 0}, {0, 1110}, {1020, 1180});
        for (int i = 0; i < kRowsPerPage; ++i) {
            // Centres lie 168 apart, at 90, 258, 426 and so on, which leaves 18 between rows of
            // height 150.
            SceneObject* row = UIBuild::Node(list, "row_" + std::to_string(i), {0.5f, 0}, {0, 90 + (kRowHeight + 18) * float(i)},
                                             {960, kRowHeight});
            ScreenKit::Slice(UIBuild::AddImage(row, "ui/panel_small"), 30, 1);
            // The whole row is the button; Start looks for it on the row node itself.
            UIBuild::AddButton(row);
            Decor(row, "roleFrame", "ui/slot_light", {0, 0.5f}, {75, 0}, {124, 124});
            Decor(row, "role", "", {0, 0.5f}, {75, 0}, {108, 108});
            // Under the role's picture, wide enough for "Loss" at a readable size.
            SceneObject* mark = UIBuild::Node(row, "markBg", {0, 0.5f}, {75, 46}, {120, 44});
            // Takes no touches, so a tap on the badge goes to the row. The colour is a start value
            // that FillRow replaces.
            UIBuild::AddImage(mark, "", Color::Hex(0xb5452f))->raycastTarget = false;
            // The words stay inside the badge's frame at every text size.
            Caption(mark, "mark", "", {0.5f, 0.5f}, {0, 0}, {104, 30}, 28)->shrinkToFit = true;
            // Each figure starts 10 after the one before it ends: 180 + 170 = 350, then 360, and
            // so on to 800.
            Figure(row, "time", "ui/icon_time", 180, 170);
            Figure(row, "level", "ui/star", 360, 120);
            Figure(row, "kills", "ui/icon_kill", 490, 150);
            Figure(row, "gold", "ui/gold", 650, 150);
            Label* date = Caption(row, "date", "", {1, 0.5f}, {-90, -30}, {150, 76}, 26, Color::Hex(0x8a5a2b));
            date->outlineWidth = 0;
            date->wrap = true;
            // Beside the weapons' icons, on a line of its own: a tier's or mode's name fits there.
            Label* mode = Caption(row, "modeTag", "", {1, 0.5f}, {-185, 36}, {340, 50}, 30, Color::Hex(0x8a5a2b));
            mode->outlineWidth = 0;
            mode->halign = HAlign::Right;
            mode->shrinkToFit = true;
            // Icon centres are at 208, 276, 344 and so on: half an icon in from 180, then steps of
            // 56 + 12.
            for (int k = 0; k < WeaponTable::kRows; ++k)
                Decor(row, "weapon_" + std::to_string(k), "", {0, 0.5f}, {180 + kWeaponIcon / 2 + (kWeaponIcon + 12) * float(k), 34},
                      {kWeaponIcon, kWeaponIcon});
        }
        ScreenKit::LabeledButton(act, "prevBtn", "ui/btn_yellow", "‹", {0.5f, 1}, {-300, -150}, {200, 130}, 64);
        Caption(act, "pageTxt", "1 / 1", {0.5f, 1}, {0, -150}, {300, 100}, 52);
        ScreenKit::LabeledButton(act, "nextBtn", "ui/btn_yellow", "›", {0.5f, 1}, {300, -150}, {200, 130}, 64);

        // A tapped run: its weapon table and its replay.
        SceneObject* detail = UIBuild::Stretch(act, "detailBox");
        Dim(detail, 0.6f);
        SceneObject* box = Panel(detail, "panel", {0.5f, 0.5f}, {0, 0}, {1000, 1000});
        Decor(box, "detailRoleFrame", "ui/slot_light", {0, 0}, {130, 130}, {150, 150});
        Decor(box, "detailRole", "", {0, 0}, {130, 130}, {130, 130});
        Label* title = Caption(box, "detailTitle", "", {0, 0}, {560, 100}, {700, 70}, 52, ScreenKit::kBrown);
        title->outlineWidth = 0;
        title->halign = HAlign::Left;
        Label* date = Caption(box, "detailDate", "", {0, 0}, {560, 170}, {700, 56}, 36, Color::Hex(0x8a5a2b));
        date->outlineWidth = 0;
        date->halign = HAlign::Left;
        // The centre is derived from the height, so the top edge stays at 260 for any number of
        // rows. With 6 rows the height is 470 and the table ends at 730, just above the replay
        // text, whose top is at 742; a seventh row would run into it.
        WeaponTable::Build(box, "detailTable", {0.5f, 0}, {0, 260 + (50 + 70.0f * WeaponTable::kRows) / 2}, {920, 50 + 70.0f * WeaponTable::kRows});
        Label* none = Caption(box, "noTableTxt", "这局没有记下武器数据", {0.5f, 0}, {0, 420}, {900, 70}, 40, ScreenKit::kBrown);
        none->outlineWidth = 0;
        Label* replay = Caption(box, "replayTxt", "", {0.5f, 0}, {0, 770}, {900, 56}, 38, ScreenKit::kBrown);
        replay->outlineWidth = 0;
        Label* file = Caption(box, "replayFile", "", {0.5f, 0}, {0, 820}, {900, 44}, 30, Color::Hex(0x8a5a2b));
        file->outlineWidth = 0;
        ScreenKit::LabeledButton(box, "detailCloseBtn", "ui/btn_green", "知道了", {0.5f, 1}, {-230, -90}, {400, 130}, 52);
        ScreenKit::LabeledButton(box, "watchReplayBtn", "ui/btn_blue", "观看录像", {0.5f, 1}, {230, -90}, {400, 130}, 46);
        // Starts hidden; ShowDetail opens it and CloseDetail hides it again.
        detail->SetActive(false);
        root->AddComponent<HistoryUI>();
        return root;
    });
}
