/*
 * Presses the controls of the settings screen and checks three places that must agree afterwards:
 * the saved record behind D(), the sound and music log, and the screen's own toggles and panels.
 * Each test opens the screen, changes something, then closes and reopens it to tell what is saved
 * from what belongs to one visit. Toggles and comfort choices must survive a reopening, while the
 * count of hidden buttons and the open comfort panel must not. The ui pointer taken on the first
 * visit is used again on the second, so the tests also rely on the screen object being kept.
 */
#include "MenuFixture.h"
#include "platform/Rng.h"
#include "platform/Time.h"
#include "ui/BattleKit.h"
#include "ui/SettingUI.h"

namespace {
using Settings = MenuFixture;

TEST_F(Settings, EffectsClickUnderTheOldSettingAndMusicRestartsFromTheTop) {
    Open(UIManager::StartUI);
    EXPECT_EQ(audio->CurrentMusic(), AudioManager::main_bg);
    Tap(UIManager::StartUI, "settingBtn");
    SettingUI* ui = SettingUI::ins;

    // Counted here because opening the screen may already have clicked; the checks below compare
    // differences, not totals.
    const long clicks = Played(AudioManager::btn_click);
    Flip(UIManager::SettingUI, "soundToggle");
    EXPECT_FALSE(D().isEffectOn);
    // The click obeys the setting in force before the flip. Switching off still sounds and gives
    // clicks + 1, and switching back on adds nothing, so the total stays at clicks + 1.
    EXPECT_EQ(Played(AudioManager::btn_click), clicks + 1) << "switching effects off still clicks";
    EXPECT_TRUE(ui->soundToggle->gameObject()->GetChild(0)->activeSelf()) << "the off mark";
    Flip(UIManager::SettingUI, "soundToggle");
    EXPECT_TRUE(D().isEffectOn);
    EXPECT_EQ(Played(AudioManager::btn_click), clicks + 1) << "switching them on is silent";
    EXPECT_FALSE(ui->soundToggle->gameObject()->GetChild(0)->activeSelf());

    Flip(UIManager::SettingUI, "bgmToggle");
    EXPECT_FALSE(D().isBgmOn);
    EXPECT_EQ(audio->CurrentMusic(), "");
    // Taken while the music is off, so the extra start seen after the next flip can only come from
    // switching it back on.
    const long starts = Played("music:" + AudioManager::main_bg);
    Flip(UIManager::SettingUI, "bgmToggle");
    EXPECT_EQ(audio->CurrentMusic(), AudioManager::main_bg);
    EXPECT_EQ(Played("music:" + AudioManager::main_bg), starts + 1);

    Flip(UIManager::SettingUI, "floatTextToggle");
    EXPECT_FALSE(D().isFloatTextOn);

    // The screen shows the saved values when it comes back.
    Tap(UIManager::SettingUI, "backBtn");
    Tap(UIManager::StartUI, "settingBtn");
    EXPECT_FALSE(ui->floatTextToggle->isOn());
    EXPECT_TRUE(ui->floatTextToggle->gameObject()->GetChild(0)->activeSelf());
    EXPECT_TRUE(ui->bgmToggle->isOn());
}

TEST_F(Settings, TheAboutPanelNeedsAllFourHiddenButtonsInOneVisit) {
    Open(UIManager::SettingUI);
    SettingUI* ui = SettingUI::ins;
    for (int i = 1; i <= 3; ++i) Press(UIManager::SettingUI, "kvrtBtn_" + std::to_string(i));
    // Three of the four presses are in, one short of what opens the panel.
    EXPECT_EQ(ui->state, 3);
    EXPECT_FALSE(ui->kvrt->activeSelf());
    EXPECT_FALSE(ui->kvrtBtn[0]->gameObject()->activeSelf()) << "a pressed button hides itself";

    Close(UIManager::SettingUI);
    Open(UIManager::SettingUI);
    EXPECT_EQ(ui->state, 0);
    for (Button* b : ui->kvrtBtn) EXPECT_TRUE(b->gameObject()->activeSelf());
    // If the count survived closing, 3 + 1 would open the panel at this press. Beginning with
    // button 4 also shows that the order of the presses does not matter.
    Press(UIManager::SettingUI, "kvrtBtn_4");
    EXPECT_FALSE(ui->kvrt->activeSelf()) << "three presses of the last visit do not count";
    for (int i = 1; i <= 3; ++i) Press(UIManager::SettingUI, "kvrtBtn_" + std::to_string(i));
    EXPECT_TRUE(ui->kvrt->activeSelf());
    const std::string about = Screen(UIManager::SettingUI)->FindDeep("kvrtText")->GetComponent<Label>()->text;
    // The expected seed is read from the generator at run time, so no fixed number has to be kept
    // in step here.
    EXPECT_NE(about.find(std::to_string(Rng::Global().GetSeed())), std::string::npos) << about;

    // The licences page is in reach of every player and names what the desktop build links.
    Tap(UIManager::SettingUI, "licencesBtn");
    EXPECT_TRUE(ui->licencesPanel->activeSelf());
    const std::string licences = Screen(UIManager::SettingUI)->FindDeep("licencesText")->GetComponent<Label>()->text;
    for (const char* part : {"Box2D", "SQLite", "Fontconfig", "Comfortaa"})
        EXPECT_NE(licences.find(part), std::string::npos) << part << " in " << licences;
    Tap(UIManager::SettingUI, "licencesCloseBtn");
    EXPECT_FALSE(ui->licencesPanel->activeSelf());
}
}  // namespace

