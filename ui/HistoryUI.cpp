#include "ui/HistoryUI.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "core/Dx_Config.h"
#include "core/ShownText.h"
#include "platform/KeyValueStore.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/MenuKit.h"
#include "ui/ResultUI.h"
#include "ui/UIManager.h"

namespace {
const ShownText kNoRuns{"还没有完成的对局 / No runs yet"};
const ShownText kBest{"最佳"};
const ShownText kKills{"{0}杀"};
const ShownText kWon{"胜"};
std::string RoleName(int role) {
    auto it = Dx_Config::IDToRoleDic.find(role);
    return it != Dx_Config::IDToRoleDic.end() ? it->second.m_name : "#" + std::to_string(role);
}
}  // namespace

void HistoryUI::Awake() {
    SceneObject* r = gameObject();
    closeBtn = BattleKit::ButtonAt(r, "closeBtn");
    prevBtn = BattleKit::ButtonAt(r, "prevBtn");
    nextBtn = BattleKit::ButtonAt(r, "nextBtn");
    bestTxt = BattleKit::LabelAt(r, "bestTxt");
    pageTxt = BattleKit::LabelAt(r, "pageTxt");
    for (int i = 0; i < kRowsPerPage; ++i)
        if (Label* l = BattleKit::LabelAt(r, "row_" + std::to_string(i))) rows.push_back(l);
}

void HistoryUI::Start() {
    Adaptive(gameObject());
    if (closeBtn)
        closeBtn->AddListener([] {
            MenuKit::Click();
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
            ++page;
            Refresh();
        });
}

void HistoryUI::OnShow(const UIArgs&) {
    BaseUI::OnShow({});
    page = 0;
    Refresh();
}

void HistoryUI::Refresh() {
    KeyValueStore* store = KeyValueStore::Main();
    std::vector<nlohmann::json> runs;
    std::map<int, float> best;
    if (store)
        for (const std::string& text : store->Runs()) {
            auto r = nlohmann::json::parse(text, nullptr, false);
            if (!r.is_object()) continue;  // a damaged row is skipped, never shown as nonsense
            const int role = r.value("role", 0);
            best[role] = std::max(best[role], r.value("seconds", 0.0f));
            if (int(runs.size()) < kRowsKept) runs.push_back(std::move(r));
        }
    if (bestTxt) {
        std::string text;
        for (const auto& [role, seconds] : best) text += (text.empty() ? "" : "   ") + RoleName(role) + " " + ResultUI::FormatTime(seconds);
        bestTxt->text = text.empty() ? std::string(kNoRuns) : std::string(kBest) + "  " + text;
    }
    const int pages = std::max(1, (int(runs.size()) + kRowsPerPage - 1) / kRowsPerPage);
    page = std::min(page, pages - 1);
    for (int i = 0; i < int(rows.size()); ++i) {
        const size_t at = size_t(page * kRowsPerPage + i);
        if (at >= runs.size()) {
            rows[size_t(i)]->text = "";
            continue;
        }
        const nlohmann::json& r = runs[at];
        rows[size_t(i)]->text = r.value("date", std::string()) + "  " + RoleName(r.value("role", 0)) + "  " +
                                ResultUI::FormatTime(r.value("seconds", 0.0f)) + "  Lv " + std::to_string(r.value("level", 1)) +
                                "  " + kKills.With({std::to_string(r.value("kills", 0))}) + "  +" + std::to_string(r.value("gold", 0)) +
                                (r.value("won", false) ? "  " + std::string(kWon) : "");
    }
    if (pageTxt) pageTxt->text = std::to_string(page + 1) + " / " + std::to_string(pages);
    if (prevBtn) prevBtn->interactable = page > 0;
    if (nextBtn) nextBtn->interactable = page + 1 < pages;
}

void HistoryUI::RegisterTemplate() {
    Templates::Register(UIManager::HistoryUI, [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen(UIManager::HistoryUI);
        SceneObject* act = root->Find("actNode");
        MenuKit::Backdrop(act, 0.35f);
        MenuKit::BackButton(act, "closeBtn");
        Ribbon(act, "header", "战绩", {0.5f, 0}, {0, 250}, {560, 180}, 76);
        Label* best = Caption(act, "bestTxt", "", {0.5f, 0}, {0, 420}, {1000, 90}, 44, ScreenKit::kGold);
        best->wrap = true;
        SceneObject* list = Panel(act, "list", {0.5f, 0}, {0, 1130}, {1020, 1200});
        for (int i = 0; i < kRowsPerPage; ++i) {
            Label* row = Caption(list, "row_" + std::to_string(i), "", {0.5f, 0}, {0, 70 + 112.0f * float(i)}, {960, 100}, 38,
                                 ScreenKit::kBrown);
            row->outlineWidth = 0;
            row->halign = HAlign::Left;
        }
        ScreenKit::LabeledButton(act, "prevBtn", "ui/btn_yellow", "‹", {0.5f, 1}, {-300, -150}, {200, 130}, 64);
        Caption(act, "pageTxt", "1 / 1", {0.5f, 1}, {0, -150}, {300, 100}, 52);
        ScreenKit::LabeledButton(act, "nextBtn", "ui/btn_yellow", "›", {0.5f, 1}, {300, -150}, {200, 130}, 64);
        root->AddComponent<HistoryUI>();
        return root;
    });
}
