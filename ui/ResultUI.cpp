#include "ui/ResultUI.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "core/Clock.h"
#include "core/ShownText.h"
#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "core/GameMain.h"
#include "app/RunJournal.h"
#include "host/AAAUMengEvent.h"
#include "host/ADManager.h"
#include "platform/Rng.h"
#include "platform/Templates.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "services/AchievementController.h"
#include "services/AudioManager.h"
#include "services/DailyTaskController.h"
#include "services/ResourceUtils.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/StoreButtons.h"
#include "ui/UIManager.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/BaseWeapon.h"

namespace {
const ShownText kReplayKept{"录像已保存"};
const ShownText kReplayNotKept{"录像无法保存"};

void Sound(const std::string& clip) {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(clip, 1);
}

template <class List, class Sprite>
void FillRow(SceneObject* row, const List& held, Sprite sprite) {
    if (!row) return;
    for (size_t i = 0; i < row->childCount(); ++i) {
        SceneObject* slot = row->GetChild(i);
        const bool used = i < held.size();
        if (auto* img = slot->GetComponent<Image>()) img->color = used ? Color::White() : Color::White().WithAlpha(128);
        BattleKit::SetShown(slot, "icon", used);
        BattleKit::SetShown(slot, "grade", used);
        if (!used) continue;
        auto [path, level] = sprite(held[i]);
        BattleKit::SetSprite(slot, "icon", path);
        BattleKit::SetText(slot, "grade", "Lv." + std::to_string(level));
    }
}
}  // namespace

int ResultUI::Reward(int collected, float seconds) {
    const int m = int(seconds) / 60;
    int reward = collected + 5 * m + 5;
    if (m > 4) reward += 150;
    else if (m > 1) reward += 100;
    return reward;
}

std::string ResultUI::FormatTime(float seconds) {
    const int s = int(seconds);
    const int m = s / 60;
    return std::to_string(m) + (s % 60 < 10 ? ":0" : ":") + std::to_string(s % 60);
}

void ResultUI::Awake() {
    ins = this;
    SceneObject* r = gameObject();
    continueBtn = BattleKit::ButtonAt(r, "continueBtn");
    videoBtn = BattleKit::ButtonAt(r, "videoBtn");
    talentBtn = BattleKit::ButtonAt(r, "talentBtn");
    saveReplayBtn = BattleKit::ButtonAt(r, "saveReplayBtn");
    redPos_talentBtn = r->FindDeep("redPos_talentBtn");
    touch_talentBtn = r->FindDeep("touch_talentBtn");
    time_text = BattleKit::LabelAt(r, "time_text");
    kill_text = BattleKit::LabelAt(r, "kill_text");
    lv_text = BattleKit::LabelAt(r, "lv_text");
    gold_text = BattleKit::LabelAt(r, "gold_text");
    roleIcon = BattleKit::ImageAt(r, "roleIcon");
    weaponParent = r->FindDeep("weaponParent");
    passiveWeaponParent = r->FindDeep("passiveWeaponParent");
}

void ResultUI::Start() {
    Adaptive(gameObject());
    if (continueBtn) continueBtn->AddListener([this] { ContinueBtnOnClick(); });
    if (videoBtn) videoBtn->AddListener([this] { VideoBtnOnClick(); });
    if (talentBtn) talentBtn->AddListener([this] { TalentBtnOnClick(); });
    if (saveReplayBtn) saveReplayBtn->AddListener([this] { SaveReplayBtnOnClick(); });
}

void ResultUI::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void ResultUI::OnEnable() {
    if (ADManager::instance) ADManager::instance->ShowInsertDelay(0.8f);
}

