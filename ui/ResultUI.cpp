/*
 * Closes a run: OnShow takes the finished run's numbers from GamePanel, Player and RunModes, works
 * out the reward, fills the labels, weapon table and recap, then reports to the achievement and
 * daily-task counters. Opening the screen pays nothing; the continue, talent and video buttons all
 * go through Leave, which adds the gold, stores the run's record and moves to the next screen,
 * with paid_ stopping a second payment. A replay watched from here runs through the same screen
 * and overwrites its fields, so KeepShown copies them out and AfterWatch puts them back.
 * RegisterTemplate builds the node tree, and its node names are what the other methods search for.
 */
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
#include "core/RunModes.h"
#include "host/AAAUMengEvent.h"
#include "host/ADManager.h"
#include "platform/Log.h"
#include "platform/Rng.h"
#include "platform/Templates.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "services/AchievementController.h"
#include "services/AudioManager.h"
#include "services/DailyTaskController.h"
#include "services/ResourceUtils.h"
#include "services/RunRecord.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"
#include "ui/ModeUI.h"
#include "ui/StoreButtons.h"
#include "ui/UIManager.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/BaseWeapon.h"

namespace {
const ShownText kReplayKept{"录像已保存"};
const ShownText kReplayNotKept{"录像无法保存"};
const ShownText kTotalDamage{"总伤害 {0}"};
const ShownText kTookYouDown{"击倒你的是"};
const ShownText kLastHurts{"最近受到的伤害"};
const ShownText kNoHurts{"最近没有受到伤害"};
const ShownText kHits{"{0}次"};
const ShownText kFinalBlow{"致命一击"};

void Sound(const std::string& clip) {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(clip, 1);
}

// Walks the slots of the row, not the held list, so entries past the last slot are not drawn.
// `sprite` turns one held entry into a pair of icon path and level. With six slots and two
// entries, slots 0 and 1 turn full white with icon and level, while 2 to 5 are dimmed and have
// both hidden, which also wipes what an earlier show left there.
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

// Whole minutes drive both parts, so the bonus steps at 2:00 and 5:00. With 30 collected, 125 s
// gives m = 2 and 30 + 10 + 5 + 100 = 145. At 119 s m is still 1 and no bonus is added; 299 s
// gives m = 4 and 100, 300 s gives m = 5 and 150.
int ResultUI::Reward(int collected, float seconds) {
    const int m = int(seconds) / 60;
    int reward = collected + 5 * m + 5;
    if (m > 4) reward += 150;
    else if (m > 1) reward += 100;
    return reward;
}

// Fractions are cut, not rounded, and minutes are not split into hours: 59.9 s gives "0:59" and
// 3725 s gives "62:05".
std::string ResultUI::FormatTime(float seconds) {
    const int s = int(seconds);
    const int m = s / 60;
    return std::to_string(m) + (s % 60 < 10 ? ":0" : ":") + std::to_string(s % 60);
}

// Looks the nodes up by the names used in RegisterTemplate, so a rename there has to be made here
// too. The results are tested for null before use, which lets a layout leave a node out.
void ResultUI::Awake() {
    ins = this;
    SceneObject* r = gameObject();
    continueBtn = BattleKit::ButtonAt(r, "continueBtn");
    videoBtn = BattleKit::ButtonAt(r, "videoBtn");
    talentBtn = BattleKit::ButtonAt(r, "talentBtn");
    saveReplayBtn = BattleKit::ButtonAt(r, "saveReplayBtn");
    watchBtn = BattleKit::ButtonAt(r, "watchBtn");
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
    if (watchBtn) watchBtn->AddListener([this] { WatchBtnOnClick(); });
    // The gold box serves as a skip button: a tap on it ends the count-up early and pays nothing.
    if (Button* b = BattleKit::ButtonAt(gameObject(), "goldBox")) b->AddListener([this] { CompleteCount(); });
    if (Button* b = BattleKit::ButtonAt(gameObject(), "tabWeaponsBtn"))
        b->AddListener([this] {
            Sound(AudioManager::btn_click);
            ShowTab(0);
        });
    if (Button* b = BattleKit::ButtonAt(gameObject(), "tabRecapBtn"))
        b->AddListener([this] {
            Sound(AudioManager::btn_click);
            ShowTab(1);
        });
}

void ResultUI::OnDestroy() {
    // Cleared only while it still points here, so that destroying an old screen does not wipe the
    // pointer a newer one has set in Awake.
    if (ins == this) ins = nullptr;
}

void ResultUI::OnEnable() {
    if (ADManager::instance) ADManager::instance->ShowInsertDelay(0.8f);
}

// The order of the steps matters. `win` must be known before `died`, and `died` before FillRecap
// and the choice of tab. seconds_ must be set before the reward, the weapon lines, the recap,
// RunFields and the counters read it, and `gold` before the count-up and the Check methods.
void ResultUI::OnShow(const UIArgs& args) {
    // The run is over: a level-up (or pause) it ended under must not wait behind the result.
    UIManager::CloseBattleOverlays();
    BaseUI::OnShow({});
    // The pointer form of any_cast gives null for a value of another type instead of throwing, so
    // a missing argument and one that is not a bool both count as "not won" here.
    const bool* won = args.empty() ? nullptr : std::any_cast<bool>(&args[0]);
    // An endless run ends at death, but its boss fell: that is a win.
    win = (won && *won) || RunModes::Current().bossFellAt >= 0;
    BattleKit::SetText(gameObject()->FindDeep("header"), "words", win ? "挑战成功" : "本局结算");
    if (AudioManager::ins) AudioManager::ins->StopBGM();
    Sound(AudioManager::FailResultUI);
    // Makes the screen ready to pay again and forgets the last run's replay. ShowReplayButtons
    // tests keptReplay_, so it has to be emptied first.
    paid_ = false;
    keptReplay_.clear();
    ShowReplayButtons();
    if (roleIcon) roleIcon->sprite = ResourceUtils::GetSprite_Role(DataManager::localData.roleid);

    const PlayerInfo& t = Player::Template();
    FillRow(weaponParent, *t.EnabledInitiativeWeaponList, [](BaseWeapon* w) {
        return std::pair{ResourceUtils::GetSprite_Weapon(w->m_config.m_id), w->weaponInfo.Level};
    });
    FillRow(passiveWeaponParent, *t.EnabledPassiveWeaponList, [](BasePassiveWeapon* p) {
        return std::pair{ResourceUtils::GetSprite_Passive(p->m_config.m_id), p->m_info.Level};
    });

    // Without a battle panel the screen still opens, with the values of a default GameInfo.
    const GameInfo info = GamePanel::ins ? GamePanel::ins->gameInfo : GameInfo{};
    if (kill_text) kill_text->text = std::to_string(info.KilledNum);
    if (lv_text) lv_text->text = std::to_string(info.Gamelv);
    seconds_ = info.Gametime;
    if (time_text) time_text->text = FormatTime(seconds_);
    // What RunModes::Pay returns is the amount used from here on: the count-up shows it,
    // CheckRedposUI adds it to the wallet and Leave pays it. Reward's own result is not kept.
    gold = RunModes::Pay(Reward(Player::ins ? Player::ins->playerInfo.gold : 0, seconds_));
    const RunModes::Run& run = RunModes::Current();
    BattleKit::SetText(gameObject(), "modeTxt", ModeUI::ChoiceText(run.mode, run.tier));
    weaponLines = WeaponTable::FromRun(*t.EnabledInitiativeWeaponList, seconds_);
    damageDealt = info.DamageDealt;
    WeaponTable::Fill(gameObject()->FindDeep("weaponTable"), weaponLines, damageDealt);
    BattleKit::SetText(gameObject(), "totalTxt", kTotalDamage.With({WeaponTable::Compact(damageDealt)}));
    // A win outranks death: when the boss fell and the player died later, `died` stays false, so
    // the weapons tab opens first and no recap line is marked as the final blow.
    died = !win && Player::ins && Player::ins->IsDead();
    FillRecap();
    // Read now and kept as text. HistoryRecord later fills in this copy instead of reading the
    // live run again, which a watched replay may have changed in the meantime.
    runFields_ = RunFields();
    ShowTab(died ? 1 : 0);
    IncreaseAnim(0, float(gold));
    // Reset only after Reward has read the collected gold, or the reward would lose it.
    // ReviveTimes goes back to 0 because ResurgenceUI makes its offer only at 0 and otherwise goes
    // straight to the result.
    if (Player::ins) {
        Player::ins->playerInfo.gold = 0;
        Player::ins->playerInfo.ReviveTimes = 0;
    }
    CheckRedposUI();
    CheckUMengEvent();
    CheckAchievement();
    CheckDailyTask();
}

// Stops a count-up still running before starting another, so that two do not write to the same
// label. The start value is written at once rather than on the first tween step. Steps are floored
// to whole gold, so the last one could show one too few; OnComplete therefore writes the target
// again. `show` holds the label and the sign by value because it runs after this method has
// returned.
void ResultUI::IncreaseAnim(float startValue, float targetValue) {
    if (!gold_text) return;
    Tween::Kill(countTween_);
    Label* label = gold_text;
    const bool plus = type == 1;
    auto show = [label, plus](float v) { label->text = (plus ? "+" : "") + std::to_string(long(std::floor(v))); };
    show(startValue);
    countTween_ = Tween::Value(label->gameObject(), startValue, targetValue, kCountSeconds, show)
                      .SetEase(Ease::OutCubic)
                      .OnComplete([show, targetValue] { show(targetValue); })
                      .id();
}

// Writes the integer reward over whatever the tween showed last, so it can be called during the
// count-up, after it or without one.
void ResultUI::CompleteCount() {
    Tween::Kill(countTween_, true);
    if (gold_text) gold_text->text = (type == 1 ? "+" : "") + std::to_string(gold);
}

// The pages share one area, so exactly one is shown for 0 or 1. Another number would hide both and
// turn both buttons grey.
void ResultUI::ShowTab(int tab) {
    SceneObject* r = gameObject();
    BattleKit::SetShown(r, "weaponsPage", tab == 0);
    BattleKit::SetShown(r, "recapPage", tab == 1);
    BattleKit::SetSprite(r, "tabWeaponsBtn", tab == 0 ? "ui/btn_yellow" : "ui/btn_grey");
    BattleKit::SetSprite(r, "tabRecapBtn", tab == 1 ? "ui/btn_yellow" : "ui/btn_grey");
}

// Fills a fixed set of kLines rows: rows without an entry are hidden, and entries past the last
// row are not drawn. `recap` is set before the page is looked up, so it is filled even if the page
// is absent. It needs `died` and seconds_ from OnShow.
void ResultUI::FillRecap() {
    const Player* player = Player::ins;
    recap = player ? DeathRecap::Summarise(player->recentHits, seconds_) : std::vector<RecapLine>{};
    SceneObject* page = gameObject()->FindDeep("recapPage");
    if (!page) return;
    BattleKit::SetText(page, "recapTitle", recap.empty() ? std::string(kNoHurts) : std::string(died ? kTookYouDown : kLastHurts));
    for (int i = 0; i < DeathRecap::kLines; ++i) {
        SceneObject* line = page->FindDeep("recapLine_" + std::to_string(i));
        if (!line) continue;
        const bool used = size_t(i) < recap.size();
        line->SetActive(used);
        if (!used) continue;
        const RecapLine& l = recap[size_t(i)];
        const std::string icon = DeathRecap::SourceIcon(l.source);
        // A source without an icon gives an empty path. The image is hidden then, since the row
        // may still carry the picture of an earlier recap.
        BattleKit::SetShown(line, "icon", !icon.empty());
        BattleKit::SetSprite(line, "icon", icon);
        BattleKit::SetText(line, "name", DeathRecap::SourceName(l.source));
        // After a death the first row says "final blow" in place of its hit count; the other rows,
        // and all rows of a run that did not end in death, show the count.
        BattleKit::SetText(line, "hits", died && i == 0 ? std::string(kFinalBlow) : kHits.With({std::to_string(l.hits)}));
        // Rounded to the nearest whole number, halves away from zero: 12.4 shows "-12" and 12.5
        // shows "-13".
        BattleKit::SetText(line, "amount", "-" + std::to_string(long(std::lround(l.amount))));
    }
    if (player) DeathRecap::FillChart(page->FindDeep("hpChart"), player->hpTrail, player->playerInfo.MaxHP);
}

void ResultUI::HideUI(const UIArgs& args) {
    BaseUI::HideUI(args);
    UIManager::isBackStartUIWithGameUI = true;
}

// Decides which hint the talent button carries. Both are switched off first, since an earlier show
// may have left one on. A player who has not opened the talents can only get the hand, the others
// only the red dot.
void ResultUI::CheckRedposUI() {
    if (redPos_talentBtn) redPos_talentBtn->SetActive(false);
    if (touch_talentBtn) touch_talentBtn->SetActive(false);
    const LocalData& d = DataManager::localData;
    // The reward is not in d.gold until Leave, so it is added here to judge what the player can
    // afford on the way out. With 350 saved and 60 earned the wallet is 410, past 399, and the
    // hand appears.
    const int wallet = d.gold + gold;
    if (!d.isOpenedTalent) {
        if (touch_talentBtn && wallet > 399) touch_talentBtn->SetActive(true);
        return;
    }
    for (size_t k = 0; k < GameConfig::TalentConfig.size() && k < d.talentLevel.size(); ++k) {
        const TalentConfig& c = GameConfig::TalentConfig[k];
        const int level = d.talentLevel[k];
        // m_price is indexed by the current level, so the entry is the cost of the next step: at
        // level 2 with prices 100, 200, 300 the wallet is held against 300. The size test has to
        // stand before the lookup, as a price list may be shorter than m_maxLevel. One affordable
        // talent is enough, so the search ends there.
        if (level < c.m_maxLevel && size_t(level) < c.m_price.size() && wallet >= c.m_price[size_t(level)]) {
            if (redPos_talentBtn) redPos_talentBtn->SetActive(true);
            return;
        }
    }
}

void ResultUI::CheckUMengEvent() {
    AAAUMengEvent::OnResultShown(gold, GamePanel::ins ? GamePanel::ins->gameInfo.Gamelv : 1);
}

// Needs `gold` and seconds_ from OnShow. Where an event concerns no single role, map or enemy
// kind, -1 is passed: event 6 is sent once with -1 for the total kills and then once per kind.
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
    // Emptied right after the merge; left filled, the same kills would be added again the next
    // time this runs.
    AchievementController::tempEnemyIdAndKillCount.clear();
    // Runs after the merge and over the whole lifetime table, so each count includes this run: 40
    // stored earlier and 12 now are reported as 52.
    for (const auto& [kind, count] : d.s_killEnemyIdAndCountDic) AchievementController::OnAchievementEvent(6, kind, float(count));
    AchievementController::OnAchievementEvent(7, -1, d.s_recoveryHpCount);
    AchievementController::OnAchievementEvent(8, -1, float(Player::Template().EnabledInitiativeWeaponList->size()));
    AchievementController::OnAchievementEvent(9, -1, float(d.s_destoryPropCount));
    AchievementController::OnAchievementEvent(10, -1, float(gold));
}