namespace {
using Comfort = MenuFixture;

// The comfort panel writes the saved record and puts text size and battery mode into effect.
TEST_F(Comfort, ThePanelChangesTheSavedChoicesAndAppliesThem) {
    Open(UIManager::SettingUI);
    Tap(UIManager::SettingUI, "comfortBtn");
    SettingUI* ui = SettingUI::ins;
    EXPECT_TRUE(ui->comfortPanel->activeSelf());
    Flip(UIManager::SettingUI, "reduceFlashToggle");
    Flip(UIManager::SettingUI, "colourAidToggle");
    Flip(UIManager::SettingUI, "batteryToggle");
    // A reference into the saved record, so the later checks see each press without fetching it
    // again.
    const ComfortSettings& c = D().comfort;
    EXPECT_TRUE(c.reduceFlashing && c.colourAid && c.batteryMode);
    EXPECT_TRUE(Time::batteryMode);

    auto value = [&](const char* button) { return BattleKit::LabelAt(ui->gameObject()->FindDeep(button), "value")->text; };
    // These are the values after each press: the cycle runs 100, 125, 150 and back to 100. The
    // scale is the percentage over 100, so 125 gives 1.25.
    const std::pair<int, const char*> sizes[] = {{125, "125%"}, {150, "150%"}, {100, "100%"}};
    for (auto [size, shown] : sizes) {
        Press(UIManager::SettingUI, "textSizeBtn");
        EXPECT_EQ(c.textSize, size);
        EXPECT_EQ(value("textSizeBtn"), shown);
        EXPECT_FLOAT_EQ(Label::textScale, float(size) / 100);
    }
    // Effects step down from 100 to 50 to 0, and the next press wraps to 100.
    for (int effects : {50, 0, 100}) {
        Press(UIManager::SettingUI, "effectsBtn");
        EXPECT_EQ(c.effects, effects);
    }
    // The loop above ended at 100, so one more press leaves 125. A value other than the default is
    // needed to show that the reopened panel reads the record.
    Press(UIManager::SettingUI, "textSizeBtn");
    Tap(UIManager::SettingUI, "comfortCloseBtn");
    Close(UIManager::SettingUI);
    Open(UIManager::SettingUI);
    EXPECT_FALSE(ui->comfortPanel->activeSelf());
    EXPECT_TRUE(ui->reduceFlashToggle->isOn()) << "the panel shows the saved choices again";
    EXPECT_EQ(value("textSizeBtn"), "125%");

    // Text scale and battery mode live in statics outside the record. Clearing the record does not
    // reach them by itself; ApplyComfort carries the defaults over, taking the scale from 1.25
    // back to 1.
    D().comfort = {};
    SettingUI::ApplyComfort();
    EXPECT_FLOAT_EQ(Label::textScale, 1);
    EXPECT_FALSE(Time::batteryMode);
}
}  // namespace