void ResultUI::OnShow(const UIArgs& args) {
    BaseUI::OnShow({});
    const bool* won = args.empty() ? nullptr : std::any_cast<bool>(&args[0]);
    win = won && *won;
    BattleKit::SetText(gameObject()->FindDeep("header"), "words", win ? "挑战成功" : "本局结算");
    if (AudioManager::ins) AudioManager::ins->StopBGM();
    Sound(AudioManager::FailResultUI);
    paid_ = false;
    if (saveReplayBtn) saveReplayBtn->gameObject()->SetActive(RunJournal::Recording());
    if (roleIcon) roleIcon->sprite = ResourceUtils::GetSprite_Role(DataManager::localData.roleid);

    const PlayerInfo& t = Player::Template();
    FillRow(weaponParent, *t.EnabledInitiativeWeaponList, [](BaseWeapon* w) {
        return std::pair{ResourceUtils::GetSprite_Weapon(w->m_config.m_id), w->weaponInfo.Level};
    });
    FillRow(passiveWeaponParent, *t.EnabledPassiveWeaponList, [](BasePassiveWeapon* p) {
        return std::pair{ResourceUtils::GetSprite_Passive(p->m_config.m_id), p->m_info.Level};
    });

    const GameInfo info = GamePanel::ins ? GamePanel::ins->gameInfo : GameInfo{};
    if (kill_text) kill_text->text = std::to_string(info.KilledNum);
    if (lv_text) lv_text->text = std::to_string(info.Gamelv);
    seconds_ = info.Gametime;
    if (time_text) time_text->text = FormatTime(seconds_);
    gold = Reward(Player::ins ? Player::ins->playerInfo.gold : 0, seconds_);
    if (gold_text) gold_text->text = "0";
    StartRoutine(DelayedCount());
    if (Player::ins) {
        Player::ins->playerInfo.gold = 0;
        Player::ins->playerInfo.ReviveTimes = 0;
    }
    CheckRedposUI();
    CheckUMengEvent();
    CheckAchievement();
    CheckDailyTask();
}

Routine ResultUI::DelayedCount() {
    co_await WaitSeconds(1.5f);
    IncreaseAnim(0, float(gold));
}

void ResultUI::IncreaseAnim(float startValue, float targetValue) {
    if (!gold_text) return;
    gold_text->text = "0";
    Label* label = gold_text;
    const bool plus = type == 1;
    Tween::Value(label->gameObject(), startValue, targetValue, 2, [label, plus](float v) {
        label->text = (plus ? "+" : "") + std::to_string(long(std::floor(v)));
    });
}

void ResultUI::HideUI(const UIArgs& args) {
    BaseUI::HideUI(args);
    UIManager::isBackStartUIWithGameUI = true;
}

void ResultUI::CheckRedposUI() {
    if (redPos_talentBtn) redPos_talentBtn->SetActive(false);
    if (touch_talentBtn) touch_talentBtn->SetActive(false);
    const LocalData& d = DataManager::localData;
    const int wallet = d.gold + gold;
    if (!d.isOpenedTalent) {
        if (touch_talentBtn && wallet > 399) touch_talentBtn->SetActive(true);
        return;
    }
    for (size_t k = 0; k < GameConfig::TalentConfig.size() && k < d.talentLevel.size(); ++k) {
        const TalentConfig& c = GameConfig::TalentConfig[k];
        const int level = d.talentLevel[k];
        if (level < c.m_maxLevel && size_t(level) < c.m_price.size() && wallet >= c.m_price[size_t(level)]) {
            if (redPos_talentBtn) redPos_talentBtn->SetActive(true);
            return;
        }
    }
}

void ResultUI::CheckUMengEvent() {
    AAAUMengEvent::OnResultShown(gold, GamePanel::ins ? GamePanel::ins->gameInfo.Gamelv : 1);
}

void ResultUI::CheckAchievement() {
    LocalData& d = DataManager::localData;
    const float minutes = seconds_ / 60.0f;
    const int level = GamePanel::ins ? GamePanel::ins->gameInfo.Gamelv : 1;
    AchievementController::OnAchievementEvent(0, d.roleid, minutes);
    AchievementController::OnAchievementEvent(1, GameConfig::MapId, minutes);
    AchievementController::OnAchievementEvent(2, d.roleid, float(level));
    AchievementController::OnAchievementEvent(6, -1, float(d.s_killEnemyCount));
    // The run's kills per kind move into the lifetime table, so nothing is counted twice.
    for (auto& [kind, count] : AchievementController::tempEnemyIdAndKillCount) d.s_killEnemyIdAndCountDic[kind] += count;
    AchievementController::tempEnemyIdAndKillCount.clear();
    for (const auto& [kind, count] : d.s_killEnemyIdAndCountDic) AchievementController::OnAchievementEvent(6, kind, float(count));
    AchievementController::OnAchievementEvent(7, -1, d.s_recoveryHpCount);
    AchievementController::OnAchievementEvent(8, -1, float(Player::Template().EnabledInitiativeWeaponList->size()));
    AchievementController::OnAchievementEvent(9, -1, float(d.s_destoryPropCount));
    AchievementController::OnAchievementEvent(10, -1, float(gold));
}