void ResultUI::CheckDailyTask() {
    DailyTaskController::OnDailyTaskEvent(0, -1, GamePanel::ins ? GamePanel::ins->gameInfo.KilledNum : 0);
    // The whole minutes go in the place where the other event passes -1, with an amount of 1: a
    // run of 359 s reports 5, not 6.
    DailyTaskController::OnDailyTaskEvent(1, int(seconds_) / 60, 1);
}

// Writes the run as JSON text with the keys in the order given here, which ordered_json keeps.
// "date", "gold" and "replay" are only placeholders that hold their position until HistoryRecord
// sets them on payment.
std::string ResultUI::RunFields() const {
    const GameInfo info = GamePanel::ins ? GamePanel::ins->gameInfo : GameInfo{};
    // Created as arrays on purpose: a default JSON value is null, so a run with nothing held would
    // otherwise be written as null instead of [].
    nlohmann::ordered_json weapons = nlohmann::ordered_json::array(), items = nlohmann::ordered_json::array();
    const PlayerInfo& t = Player::Template();
    if (t.EnabledInitiativeWeaponList)
        for (BaseWeapon* w : *t.EnabledInitiativeWeaponList) weapons.push_back({{"id", w->m_config.m_id}, {"level", w->weaponInfo.Level}});
    if (t.EnabledPassiveWeaponList)
        for (BasePassiveWeapon* p : *t.EnabledPassiveWeaponList) items.push_back({{"id", p->m_config.m_id}, {"level", p->m_info.Level}});
    return nlohmann::ordered_json{{"date", ""},
                                  {"seed", RunRecord::RunSeed()},
                                  {"role", DataManager::localData.roleid},
                                  {"seconds", seconds_},
                                  {"kills", info.KilledNum},
                                  {"level", info.Gamelv},
                                  {"weapons", weapons},
                                  {"items", items},
                                  {"gold", 0},
                                  {"won", win},
                                  {"replay", ""},
                                  {"journal", RunRecord::RunId()},
                                  {"mode", RunModes::Current().mode},
                                  {"tier", RunModes::Current().tier},
                                  {"daily", RunModes::Current().daily.date}}
        .dump();
}

