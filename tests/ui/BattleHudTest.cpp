/*
 * Drives the battle HUD and the screens around it the way a player would: start a run, press named
 * buttons, let frames pass, then look at what is shown. GameConfig::IsPause is the state most of
 * these tests turn on, since the title, pause, chest, guide and level-up screens all hold the
 * battle through it and have to hand it back correctly. The attribute table at the middle is the
 * exception and needs no scene, only a PlayerInfo.
 */
#include "BattleScreensFixture.h"
#include "ui/GuideLevelUpUI.h"
#include "ui/PauseUI.h"
#include "battle/DropsController.h"
#include "ui/BattleKit.h"

namespace {
using Hud = BattleScreensFixture;

TEST_F(Hud, StartTitleHoldsTheBattleForTwoSecondsAndPauseWaits) {
    StartRun(false);
    // The waits add up: at 0.2 s the battle is held but the title is still hidden, at 0.6 s it is
    // visible, and at 2.1 s both the title and the hold are gone.
    RunSeconds(0.2f);
    EXPECT_TRUE(GameConfig::IsPause);
    EXPECT_FALSE(GameUI::ins->gameStartTitle->activeSelf());
    RunSeconds(0.4f);
    EXPECT_TRUE(GameUI::ins->gameStartTitle->activeSelf());
    Press(UIManager::GameUI, "pauseBtn");
    EXPECT_FALSE(Shown(UIManager::PauseUI)) << "pause does nothing while the title holds the battle";
    RunSeconds(1.5f);
    EXPECT_FALSE(GameConfig::IsPause);
    EXPECT_FALSE(GameUI::ins->gameStartTitle->activeSelf());

    Press(UIManager::GameUI, "pauseBtn");
    EXPECT_TRUE(Shown(UIManager::PauseUI));
    EXPECT_TRUE(GameConfig::IsPause);
    RunSeconds(0.3f);
    Press(UIManager::PauseUI, "continueBtn");
    EXPECT_FALSE(GameConfig::IsPause);
}

TEST_F(Hud, EndingTheRunFromPauseKeepsThePauseAndOpensTheResult) {
    StartRun();
    Press(UIManager::GameUI, "pauseBtn");
    RunSeconds(0.3f);
    Press(UIManager::PauseUI, "backBtn");
    Press(UIManager::PauseUI, "confirmYesBtn");
    RunSeconds(0.3f);
    // Leaving through the pause screen must not resume the battle on the way: closing PauseUI
    // normally clears IsPause, but here the result screen takes over the hold.
    EXPECT_TRUE(GameConfig::IsPause);
    EXPECT_TRUE(Shown(UIManager::ResultUI));
    EXPECT_FALSE(Shown(UIManager::GameUI));
    EXPECT_FALSE(Shown(UIManager::PauseUI));
}

TEST_F(Hud, ChestPanelsPauseUntilTheRewardIsClosed) {
    StartRun();
    // The last argument is 1 and the label reads "LV 2", so the level is passed counting from
    // zero. The gold variant below writes its amount, 57, to the same label unchanged.
    GameUI::ins->showGetBox("weapon/weapon/4", "辣椒", "伤害 +5", 1);
    EXPECT_TRUE(GameConfig::IsPause);
    EXPECT_TRUE(GameUI::ins->boxUI->activeSelf());
    SceneObject* di = GameUI::ins->getUI->FindDeep("di");
    EXPECT_EQ(di->FindDeep("grade")->GetComponent<Label>()->text, "LV 2");
    Press(UIManager::GameUI, "openBtn");
    EXPECT_FALSE(GameUI::ins->boxUI->activeSelf());
    EXPECT_TRUE(GameUI::ins->getUI->activeSelf());
    // The hold spans both panels: opening the box swaps boxUI for getUI, and only closing the
    // reward releases the battle.
    EXPECT_TRUE(GameConfig::IsPause);
    Press(UIManager::GameUI, "closeBtn");
    EXPECT_FALSE(GameConfig::IsPause);

    GameUI::ins->showGetBox_gold("weapon/2", "钱袋", "里面有一些金币！", 57);
    EXPECT_EQ(di->FindDeep("grade")->GetComponent<Label>()->text, "57");
}

TEST_F(Hud, GuideOkResumesAndDropsTheGems) {
    StartRun();
    int drops = 0;
    // The handler captures a local by reference, so it has to be removed before the test returns.
    // A failed check inside Press ends only Press, so the removal below still runs.
    DropsController::OnDropFiveBlueGemHandle.Add(this, "count", [&] { ++drops; });
    // StartRun leaves the battle running, so the pause is set by hand to give okBtn something to
    // release.
    GameConfig::IsPause = true;
    UIManager::ShowUI(UIManager::GuideLevelUpUI, UIManager::UI, {});
    RunSeconds(0.3f);
    Press(UIManager::GuideLevelUpUI, "okBtn");
    DropsController::OnDropFiveBlueGemHandle.Remove(this, "count");
    EXPECT_FALSE(GameConfig::IsPause);
    EXPECT_GE(drops, 1);
}

TEST_F(Hud, GemGuideWaitsForAnOpenLevelUpToClose) {
    StartRun();
    // The fixture marks this guide as already seen, so it has to be made due again first.
    DataManager::localData.isGuidedLevelUp = false;
    // A full bar turns into a level-up when the bar is refreshed, which puts LevelUpUI on screen
    // before the gem guide is asked for.
    T().Exp = T().MaxExp;
    GameUI::ins->RefreshExpBar();
    ASSERT_TRUE(Shown(UIManager::LevelUpUI));
    GamePanel::ins->dropsController->CheckGemGuide();
    RunSeconds(1.5f);
    EXPECT_FALSE(Shown(UIManager::GuideLevelUpUI)) << "queued behind the level-up";
    RunSeconds(0.3f);
    Press(UIManager::LevelUpUI, "option0");
    // Choosing an option closes the level-up and lets the queued guide through. The battle is held
    // again by then, and okBtn is what finally frees it.
    RunSeconds(0.5f);
    EXPECT_TRUE(Shown(UIManager::GuideLevelUpUI));
    EXPECT_TRUE(GameConfig::IsPause);
    Press(UIManager::GuideLevelUpUI, "okBtn");
    EXPECT_FALSE(GameConfig::IsPause);
}

TEST_F(Hud, TimeBossBarAndVideoCounters) {
    InstallAds();
    StartRun();
    // 125.5 s is 2 minutes and 5.5 seconds; the fraction is dropped, giving "02:05". Only the
    // first five characters of the label are compared.
    GamePanel::ins->gameInfo.Gametime = 125.5f;
    RunFrames(1);
    EXPECT_EQ(GameUI::ins->time_text->text.substr(0, 5), "02:05");
    EXPECT_EQ(GameUI::FormatRunTime(125.5f), "02:05");

    GameUI::ins->InitBossHpbar();
    // Health below zero is clamped for both the bar and the text, so an overkill reads "0/100" and
    // not "-5/100".
    GameUI::ins->SetBossHp(-5, 100);
    EXPECT_EQ(GameUI::ins->bossHpBar->fillAmount, 0);
    EXPECT_EQ(GameUI::ins->BossHP->FindDeep("hp")->GetComponent<Label>()->text, "0/100");
    RunSeconds(1);
    // The red bar drops at once, while the white one loses about 0.18 of its width in a second and
    // so stands near 0.82.
    EXPECT_NEAR(GameUI::ins->bossHpBar_white->fillAmount, 1 - 0.18f, 0.01f) << "the white trail follows slowly";

    // One use is left, so this press reaches the limit and the button has to disappear. The
    // installed video handler answers inside the click, which is why no frames need to pass before
    // the checks.
    T().videoTreatTime = Dx_Config::VIDEO_TREAT_TIME - 1;
    Press(UIManager::GameUI, "treatBtn");
    EXPECT_EQ(T().videoTreatTime, Dx_Config::VIDEO_TREAT_TIME);
    EXPECT_FALSE(GameUI::ins->treatBtn->gameObject()->activeSelf());

    const int level = T().Level;
    Press(UIManager::GameUI, "upBtn");
    EXPECT_EQ(T().Level, level + 1) << "a video level-up";
    EXPECT_EQ(T().videoUpTime, 1);
    EXPECT_TRUE(Shown(UIManager::LevelUpUI));
}

class HudAds : public Hud, public ::testing::WithParamInterface<int> {};

TEST_P(HudAds, VideoPowerButtonsShowOnlyWhenAdsAreOn) {
    const int ggtype = GetParam();
    // The ad type has to be in place before the HUD is built by StartRun. Type 0 must hide both
    // buttons and type 2 must show them.
    InstallAds(ggtype);
    StartRun();
    RunFrames(2);
    for (Button* b : {GameUI::ins->upBtn, GameUI::ins->treatBtn})
        EXPECT_EQ(b->gameObject()->activeSelf(), ggtype != 0) << b->gameObject()->name;
}
INSTANTIATE_TEST_SUITE_P(GGType, HudAds, ::testing::Values(0, 2));

TEST_F(Hud, KeyUIsALevelUpShortcut) {
    StartRun();
    // The key is set and Update called directly, then the key is cleared so that no later frame
    // counts the same press again.
    GameInput::keysPressed[int(Key::U)] = true;
    GameUI::ins->Update();
    GameInput::keysPressed[int(Key::U)] = false;
    EXPECT_EQ(T().Level, 2);
    EXPECT_TRUE(GameConfig::IsPause);
}

// One table row: `set` changes a fresh PlayerInfo and `text` is what the attribute `row` must then
// show. It is a plain function pointer, so the lambdas in the table cannot capture anything.
struct AttributeCase {
    int row;
    void (*set)(PlayerInfo&);
    const char* text;
};

TEST(PauseAttributes, FormatsEachRowAsItsTableSays) {
    // Rates around 1 show their distance from 1, and no change shows as a bare "0". In row 0, 12.5
    // becomes 12 and 13.5 becomes 14, as when halves go to the even number. Row 6 keeps one
    // decimal, hence "-5.0%". Row 10 counts from 1.5 by difference, not ratio: 3 gives (3 - 1.5) x
    // 100, "+150%".
    const AttributeCase cases[] = {
        {0, [](PlayerInfo& p) { p.PowerRate = 1.125f; }, "+12%"},
        {0, [](PlayerInfo& p) { p.PowerRate = 1.135f; }, "+14%"},
        {0, [](PlayerInfo& p) { p.PowerRate = 1; }, "0"},
        {1, [](PlayerInfo& p) { p.Resilience = 0.2f; }, "0.2"},
        {1, [](PlayerInfo& p) { p.Resilience = 0; }, "0"},
        {2, [](PlayerInfo& p) { p.MaxHP = 120; }, "120"},
        {3, [](PlayerInfo& p) { p.Armor = 3; }, "+3"},
        {4, [](PlayerInfo& p) { p.BallisticRangeRate = 0.1f; }, "+10%"},
        {5, [](PlayerInfo& p) { p.BulletSpeedRate = 1.2f; }, "+20%"},
        {6, [](PlayerInfo& p) { p.CoolDownRate = 0.975f; }, "-2.5%"},
        {6, [](PlayerInfo& p) { p.CoolDownRate = 0.95f; }, "-5.0%"},
        {6, [](PlayerInfo& p) { p.CoolDownRate = 1; }, "0"},
        {7, [](PlayerInfo& p) { p.BulletLifeRate = 1.3f; }, "+30%"},
        {8, [](PlayerInfo& p) { p.ExtraBulletCount = 1; }, "+1"},
        {8, [](PlayerInfo& p) { p.ExtraBulletCount = 0; }, "0"},
        {9, [](PlayerInfo& p) { p.MoveSpeedRate = 1.05f; }, "+5%"},
        {10, [](PlayerInfo& p) { p.PickRange = 1.5f; }, "0"},
        {10, [](PlayerInfo& p) { p.PickRange = 3; }, "+150%"},
        {11, [](PlayerInfo& p) { p.Lucky = 0.3f; }, "+30%"},
        {12, [](PlayerInfo& p) { p.ExpRate = 1.15f; }, "+15%"},
        {13, [](PlayerInfo& p) { p.GoldRate = 1.5f; }, "+50%"},
    };
    for (const auto& c : cases) {
        PlayerInfo p;
        c.set(p);
        SCOPED_TRACE("row " + std::to_string(c.row) + " expecting " + c.text);
        EXPECT_EQ(PauseUI::FormatAttribute(c.row, p), c.text);
    }
}
}  // namespace