void ResultUI::CheckDailyTask() {
    DailyTaskController::OnDailyTaskEvent(0, -1, GamePanel::ins ? GamePanel::ins->gameInfo.KilledNum : 0);
    DailyTaskController::OnDailyTaskEvent(1, int(seconds_) / 60, 1);
}

std::string ResultUI::HistoryRecord(int paid) const {
    const LocalDateTime now = Clock::Now();
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d", now.year, now.month, now.day, now.hour, now.minute);
    const GameInfo info = GamePanel::ins ? GamePanel::ins->gameInfo : GameInfo{};
    nlohmann::ordered_json weapons = nlohmann::ordered_json::array(), items = nlohmann::ordered_json::array();
    const PlayerInfo& t = Player::Template();
    if (t.EnabledInitiativeWeaponList)
        for (BaseWeapon* w : *t.EnabledInitiativeWeaponList) weapons.push_back({{"id", w->m_config.m_id}, {"level", w->weaponInfo.Level}});
    if (t.EnabledPassiveWeaponList)
        for (BasePassiveWeapon* p : *t.EnabledPassiveWeaponList) items.push_back({{"id", p->m_config.m_id}, {"level", p->m_info.Level}});
    return nlohmann::ordered_json{{"date", date},
                                  {"seed", Rng::Global().GetSeed()},
                                  {"role", DataManager::localData.roleid},
                                  {"seconds", seconds_},
                                  {"kills", info.KilledNum},
                                  {"level", info.Gamelv},
                                  {"weapons", weapons},
                                  {"items", items},
                                  {"gold", paid},
                                  {"won", win}}
        .dump();
}

void ResultUI::Leave(int times, const std::string& next) {
    if (paid_) return;
    paid_ = true;
    Sound(AudioManager::getgold);
    DataManager::localData.gold += times * gold;
    DataManager::SaveDataWithRun(HistoryRecord(times * gold));
    RunJournal::EndRun();  // paid: nothing left to resume
    UIManager::HideUI(UIManager::GamePanel);
    UIManager::HideUI(UIManager::ResultUI);
    UIManager::ShowUI(next, UIManager::UI, {});
    if (AudioManager::ins) AudioManager::ins->PlayBGM(AudioManager::main_bg, true, 1);
}

void ResultUI::ContinueBtnOnClick() {
    Sound(AudioManager::btn_click);
    Leave(1, UIManager::StartUI);
}

void ResultUI::VideoBtnOnClick() {
    Sound(AudioManager::btn_click);
    if (paid_) return;
    GameMain::ShowVideo([] {
        if (ResultUI::ins) ResultUI::ins->Leave(2, UIManager::StartUI);
    });
}

void ResultUI::TalentBtnOnClick() {
    Sound(AudioManager::btn_click);
    Leave(1, UIManager::TalentUI);
}

void ResultUI::SaveReplayBtnOnClick() {
    Sound(AudioManager::btn_click);
    if (paid_) return;
    const auto kept = RunJournal::KeepReplay();
    // The name on a line of its own: the translation table knows the words, not the file.
    UIManager::ShowFloatTextUI(kept ? std::string(kReplayKept) + "\n" + *kept : std::string(kReplayNotKept));
    if (kept && saveReplayBtn) saveReplayBtn->gameObject()->SetActive(false);
}