// Completes the fields kept by OnShow with what is known only on payment. `paid` is the full
// amount, already doubled after a video. If no fields have been kept, they are read from the run
// at this moment.
std::string ResultUI::HistoryRecord(int paid) const {
    const LocalDateTime now = Clock::Now();
    char date[32];
    // Zero-padded from year down to minute, so that these stamps sort by time when compared as
    // plain text.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d", now.year, now.month, now.day, now.hour, now.minute);
    auto record = nlohmann::ordered_json::parse(runFields_.empty() ? RunFields() : runFields_);
    record["date"] = date;
    record["gold"] = paid;
    record["replay"] = keptReplay_;
    return record.dump();
}

// The single way gold leaves this screen. paid_ is set before anything else, so a second button
// press or a late video answer returns at once. The steps then run in a fixed order: gold, record,
// mode changes, save, end of the run, and last the change of screens.
void ResultUI::Leave(int times, const std::string& next) {
    if (paid_) return;
    paid_ = true;
    // Drops a replay request that has not been served yet, so that it cannot start once the player
    // has left.
    RunRecord::watchRequested.reset();
    Sound(AudioManager::getgold);
    // Widened before the multiplication, so that the doubled amount is computed in 64 bits.
    DataManager::AddGold(int64_t(times) * gold);
    const std::string record = HistoryRecord(times * gold);
    // Stored with the gold: the next tier opened by a win, the player's own role after a daily run.
    RunModes::OnRunPaid(DataManager::localData, win);
    RunModes::End(DataManager::localData);
    // Saved after OnRunPaid and End have changed localData, so one save carries the gold, their
    // changes and the history record together. EndRun follows the save: ending the run first would
    // open a gap in which it could be neither resumed nor found as paid.
    DataManager::SaveDataWithRun(record, WeaponTable::ToJson(weaponLines).dump());
    RunRecord::EndRun();  // paid: nothing left to resume
    UIManager::HideUI(UIManager::GamePanel);
    UIManager::HideUI(UIManager::ResultUI);
    UIManager::ShowUI(next, UIManager::UI, {});
    if (AudioManager::ins) AudioManager::ins->PlayBGM(AudioManager::main_bg, true, 1);
}

