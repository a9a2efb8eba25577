/*
 * Follows a run from death or surrender to its payout: the revive offer leads back into the battle
 * or on to the result screen, which works out the reward, pays it on a press and opens the next
 * menu. Tests usually set GameConfig::IsPause and show the screen themselves instead of playing up
 * to it, then advance time with RunSeconds. Player, game info and saved data are shared statics,
 * so the values a screen reads have to be in place before ShowUI.
 */
#include <algorithm>

#include "BattleScreensFixture.h"
#include "host/HostTestSupport.h"
#include "platform/Audio.h"
#include "services/AudioManager.h"
#include "ui/ResultUI.h"
#include "ui/ResurgenceUI.h"

namespace {
using RunEnd = BattleScreensFixture;

TEST(ResultRules, RewardAndTimeText) {
    struct Case {
        int collected;
        float seconds;
        int reward;
    };
    // The part added to the collected gold grows in steps with time: 5 at 59 s, 115 at 120 s, 125
    // at 299 s and 180 at 300 s. The pair 299 and 300 pins a threshold, where one second is worth
    // 55 gold. An empty run still earns 5.
    for (const Case& c : {Case{40, 59, 45}, Case{40, 120, 155}, Case{40, 299, 165}, Case{40, 300, 220}, Case{0, 0, 5}}) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s");
        EXPECT_EQ(ResultUI::Reward(c.collected, c.seconds), c.reward);
    }
    EXPECT_EQ(ResultUI::FormatTime(125), "2:05");
    EXPECT_EQ(ResultUI::FormatTime(600), "10:00");
    // Seconds are cut, not rounded, otherwise this would read 1:00. They are padded to two digits,
    // while minutes are not.
    EXPECT_EQ(ResultUI::FormatTime(59.9f), "0:59");
}

TEST_F(RunEnd, ReviveOnceThenASecondDeathGoesStraightToTheResult) {
    StartRun();
    GameConfig::IsPause = true;
    Player::ins->playerInfo.HP = 0;
    UIManager::ShowUI(UIManager::ResurgenceUI, UIManager::UI, {});
    RunSeconds(3);
    auto* offer = Screen(UIManager::ResurgenceUI)->GetComponent<ResurgenceUI>();
    EXPECT_EQ(offer->timeText->text, "7");
    Press(UIManager::ResurgenceUI, "resurgenceBtn");
    EXPECT_EQ(Player::ins->playerInfo.ReviveTimes, 1);
    EXPECT_FLOAT_EQ(Player::ins->playerInfo.HP, Player::ins->playerInfo.MaxHP);
    EXPECT_FALSE(GameConfig::IsPause);
    RunSeconds(0.3f);
    EXPECT_FALSE(Shown(UIManager::ResurgenceUI));
    EXPECT_FALSE(Shown(UIManager::ResultUI));

    // HP is not lowered again: the revive count of 1 alone makes the offer close itself and hand
    // over to the result.
    GameConfig::IsPause = true;
    UIManager::ShowUI(UIManager::ResurgenceUI, UIManager::UI, {});
    RunSeconds(0.3f);
    EXPECT_FALSE(Shown(UIManager::ResurgenceUI));
    EXPECT_FALSE(Shown(UIManager::GameUI));
    EXPECT_TRUE(Shown(UIManager::ResultUI));
    EXPECT_EQ(Player::ins->playerInfo.ReviveTimes, 0) << "the result resets the revive count";
}

TEST_F(RunEnd, TheCountdownRunsOutIntoTheResult) {
    StartRun();
    GameConfig::IsPause = true;
    UIManager::ShowUI(UIManager::ResurgenceUI, UIManager::UI, {});
    RunSeconds(8.9f);
    EXPECT_TRUE(Shown(UIManager::ResurgenceUI));
    EXPECT_EQ(Screen(UIManager::ResurgenceUI)->GetComponent<ResurgenceUI>()->timeText->text, "1");
    // At 8.9 s the offer still stands at 1; by 9.4 s it must have given way to the result.
    RunSeconds(0.5f);
    EXPECT_TRUE(Shown(UIManager::ResultUI));
}

