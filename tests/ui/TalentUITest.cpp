/*
 * Checks buying, resetting and drawing talents by setting levels and gold in the saved record,
 * selecting a talent by its button and pressing the purchase buttons. A purchase can be paid with
 * gold or by a video, and both raise the level, but only gold adds to the refundable total.
 * Prices, pips and red dots are read back from the widgets, so the tests also show that the screen
 * redraws after each change. Handlers are called directly where a full talent has hidden the
 * button.
 */
#include "MenuFixture.h"
#include "ui/TalentUI.h"

namespace {
using Talents = MenuFixture;

TalentUI* OpenTalents() {
    MenuFixture::Open(UIManager::TalentUI);
    return TalentUI::ins;
}

// A missing child gives "?", which cannot equal a grade such as "LV 1", so the caller's comparison
// fails with a readable value.
std::string LabelText(SceneObject* root, const std::string& child) {
    SceneObject* n = root->FindDeep(child);
    return n ? n->GetComponent<Label>()->text : "?";
}

TEST_F(Talents, TheUpgradeButtonAtEachBoundary) {
    // The price is the text after the press, so it belongs to the next level. Talent 0 at level 0
    // with 400 gold pays all of it and then shows 880.
    struct Case {
        int talent, level, gold;
        int levelAfter, goldAfter;
        bool offer;
        const char* price;
    };
    const Case cases[] = {
        {8, 0, 9999, 0, 9999, true, "10000"},        // one short: the gold offer, nothing bought
        {8, 0, 10000, 1, 0, false, "已满级"},         // exactly the price of the only level
        {0, 0, 400, 1, 0, false, "880"},
        {0, 4, 2800, 5, 0, false, "已满级"},
        {0, 5, 99999, 5, 99999, false, "已满级"},     // at the maximum the button does nothing
        {14, 0, 500, 1, 0, false, "1100"},           // the level-up action talents, after the others
        {16, 1, 899, 1, 899, true, "900"},
    };
    TalentUI* ui = OpenTalents();
    // Stops the test here if the counts differ, because the rows below use the talent number as an
    // index into the buttons.
    ASSERT_EQ(ui->Buttons().size(), GameConfig::TalentConfig.size());
    for (const Case& c : cases) {
        SCOPED_TRACE("talent " + std::to_string(c.talent) + " level " + std::to_string(c.level) + " gold " +
                     std::to_string(c.gold));
        // One screen serves all the rows, so the levels, gold and running cost are set again each
        // time. This comes before the tap, which selects the talent and shows it from the new
        // record.
        D().talentLevel.assign(GameConfig::TalentConfig.size(), 0);
        D().talentLevel[size_t(c.talent)] = c.level;
        D().gold = c.gold;
        D().totalTalentCost = 0;
        Tap(UIManager::TalentUI, "talent_" + std::to_string(c.talent));
        // A full talent hides its purchase buttons; the handler still refuses a stray press.
        if (NodeShown(UIManager::TalentUI, "max_grade")) Tap(UIManager::TalentUI, "upgradeBtn");
        else ui->UpgradeBtnOnClick();
        EXPECT_EQ(D().talentLevel[size_t(c.talent)], c.levelAfter);
        EXPECT_EQ(D().gold, c.goldAfter);
        // The running cost must match the gold that left: 400 for a purchase from 400 to 0, and 0
        // for a refused one.
        EXPECT_EQ(D().totalTalentCost, c.gold - c.goldAfter);
        EXPECT_EQ(Shown(UIManager::GetGoldUI), c.offer);
        EXPECT_EQ(ui->talentPriceLabel->text, c.price);
        SceneObject* button = ui->Buttons()[size_t(c.talent)];
        const bool full = c.levelAfter == GameConfig::TalentConfig[size_t(c.talent)].m_maxLevel;
        EXPECT_EQ(button->FindDeep("all")->activeSelf(), full);
        EXPECT_EQ(LabelText(button, "grade"), "LV " + std::to_string(c.levelAfter));
        if (full) {
            EXPECT_FALSE(button->FindDeep("redPos")->activeSelf()) << "no red dot at the maximum, whatever the gold";
        }
        EXPECT_EQ(NodeShown(UIManager::TalentUI, "max_grade"), !full);
        EXPECT_EQ(NodeShown(UIManager::TalentUI, "max_gradeimage"), full);
        // An offer left open would make the next row see GetGoldUI as shown; the first row opens
        // it and the second expects none.
        if (c.offer) Close(UIManager::GetGoldUI);
    }
}

TEST_F(Talents, AResetRefundsExactlyTheGoldPaidAndNothingForVideoLevels) {
    // Enough for two levels of talent 0 at 400 and 880, which leaves 20.
    D().gold = 1300;
    OpenTalents();
    Tap(UIManager::TalentUI, "talent_0");
    Tap(UIManager::TalentUI, "upgradeBtn");
    Tap(UIManager::TalentUI, "upgradeBtn");
    EXPECT_EQ(D().talentLevel[0], 2);
    EXPECT_EQ(D().gold, 20);

    Tap(UIManager::TalentUI, "talent_1");
    Tap(UIManager::TalentUI, "goldBtn");
    EXPECT_EQ(D().talentLevel[1], 0) << "nothing until the video ends";
    CompleteVideo();
    EXPECT_EQ(D().talentLevel[1], 1);
    EXPECT_EQ(D().gold, 20);
    // The video level counts in the total of levels, 2 + 1 = 3, but not in the cost, which stays
    // at 400 + 880 = 1280. The reset then gives 20 + 1280 = 1300.
    EXPECT_EQ(D().totalTalentCost, 1280);
    EXPECT_EQ(D().totalTalentLevel, 3);

    Tap(UIManager::TalentUI, "resetBtn");
    EXPECT_EQ(D().gold, 1300);
    EXPECT_EQ(D().totalTalentCost, 0);
    EXPECT_EQ(D().totalTalentLevel, 0);
    for (int level : D().talentLevel) EXPECT_EQ(level, 0);
    EXPECT_EQ(TalentUI::ins->goldLabel->text, "1300");
}

TEST_F(Talents, AFullTalentAnswersTheVideoButtonWithoutAVideo) {
    D().talentLevel[8] = 1;
    TalentUI* ui = OpenTalents();
    Tap(UIManager::TalentUI, "talent_8");
    EXPECT_FALSE(NodeShown(UIManager::TalentUI, "goldBtn")) << "a full talent offers no purchase";
    // Called directly because the button is hidden. The handler has to make its own check for a
    // full talent and ask for no video.
    ui->GoldBtnOnClick();
    EXPECT_EQ(videosAsked, 0);
    EXPECT_EQ(D().talentLevel[8], 1);

    // A video started on a talent with room, finished after the selection moved to a full one.
    Tap(UIManager::TalentUI, "talent_2");
    Tap(UIManager::TalentUI, "goldBtn");
    Tap(UIManager::TalentUI, "talent_8");
    // The selection has moved from talent 2 to talent 8 by the time the video ends. Talent 8 must
    // not pass its maximum, and talent 2 does not receive the level either.
    CompleteVideo();
    EXPECT_EQ(D().talentLevel[8], 1);
    EXPECT_EQ(D().talentLevel[2], 0);
}

TEST_F(Talents, PipsFollowTheMaximumAndTheLevel) {
    D().talentLevel[4] = 1;
    TalentUI* ui = OpenTalents();
    Tap(UIManager::TalentUI, "talent_4");
    // There are five pip nodes whatever the maximum. Talent 4 at level 1 of 2 shows pips 0 and 1,
    // with the level mark on pip 0 alone, and hides the other three.
    ASSERT_EQ(ui->grade->childCount(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE("pip " + std::to_string(i));
        SceneObject* pip = ui->grade->GetChild(i);
        EXPECT_EQ(pip->activeSelf(), i < 2) << "talent 4 has two levels";
        if (i < 2) {
            EXPECT_EQ(pip->GetChild(1)->activeSelf(), i < 1);
        }
    }
    EXPECT_TRUE(D().isOpenedTalent);
}

TEST_F(Talents, TheGoldOfferPaysAndRedrawsTheTalentsRedDots) {
    // One short of the 400 that talent 0 costs, so its red dot starts dark and the reward of 1000
    // must light it.
    D().gold = 399;
    TalentUI* ui = OpenTalents();
    EXPECT_FALSE(ui->Buttons()[0]->FindDeep("redPos")->activeSelf());
    // No talent has been tapped, so this acts on the selection the screen opens with.
    Tap(UIManager::TalentUI, "upgradeBtn");
    ASSERT_TRUE(Shown(UIManager::GetGoldUI));
    Tap(UIManager::GetGoldUI, "getBtn");
    EXPECT_EQ(D().gold, 399) << "a video that never ends pays nothing";
    EXPECT_TRUE(Shown(UIManager::GetGoldUI));
    CompleteVideo();
    EXPECT_EQ(D().gold, 1399);
    EXPECT_FALSE(Shown(UIManager::GetGoldUI));
    EXPECT_EQ(ui->goldLabel->text, "1399");
    EXPECT_TRUE(ui->Buttons()[0]->FindDeep("redPos")->activeSelf());
    EXPECT_EQ(Played(AudioManager::getgold), 1);
}
}  // namespace