void ResultUI::ContinueBtnOnClick() {
    CompleteCount();
    Sound(AudioManager::btn_click);
    Leave(1, UIManager::StartUI);
}

// Asks for a video and pays twice the reward when it is answered: 145 becomes 290. The answer may
// come late, so the callback goes through `ins` rather than a captured pointer, and Leave checks
// paid_ again in case another button has paid meanwhile.
void ResultUI::VideoBtnOnClick() {
    Sound(AudioManager::btn_click);
    if (paid_) return;
    GameMain::ShowVideo([] {
        if (ResultUI::ins) ResultUI::ins->Leave(2, UIManager::StartUI);
    });
}

void ResultUI::TalentBtnOnClick() {
    CompleteCount();
    Sound(AudioManager::btn_click);
    Leave(1, UIManager::TalentUI);
}

void ResultUI::ShowReplayButtons() {
    // A replay watched from here shows this screen too: its buttons are there (the replayed run may
    // press them) and do nothing.
    const bool journal = RunRecord::Recording() || RunRecord::watching || RunRecord::replaying;
    // Hidden once a file has been kept, so a run is not saved twice from here; the watch button
    // stays.
    if (saveReplayBtn) saveReplayBtn->gameObject()->SetActive(journal && keptReplay_.empty());
    if (watchBtn) watchBtn->gameObject()->SetActive(journal);
}