// A phone host: its video covers the offer until it answers, however long that takes.
TEST_F(RunEnd, TheCountdownHoldsWhileARewardedVideoPlays) {
    std::vector<std::string> calls;
    // This host only records the call, so the video stays open until the test sends a Reply.
    HostBridge::Install(AppOptions{}, std::make_unique<RecordingHost>(2, &calls));
    StartRun();
    GameConfig::IsPause = true;
    UIManager::ShowUI(UIManager::ResurgenceUI, UIManager::UI, {});
    auto* offer = Screen(UIManager::ResurgenceUI)->GetComponent<ResurgenceUI>();
    RunSeconds(7.5f);
    ASSERT_EQ(offer->timeText->text, "2");

    Press(UIManager::ResurgenceUI, "resurgenceBtn");
    ASSERT_EQ(std::count(calls.begin(), calls.end(), "showVideo"), 1);
    // Longer than the 2 on the label, so a countdown that was not held would have reached the
    // result by now.
    RunSeconds(5);
    EXPECT_EQ(offer->timeText->text, "2") << "held while the video plays";
    EXPECT_FALSE(Shown(UIManager::ResultUI));
    RecordingHost::Reply("onVideoClose");
    RunSeconds(0.4f);
    // Reads the raw time, since 0.4 s need not change the whole number on the label.
    EXPECT_LT(offer->time, 2.3f) << "a closed video lets the countdown go on";
    EXPECT_EQ(Player::ins->playerInfo.ReviveTimes, 0);

    // A video closed early gives no revive but leaves the button usable for another try.
    Press(UIManager::ResurgenceUI, "resurgenceBtn");
    RunSeconds(5);
    EXPECT_TRUE(Shown(UIManager::ResurgenceUI));
    RecordingHost::Reply("onVideoComplete");
    RunFrames(2);
    EXPECT_EQ(Player::ins->playerInfo.ReviveTimes, 1) << "watched to the end: revived";
    EXPECT_FALSE(GameConfig::IsPause);
    RunSeconds(0.3f);
    EXPECT_FALSE(Shown(UIManager::ResurgenceUI));
    EXPECT_FALSE(Shown(UIManager::ResultUI));
}

TEST_F(RunEnd, ResultPaysOnlyOnAPressAndTheVideoDoubles) {
    StartRun();
    Player::ins->playerInfo.gold = 40;
    GamePanel::ins->gameInfo.Gametime = 125;
    GamePanel::ins->gameInfo.KilledNum = 17;
    // Three kills of enemy id 2, counted for this run only. Opening the result adds them to the
    // saved table and empties this one, so they cannot be added twice.
    AchievementController::tempEnemyIdAndKillCount = {{2, 3}};
    DataManager::localData.gold = 100;
    UIManager::HideUI(UIManager::GameUI);
    UIManager::ShowUI(UIManager::ResultUI, UIManager::UI, {});
    auto* result = Screen(UIManager::ResultUI)->GetComponent<ResultUI>();
    // 40 collected plus 115 for 125 s, the same step as 120 s in the reward table above.
    EXPECT_EQ(result->gold, 40 + 15 + 100);
    EXPECT_EQ(result->time_text->text, "2:05");
    EXPECT_EQ(result->kill_text->text, "17");
    EXPECT_EQ(Player::ins->playerInfo.gold, 0);
    EXPECT_EQ(*DataManager::localData.s_killEnemyIdAndCountDic.Find(2), 3) << "per-kind kills reach the saved table";
    EXPECT_TRUE(AchievementController::tempEnemyIdAndKillCount.empty());

    SceneObject* table = Screen(UIManager::ResultUI)->FindDeep("weaponTable");
    EXPECT_TRUE(table->FindDeep("row_0")->FindDeep("icon")->activeSelf());
    EXPECT_FALSE(table->FindDeep("row_1")->FindDeep("icon")->activeSelf()) << "rows past the held weapons are empty";

    // The whole reward shows within half a second, and a tap on it shows it at once.
    RunFrames(1);
    // After one frame the count-up is still on its way, which leaves the tap on goldBox something
    // to cut short.
    EXPECT_NE(result->gold_text->text, "+155");
    Press(UIManager::ResultUI, "goldBox");
    EXPECT_EQ(result->gold_text->text, "+155");
    // Restarts the count-up by hand, because the tap has already finished the first one.
    result->IncreaseAnim(0, 155);
    RunSeconds(0.5f);
    EXPECT_EQ(result->gold_text->text, "+155");
    EXPECT_EQ(DataManager::localData.gold, 100) << "nothing is paid before a press";

    Press(UIManager::ResultUI, "videoBtn");
    // 100 + 310 = 410. The continue press that follows must leave this sum alone, yet still lead
    // to the start screen.
    EXPECT_EQ(DataManager::localData.gold, 100 + 2 * 155);
    Press(UIManager::ResultUI, "continueBtn");
    EXPECT_EQ(DataManager::localData.gold, 100 + 2 * 155) << "paid once";
    RunSeconds(0.3f);
    EXPECT_TRUE(Shown(UIManager::StartUI));
    EXPECT_FALSE(Shown(UIManager::ResultUI));
    EXPECT_TRUE(UIManager::isBackStartUIWithGameUI);
}