namespace {
using Hud = BattleScreensFixture;

// At 540 x 960 (half the design size) the band over the field is at most 12 % of the height,
// the row folds away by a tap, and what a finger presses is finger-sized.
TEST_F(Hud, TheTopBandIsSlimFoldsByATapAndItsButtonsAreFingerSized) {
    StartRun();
    // Rectangles are in design units, where the screen is 1920 high, so the band may reach down to
    // 230.4.
    constexpr float kLimit = 0.12f * 1920;
    SceneObject* ui = Screen(UIManager::GameUI);
    for (const char* name : {"ExpBarBg", "lv_badge", "counterBacking", "time_text", "kill_text", "gold_text", "slotRow", "pauseBtn"}) {
        SCOPED_TRACE(name);
        SceneObject* n = ui->FindDeep(name);
        ASSERT_NE(n, nullptr);
        const RectF r = UISystem::ScreenRect(n);
        EXPECT_LE(r.y + r.h, kLimit);
    }
    for (const char* name : {"pauseBtn", "slotToggleBtn"}) {
        const RectF r = UISystem::ScreenRect(ui->FindDeep(name));
        // The shorter side counts, so a wide but flat button fails. 126 design units are 63 pixels
        // at half size.
        EXPECT_GE(std::min(r.w, r.h), 126) << name;
    }
    SceneObject* slot = GameUI::ins->weaponparent->GetChild(0);
    EXPECT_TRUE(slot->FindDeep("icon")->activeSelf());
    EXPECT_FALSE(slot->FindDeep("name")->activeSelf()) << "no captions";
    EXPECT_EQ(BattleKit::LabelAt(slot, "grade")->text, "1");

    // Taken while the row is open, so that the folded edge can be compared with it; the exact
    // height does not matter.
    const float open = GameUI::ins->CoveredBottom();
    Press(UIManager::GameUI, "slotToggleBtn");
    EXPECT_FALSE(ui->FindDeep("slotRow")->activeSelf());
    EXPECT_TRUE(ui->FindDeep("slotTab")->activeSelf());
    EXPECT_LT(GameUI::ins->CoveredBottom(), open) << "edge markers follow the band's new edge";
    Press(UIManager::GameUI, "slotToggleBtn");
    EXPECT_TRUE(ui->FindDeep("slotRow")->activeSelf());
}

// The low-health tint covers the whole screen: health bouncing on the threshold every frame
// may not make it blink more than three times a second, and reduced flashing shows none.
TEST_F(Hud, TheLowHealthTintBlinksAtMostThreeTimesASecondAndNotWithReducedFlashing) {
    StartRun();
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced" : "default");
        DataManager::localData.comfort.reduceFlashing = reduce;
        int starts = 0;
        // Starting from the present state keeps a tint that is already on from being counted as a
        // new start.
        bool was = GameUI::ins->screenDamage->activeSelf();
        PlayerInfo& hp = Player::ins->playerInfo;
        for (int f = 0; f < 60; ++f) {
            // Health falls to 20 % on every even frame, 30 times in this loop. A tint that merely
            // followed health could start that often, so passing the limit of 3 needs a hold
            // between blinks.
            hp.HP = f % 2 == 0 ? 0.2f * hp.MaxHP : hp.MaxHP;
            RunFrames(1);
            const bool on = GameUI::ins->screenDamage->activeSelf();
            starts += on && !was;
            was = on;
        }
        EXPECT_LE(starts, 3);
        // The upper limit alone would also pass if the tint never appeared, so the default setting
        // must show it at least once.
        if (reduce) EXPECT_EQ(starts, 0);
        else EXPECT_GT(starts, 0);
    }
}

// Losing the window pauses a running battle through the pause button and leaves a stopped one alone.
TEST_F(Hud, LosingTheWindowOpensThePauseScreenOnlyInARunningBattle) {
    StartRun();
    GameUI::ins->OnBackground();
    EXPECT_TRUE(Shown(UIManager::PauseUI));
    EXPECT_TRUE(GameConfig::IsPause);
    RunSeconds(0.3f);
    Press(UIManager::PauseUI, "continueBtn");
    RunSeconds(0.5f);
    // The pause screen has to be gone before the second half, or the last check could not tell an
    // old screen from a newly opened one.
    ASSERT_FALSE(Shown(UIManager::PauseUI));
    GameUI::ins->ShowLevelUpUI();
    GameUI::ins->OnBackground();
    EXPECT_FALSE(Shown(UIManager::PauseUI)) << "the level-up screen already holds the battle";
}
}  // namespace