// Only leaves a request in RunRecord; the replay does not start inside this call. A paid run is
// refused because Leave has already ended it, and inside a replay the press makes its sound and
// nothing more. The count-up is finished first.
void ResultUI::WatchBtnOnClick() {
    Sound(AudioManager::btn_click);
    if (paid_ || RunRecord::watching || RunRecord::replaying || !RunRecord::Recording()) return;
    CompleteCount();
    RunRecord::watchRequested = RunRecord::WatchRequest{"", kWatchSeconds, ""};
}

// The values follow the member order of Shown. Three bools stand side by side, so swapping two of
// them would still compile and mix up win, death and payment.
ResultUI::Shown ResultUI::KeepShown() const {
    return Shown{gold, win, died, paid_, seconds_, weaponLines, damageDealt, recap, keptReplay_, runFields_};
}

// Puts back the real run's values, which OnShow replaced with those of the replayed run. All of
// them are restored before the branch because Leave reads the gold, paid_, the weapon lines, the
// kept replay and the record fields.
void ResultUI::AfterWatch(const Shown& shown, bool runRestored) {
    gold = shown.gold;
    win = shown.win;
    died = shown.died;
    paid_ = shown.paid;
    seconds_ = shown.seconds;
    weaponLines = shown.weaponLines;
    damageDealt = shown.damageDealt;
    recap = shown.recap;
    keptReplay_ = shown.keptReplay;
    runFields_ = shown.runFields;
    // The battle is not back in its final state, so the screen is not offered again: the single
    // reward is paid at once.
    if (!runRestored) {
        Leave(1, UIManager::StartUI);
        return;
    }
    CompleteCount();
    ShowReplayButtons();
}