void ResultUI::RegisterTemplate() {
    Templates::Register("ResultUI", [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen("ResultUI");
        SceneObject* act = root->Find("actNode");
        Dim(act, 0.8f);
        // Low enough that the header ribbon clears the top edge.
        SceneObject* p = Panel(act, "panel", {0.5f, 0.5f}, {0, 40}, {1010, 1680});
        Ribbon(p, "header", "本局结算", {0.5f, 0}, {0, -10}, {660, 200}, 72);

        SceneObject* role = UIBuild::Node(p, "roleFrame", {0, 0}, {180, 290}, {220, 220});
        UIBuild::AddImage(role, "ui/slot_light")->raycastTarget = false;
        Decor(role, "roleIcon", "", {0.5f, 0.5f}, {0, 0}, {200, 200});
        struct Stat {
            const char* icon;
            const char* caption;
            const char* field;
        };
        const Stat stats[] = {{"ui/icon_time", "存活时间", "time_text"}, {"ui/icon_kill", "击败怪物", "kill_text"},
                              {"ui/star", "达到等级", "lv_text"}};
        for (int i = 0; i < 3; ++i) {
            const float y = 200 + 92.0f * float(i);
            Decor(p, std::string("statIcon") + std::to_string(i), stats[i].icon, {0, 0}, {380, y}, {64, 64});
            Label* c = Caption(p, std::string("statCaption") + std::to_string(i), stats[i].caption, {0, 0}, {530, y},
                               {200, 70}, 42, ScreenKit::kBrown);
            c->outlineWidth = 0;
            c->halign = HAlign::Left;
            Label* v = Caption(p, stats[i].field, "0", {0, 0}, {800, y}, {260, 80}, 56, ScreenKit::kGold);
            v->halign = HAlign::Right;
        }

        for (auto [name, caption, y] : {std::tuple{"weaponParent", "武器", 530.0f}, std::tuple{"passiveWeaponParent", "道具", 680.0f}}) {
            Label* c = Caption(p, std::string(name) + "Caption", caption, {0, 0}, {95, y}, {180, 60}, 44, ScreenKit::kBrown);
            c->outlineWidth = 0;
            SceneObject* row = UIBuild::Node(p, name, {0, 0}, {580, y}, {780, 120});
            for (int i = 0; i < 6; ++i) Slot(row, "slot" + std::to_string(i), {0, 0.5f}, {60 + 132.0f * i, 0}, 118, false, false);
        }

        SceneObject* box = UIBuild::Node(p, "goldBox", {0.5f, 0}, {0, 1000}, {900, 260});
        ScreenKit::Slice(UIBuild::AddImage(box, "ui/panel_inset"), 32, 1.2f);
        box->GetComponent<Image>()->raycastTarget = false;
        Label* gc = Caption(box, "caption", "获得金币", {0.5f, 0}, {0, 50}, {600, 70}, 46, ScreenKit::kBrown);
        gc->outlineWidth = 0;
        Decor(box, "coin", "ui/gold", {0.5f, 0}, {-200, 160}, {110, 110});
        Label* g = Caption(box, "gold_text", "0", {0.5f, 0}, {60, 160}, {420, 130}, 110, ScreenKit::kGold);
        g->halign = HAlign::Left;
        g->outlineWidth = 9;
        StoreButtons::AddNativeAd(p, {0.5f, 0}, {0, 1192}, {880, 96});
        // In the gap between the items row and the gold box.
        ScreenKit::LabeledButton(p, "saveReplayBtn", "ui/btn_blue", "保存录像 / Save replay", {0.5f, 0}, {0, 806}, {500, 100}, 42);

        ScreenKit::LabeledButton(p, "continueBtn", "ui/btn_green", "领取", {0.5f, 1}, {-240, -120}, {420, 160}, 64);
        SceneObject* tb = ScreenKit::LabeledButton(p, "talentBtn", "ui/btn_blue", "", {0.5f, 1}, {240, -120}, {420, 160})
                              ->gameObject();
        Decor(tb, "talentIcon", "ui/icon_talent", {0, 0.5f}, {70, 0}, {90, 90});
        Caption(tb, "label", "升级天赋", {0.5f, 0.5f}, {40, 0}, {300, 100}, 56);
        Decor(tb, "redPos_talentBtn", "ui/reddot", {1, 0}, {-14, 14}, {60, 60});
        Decor(tb, "touch_talentBtn", "ui/hand", {1, 1}, {-40, 30}, {130, 130});
        SceneObject* vb = ScreenKit::LabeledButton(p, "videoBtn", "ui/btn_yellow", "", {0.5f, 1}, {0, -330}, {700, 170})
                              ->gameObject();
        Decor(vb, "video", "ui/icon_video", {0, 0.5f}, {100, 0}, {100, 100});
        Caption(vb, "label", "看视频双倍领取", {0.5f, 0.5f}, {50, 0}, {520, 110}, 60);
        root->AddComponent<ResultUI>();
        return root;
    });
}