TEST_F(RunEnd, TalentButtonPaysAndOpensTalents) {
    StartRun();
    DataManager::localData.gold = 395;
    UIManager::ShowUI(UIManager::ResultUI, UIManager::UI, {});
    RunSeconds(0.3f);
    auto* result = Screen(UIManager::ResultUI)->GetComponent<ResultUI>();
    // Saved gold is still 395 here. The 5 for a run this short brings it to 400, so the hint has
    // to count the reward before it is paid.
    EXPECT_TRUE(result->touch_talentBtn->activeSelf()) << "talents never opened and 399 gold passed";
    Press(UIManager::ResultUI, "talentBtn");
    EXPECT_EQ(DataManager::localData.gold, 395 + 5);
    RunSeconds(0.3f);
    EXPECT_TRUE(Shown(UIManager::TalentUI));
    EXPECT_FALSE(Shown(UIManager::GamePanel));
}
}  // namespace

namespace {
// The pause screen's end-run button, pressed again while the screen closes, ends the run once.
TEST_F(RunEnd, EndingTheRunFromPauseCountsItOnce) {
    // A null output still keeps a play log, and the result screen's sound in that log tells how
    // often the screen opened.
    auto audio = Audio::CreateNull();
    AudioManager::SetOutput(audio.get());
    Scene::Create("AudioManager")->AddComponent<AudioManager>();
    std::vector<std::string> events;
    GameMain::eventHandler = [&](const std::string& e) { events.push_back(e); };
    AAAUMengEvent::isFirstGame = true;
    AAAUMengEvent::isFirstDie = false;
    StartRun();
    GameConfig::IsPause = true;
    UIManager::ShowUI(UIManager::PauseUI, UIManager::UI, {});
    RunSeconds(0.3f);
    Press(UIManager::PauseUI, "backBtn");
    Press(UIManager::PauseUI, "confirmYesBtn");
    // Three frames are too few for the screen to finish closing, so the second press reaches a
    // button that is on its way out.
    RunFrames(3);
    Press(UIManager::PauseUI, "confirmYesBtn");
    RunSeconds(0.5f);
    // The handler captures the local events by reference, so it is cleared before they go out of
    // scope. The audio output is detached below for the same reason; log stays valid because audio
    // itself lives to the end of the test.
    GameMain::eventHandler = nullptr;
    const auto& log = audio->PlayLog();
    AudioManager::SetOutput(nullptr);
    EXPECT_TRUE(Shown(UIManager::ResultUI));
    EXPECT_EQ(std::count(log.begin(), log.end(), AudioManager::FailResultUI), 1) << "the result opened once";
    // An event with this prefix would mean the end was counted a second time. Searching back from
    // position 0 makes rfind match only at the start of the string.
    for (const std::string& e : events) EXPECT_EQ(e.rfind("TheSecondTimeDieLevel_", 0), std::string::npos) << e;
}
}  // namespace