// On failure keptReplay_ stays empty and the button stays visible, so the player can try again. On
// success the name also goes into the history record's "replay" field.
void ResultUI::SaveReplayBtnOnClick() {
    Sound(AudioManager::btn_click);
    if (paid_ || RunRecord::watching || RunRecord::replaying) return;
    const auto kept = RunRecord::KeepReplay();
    // The name on a line of its own: the translation table knows the words, not the file.
    UIManager::ShowFloatTextUI(kept ? std::string(kReplayKept) + "\n" + *kept : std::string(kReplayNotKept));
    // Must come before ShowReplayButtons, which hides the save button by testing this string.
    if (kept) keptReplay_ = *kept;
    if (kept) ShowReplayButtons();
}

// Registers a builder for the node tree. Positions are centres measured from an anchor with y
// growing downward, so blocks anchored to the bottom have negative y.
void ResultUI::RegisterTemplate() {
    Templates::Register("ResultUI", [] {
        using namespace BattleKit;
        auto root = ScreenKit::NewScreen("ResultUI");
        SceneObject* act = root->Find("actNode");
        Dim(act, 0.8f);
        // Low enough that the header ribbon clears the top edge.
        SceneObject* p = Panel(act, "panel", {0.5f, 0.5f}, {0, 20}, {1010, 1760});
        Ribbon(p, "header", "本局结算", {0.5f, 0}, {0, -10}, {660, 200}, 72);
        Caption(p, "modeTxt", "", {0.5f, 0}, {0, 112}, {600, 52}, 38, ScreenKit::kBrown)->outlineWidth = 0;

        // The way on comes first, so whatever presses the first button a screen offers leaves.
        ScreenKit::LabeledButton(p, "continueBtn", "ui/btn_green", "领取", {0.5f, 1}, {-240, -95}, {420, 140}, 64);
        // The button's own text is empty: a separate caption is set 40 to the right of the middle
        // to leave room for the icon. The video button is built the same way.
        SceneObject* tb = ScreenKit::LabeledButton(p, "talentBtn", "ui/btn_blue", "", {0.5f, 1}, {240, -95}, {420, 140})
                              ->gameObject();
        Decor(tb, "talentIcon", "ui/icon_talent", {0, 0.5f}, {70, 0}, {90, 90});
        Caption(tb, "label", "升级天赋", {0.5f, 0.5f}, {40, 0}, {300, 100}, 56);
        Decor(tb, "redPos_talentBtn", "ui/reddot", {1, 0}, {-14, 14}, {60, 60});
        Decor(tb, "touch_talentBtn", "ui/hand", {1, 1}, {-40, 30}, {130, 130});
        SceneObject* vb = ScreenKit::LabeledButton(p, "videoBtn", "ui/btn_yellow", "", {0.5f, 1}, {0, -255}, {700, 140})
                              ->gameObject();
        Decor(vb, "video", "ui/icon_video", {0, 0.5f}, {100, 0}, {100, 100});
        Caption(vb, "label", "看视频双倍领取", {0.5f, 0.5f}, {50, 0}, {520, 110}, 60);

        SceneObject* role = UIBuild::Node(p, "roleFrame", {0, 0}, {170, 260}, {190, 190});
        UIBuild::AddImage(role, "ui/slot_light")->raycastTarget = false;
        Decor(role, "roleIcon", "", {0.5f, 0.5f}, {0, 0}, {170, 170});
        struct Stat {
            const char* icon;
            const char* caption;
            const char* field;
        };
        // The third entry of each row becomes the node name of the value label, which Awake looks
        // up. The rows land at y 190, 262 and 334.
        const Stat stats[] = {{"ui/icon_time", "存活时间", "time_text"}, {"ui/icon_kill", "击败怪物", "kill_text"},
                              {"ui/star", "达到等级", "lv_text"}};
        for (int i = 0; i < 3; ++i) {
            const float y = 190 + 72.0f * float(i);
            Decor(p, std::string("statIcon") + std::to_string(i), stats[i].icon, {0, 0}, {350, y}, {58, 58});
            Label* c = Caption(p, std::string("statCaption") + std::to_string(i), stats[i].caption, {0, 0}, {530, y},
                               {260, 64}, 42, ScreenKit::kBrown);
            c->outlineWidth = 0;
            c->halign = HAlign::Left;
            Label* v = Caption(p, stats[i].field, "0", {0, 0}, {820, y}, {240, 70}, 54, ScreenKit::kGold);
            v->halign = HAlign::Right;
        }

        // The weapons are in the table below; the items keep their row.
        Label* ic = Caption(p, "passiveWeaponParentCaption", "道具", {0, 0}, {95, 430}, {180, 60}, 44, ScreenKit::kBrown);
        ic->outlineWidth = 0;
        SceneObject* items = UIBuild::Node(p, "passiveWeaponParent", {0, 0}, {580, 430}, {780, 104});
        // Centres run from 52 to 712 in steps of 132; at 100 wide the last slot ends at 762 inside
        // the 780 row. FillRow takes its limit from these children, so more slots would show more
        // items but need a wider row.
        for (int i = 0; i < 6; ++i) Slot(items, "slot" + std::to_string(i), {0, 0.5f}, {52 + 132.0f * i, 0}, 100, false, false);

        ScreenKit::LabeledButton(p, "tabWeaponsBtn", "ui/btn_yellow", "武器伤害", {0, 0}, {270, 555}, {420, 126}, 42);
        ScreenKit::LabeledButton(p, "tabRecapBtn", "ui/btn_grey", "战斗回顾", {0, 0}, {740, 555}, {420, 126}, 42);
        // The blocks below are stacked tightly, counted from the panel's top: the tabs end at 618,
        // this area spans 628 to 1058, the replay buttons 1067 to 1193, the gold box 1210 to 1336
        // and the toast band 1340 to 1426, with the video button starting at 1435. Making one
        // taller means moving the others.
        SceneObject* pages = UIBuild::Node(p, "pages", {0.5f, 0}, {0, 843}, {940, 430});
        ScreenKit::Slice(UIBuild::AddImage(pages, "ui/panel_inset"), 32, 1.2f);
        pages->GetComponent<Image>()->raycastTarget = false;

        SceneObject* wp = UIBuild::Stretch(pages, "weaponsPage");
        Label* total = Caption(wp, "totalTxt", "", {0.5f, 0}, {0, 36}, {880, 44}, 34, ScreenKit::kBrown);
        total->outlineWidth = 0;
        // 182 is half of the table's height of 364, which puts its top edge at 60, just below the
        // total line that ends at 58.
        WeaponTable::Build(wp, "weaponTable", {0.5f, 0}, {0, 60 + 182}, {920, 364});

        SceneObject* rp = UIBuild::Stretch(pages, "recapPage");
        Label* title = Caption(rp, "recapTitle", "", {0, 0}, {250, 40}, {460, 60}, 40, ScreenKit::kBrown);
        title->outlineWidth = 0;
        for (int i = 0; i < DeathRecap::kLines; ++i) {
            // FillRecap finds the rows by this name and index and uses the same kLines, so both
            // loops have to change together. A step of 82 leaves 2 between rows 80 high.
            SceneObject* line = UIBuild::Node(rp, "recapLine_" + std::to_string(i), {0, 0}, {250, 110 + 82.0f * float(i)}, {460, 80});
            Decor(line, "icon", "", {0, 0.5f}, {40, 0}, {70, 70})->preserveAspect = true;
            Label* name = Caption(line, "name", "", {0, 0.5f}, {200, -14}, {240, 46}, 36, ScreenKit::kBrown);
            name->outlineWidth = 0;
            name->halign = HAlign::Left;
            Label* hits = Caption(line, "hits", "", {0, 0.5f}, {200, 22}, {240, 36}, 30, Color::Hex(0x8a5a2b));
            hits->outlineWidth = 0;
            hits->halign = HAlign::Left;
            Label* amount = Caption(line, "amount", "", {1, 0.5f}, {-50, 0}, {110, 60}, 42, Color::Hex(0xd8402c));
            amount->outlineWidth = 0;
            amount->halign = HAlign::Right;
        }
        Label* chartCap = Caption(rp, "chartCaption", "最后30秒生命", {1, 0}, {-230, 40}, {420, 60}, 38, ScreenKit::kBrown);
        chartCap->outlineWidth = 0;
        DeathRecap::BuildChart(rp, "hpChart", {1, 0}, {-230, 240}, {420, 300});

        // The run's replay, on either page: watched here at once, or kept for the history.
        ScreenKit::LabeledButton(p, "watchBtn", "ui/btn_blue", "回看最后20秒", {0, 0}, {270, 1130}, {420, 126}, 40);
        ScreenKit::LabeledButton(p, "saveReplayBtn", "ui/btn_blue", "保存录像", {0, 0}, {740, 1130}, {420, 126}, 40);

        SceneObject* box = UIBuild::Node(p, "goldBox", {0.5f, 0}, {0, 1273}, {900, 126});
        ScreenKit::Slice(UIBuild::AddImage(box, "ui/panel_inset"), 32, 1.2f);
        // Makes the whole box tappable; Start connects it to CompleteCount by the name "goldBox".
        UIBuild::AddButton(box);
        Label* gc = Caption(box, "caption", "获得金币", {0, 0.5f}, {190, 0}, {320, 70}, 46, ScreenKit::kBrown);
        gc->outlineWidth = 0;
        Decor(box, "coin", "ui/gold", {0.5f, 0.5f}, {20, 0}, {100, 100});
        Label* g = Caption(box, "gold_text", "0", {0.5f, 0.5f}, {290, 0}, {420, 110}, 92, ScreenKit::kGold);
        g->halign = HAlign::Left;
        g->outlineWidth = 9;
        // Toasts of this screen appear here, over nothing else.
        UIBuild::Node(p, "toastBand", {0.5f, 0}, {0, 1383}, {940, 86});
        StoreButtons::AddNativeAd(p, {0.5f, 0}, {0, 1383}, {880, 86});

        // Added once the children are in place, since Awake searches for them by name.
        root->AddComponent<ResultUI>();
        return root;
    });
}