namespace {
// End Run asks once: no keeps the run going on the pause screen, yes ends it.
TEST_F(RunEnd, EndingTheRunAsksFirst) {
    StartRun();
    GameConfig::IsPause = true;
    UIManager::ShowUI(UIManager::PauseUI, UIManager::UI, {});
    RunSeconds(0.3f);
    SceneObject* confirm = Screen(UIManager::PauseUI)->FindDeep("confirmBox");
    Press(UIManager::PauseUI, "backBtn");
    RunSeconds(0.3f);
    EXPECT_TRUE(confirm->activeSelf());
    EXPECT_FALSE(Shown(UIManager::ResultUI));
    Press(UIManager::PauseUI, "confirmNoBtn");
    RunSeconds(0.3f);
    EXPECT_FALSE(confirm->activeSelf());
    EXPECT_TRUE(Shown(UIManager::PauseUI));
    EXPECT_FALSE(Shown(UIManager::ResultUI));
    // Answering no must leave the question able to come up again.
    Press(UIManager::PauseUI, "backBtn");
    Press(UIManager::PauseUI, "confirmYesBtn");
    RunSeconds(0.5f);
    EXPECT_TRUE(Shown(UIManager::ResultUI));
    EXPECT_TRUE(GameConfig::IsPause);
}
}  // namespace

namespace {
// A scripted death: the recap lists the final blow's source first, then what else hurt in the
// last ten seconds, and leaves out older hurts; the health line ends at the death.
TEST_F(RunEnd, TheRecapNamesTheKillerFirst) {
    StartRun();
    // Game time is set by hand to place the hurts. Seen from the death at 13, the ten-second
    // window reaches back to 3, so the Zombie_1 hit at 1 falls out and the Bat hits at 12 and 13
    // stay.
    GamePanel::ins->gameInfo.Gametime = 1;
    Player::ins->PlayerHurt(3, "Zombie_1");
    GamePanel::ins->gameInfo.Gametime = 12;
    Player::ins->PlayerHurt(6, "Bat");
    RunSeconds(1);
    GamePanel::ins->gameInfo.Gametime = 13;
    Player::ins->PlayerHurt(6, "Bat");
    Player::ins->PlayerHurt(100000, "Hulk");
    RunSeconds(4);
    ASSERT_TRUE(Shown(UIManager::ResurgenceUI));
    Press(UIManager::ResurgenceUI, "overBtn");
    RunSeconds(0.5f);
    ASSERT_TRUE(Shown(UIManager::ResultUI));
    auto* result = Screen(UIManager::ResultUI)->GetComponent<ResultUI>();
    EXPECT_TRUE(result->died);
    ASSERT_EQ(result->recap.size(), 2u);
    EXPECT_EQ(result->recap[0].source, "Hulk");
    EXPECT_EQ(result->recap[1].source, "Bat");
    EXPECT_EQ(result->recap[1].hits, 2);
    // Zombie_1 took 3 and Bat 12, which leaves MaxHP - 15 for Hulk. The two listed sources
    // therefore add up to MaxHP - 3, although the last blow was 100000.
    EXPECT_FLOAT_EQ(result->recap[0].amount + result->recap[1].amount, Player::ins->playerInfo.MaxHP - 3)
        << "the lethal blow counts what was left, not its whole size";
    SceneObject* page = Screen(UIManager::ResultUI)->FindDeep("recapPage");
    EXPECT_TRUE(page->activeSelf()) << "a death opens on the recap";
    // The page shows a display name, not the source id, and marks the killer's line as the fatal
    // blow where a hit count could stand.
    EXPECT_EQ(page->FindDeep("recapLine_0")->FindDeep("name")->GetComponent<Label>()->text, "巨人");
    EXPECT_EQ(page->FindDeep("recapLine_0")->FindDeep("hits")->GetComponent<Label>()->text, "致命一击");
    EXPECT_FALSE(page->FindDeep("recapLine_2")->activeSelf());
    EXPECT_FLOAT_EQ(Player::ins->hpTrail.back(), 0);
    // The trail is capped by the recap window, so a longer run does not make it grow.
    EXPECT_LE(Player::ins->hpTrail.size(), size_t(Player::kRecapSeconds) + 1);
}
}  // namespace
