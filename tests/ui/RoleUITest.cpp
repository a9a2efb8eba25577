/*
 * Drives the role screen and the menus around it: taps change the saved data behind D(), and the
 * tests then read back labels, sprites and the player built for the next run. They cover the
 * attribute texts, buying and selecting a role, talents bought between visits, and the role given
 * for a video. Values that a screen shows on opening are set in the saved data before Open.
 */
#include "MenuFixture.h"
#include "core/DataManager.h"
#include "ui/LockRoleUI.h"
#include "ui/RoleUI.h"
#include "ui/VideoGetPeasUI.h"

namespace {
using Roles = MenuFixture;

TEST(RoleRows, AttributeTexts) {
    struct Case {
        int row;
        float bonus, step;
        int level;
        const char* text;
    };
    // Role bonus and talent levels add up: row 0 with 0.1 and two levels of 0.05 gives 0.2, shown
    // as +20%. Row 2 starts from 100 and the talents scale only that, so 100 * (1 + 3 * 0.1) + 20
    // is 150, not 156. Row 6 flips the sign. In rows 0 and 9 a sum of zero, such as -0.05 + 0.05,
    // reads 一.
    const Case cases[] = {
        {0, 0, 0.05f, 0, "一"},       {0, 0.1f, 0.05f, 0, "+10%"},  {0, 0.15f, 0.05f, 0, "+15%"},
        {0, 0.1f, 0.05f, 2, "+20%"},  {1, 0.2f, 0.1f, 0, "0.2"},    {2, 0, 0.1f, 0, "100"},
        {2, 20, 0.1f, 3, "150"},      {3, 1, 1, 0, "+1"},           {6, 0.05f, 0.025f, 0, "-5%"},
        {8, 0, 1, 1, "+1"},           {9, -0.05f, 0.05f, 0, "-5%"}, {9, -0.05f, 0.05f, 1, "一"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " bonus " + std::to_string(c.bonus));
        EXPECT_EQ(RoleUI::FormatRow(c.row, c.bonus, c.step, c.level), c.text);
    }
}

TEST_F(Roles, AFreshInstallShowsTheRevealedRolesWithTheirPrices) {
    Open(UIManager::RoleUI);
    RoleUI* ui = RoleUI::ins;
    // The loop below uses the button index as the role id, so a count mismatch stops the test
    // here.
    ASSERT_EQ(ui->Buttons().size(), Dx_Config::IDToRoleDic.size());
    for (int k = 0; k < int(ui->Buttons().size()); ++k) {
        SCOPED_TRACE("role " + std::to_string(k));
        SceneObject* b = ui->Buttons()[size_t(k)];
        const bool revealed = k == 0 || k == 1 || k == 2 || k == 4;
        EXPECT_EQ(b->name, "role_" + std::to_string(k));
        EXPECT_EQ(b->activeSelf(), revealed);
        if (!revealed) continue;
        // Role 0 has the plain picture from the start; the other revealed roles use the 0-
        // variant, which buying replaces.
        EXPECT_EQ(b->FindDeep("icon")->GetComponent<Image>()->sprite, (k == 0 ? "role/" : "role/0-") + std::to_string(k));
        EXPECT_EQ(b->FindDeep("gold")->activeSelf(), k != 0);
        if (k) {
            EXPECT_EQ(b->FindDeep("gold_text")->GetComponent<Label>()->text, std::to_string(Dx_Config::IDToRoleDic[k].m_gold));
        }
    }
    EXPECT_TRUE(NodeShown(UIManager::RoleUI, "startBtn"));
    EXPECT_EQ(ui->property->GetChild(0)->FindDeep("num")->GetComponent<Label>()->text, "+10%") << "role 0's damage bonus";
}

TEST_F(Roles, BuyingNeedsThePriceTakesItOnceAndMakesTheRoleCurrent) {
    const int price = Dx_Config::IDToRoleDic[1].m_gold;
    // One gold short, to pin the boundary: price - 1 is refused, and exactly price is enough and
    // leaves 0.
    D().gold = price - 1;
    Open(UIManager::RoleUI);
    Tap(UIManager::RoleUI, "role_1");
    EXPECT_TRUE(NodeShown(UIManager::RoleUI, "buyBtn"));
    EXPECT_FALSE(NodeShown(UIManager::RoleUI, "startBtn"));
    EXPECT_EQ(D().roleid, 0) << "selecting a role not owned leaves the current one";

    Tap(UIManager::RoleUI, "buyBtn");
    EXPECT_TRUE(Shown(UIManager::GetGoldUI));
    EXPECT_EQ(D().gold, price - 1);
    EXPECT_FALSE(*D().unlockedRoleDic.Find(1));
    Close(UIManager::GetGoldUI);

    D().gold = price;
    Tap(UIManager::RoleUI, "buyBtn");
    EXPECT_EQ(D().gold, 0);
    EXPECT_TRUE(*D().unlockedRoleDic.Find(1));
    EXPECT_EQ(D().roleid, 1);
    EXPECT_FALSE(NodeShown(UIManager::RoleUI, "buyBtn"));
    EXPECT_TRUE(NodeShown(UIManager::RoleUI, "startBtn"));
    EXPECT_EQ(Screen(UIManager::RoleUI)->FindDeep("role_1")->FindDeep("icon")->GetComponent<Image>()->sprite, "role/1");

    // The role screen's start runs with the role just bought: the cactus and its bonuses.
    Press(UIManager::RoleUI, "startBtn");
    Press(UIManager::RoleUI, "startBtn");
    RunSeconds(0.3f);
    EXPECT_EQ(Played(AudioManager::click_start), 1) << "a second press while closing starts nothing";
    ASSERT_TRUE(Shown(UIManager::GameUI));
    RunSeconds(2.1f);
    EXPECT_FALSE(GameConfig::IsPause) << "the battle runs once its title has gone";
    ASSERT_NE(Player::ins, nullptr);
    // These bonuses and the Knife belong to role 1; FireBall at level 0 shows that no second
    // starting weapon came along.
    EXPECT_FLOAT_EQ(Player::ins->playerInfo.Armor, 1);
    EXPECT_FLOAT_EQ(Player::ins->playerInfo.CoolDownRate, 0.95f);
    EXPECT_EQ(Weapon(WeaponType::Knife)->weaponInfo.Level, 1);
    EXPECT_EQ(Weapon(WeaponType::FireBall)->weaponInfo.Level, 0);
}

TEST_F(Roles, PickingAnOwnedRoleSetsUpTheStartScreensNextRun) {
    D().unlockedRoleDic[2] = true;
    D().talentLevel[0] = 2;
    Open(UIManager::StartUI);
    Tap(UIManager::StartUI, "roleBtn");
    ASSERT_TRUE(Shown(UIManager::RoleUI));
    Tap(UIManager::RoleUI, "role_2");
    EXPECT_EQ(D().roleid, 2);
    Tap(UIManager::RoleUI, "backBtn");
    ASSERT_TRUE(Shown(UIManager::StartUI));
    EXPECT_EQ(StartUI::ins->roleNameTxt->text, Dx_Config::IDToRoleDic[2].m_name);

    Tap(UIManager::StartUI, "startBtn");
    ASSERT_TRUE(Shown(UIManager::GameUI));
    const PlayerInfo& p = Player::ins->playerInfo;
    EXPECT_FLOAT_EQ(p.MaxHP, 120);
    EXPECT_FLOAT_EQ(p.Resilience, 0.2f);
    // 1 + 2 * 0.05: role 2 adds no damage of its own, and role 0's +10% must not carry over.
    EXPECT_FLOAT_EQ(p.PowerRate, 1.1f) << "two damage talent levels";
    EXPECT_EQ(Weapon(WeaponType::HolyWater)->weaponInfo.Level, 1);
    EXPECT_EQ(Weapon(WeaponType::FireBall)->weaponInfo.Level, 0);
}

TEST_F(Roles, ALaterVisitShowsTalentsBoughtSinceTheLastOne) {
    Open(UIManager::RoleUI);
    // Looks the label up through RoleUI::ins on each call, so it reads the current screen even
    // after a reopen.
    auto damage = [] { return RoleUI::ins->property->GetChild(0)->FindDeep("num")->GetComponent<Label>()->text; };
    EXPECT_EQ(damage(), "+10%");
    Close(UIManager::RoleUI);
    D().talentLevel[0] = 2;
    Open(UIManager::RoleUI);
    // 10% from role 0 plus two talent levels of 5%.
    EXPECT_EQ(damage(), "+20%");
}

TEST_F(Roles, ThePeasRoleForAVideoShowsItsNoticeAndSwapsTheStartScreensVideoButton) {
    Open(UIManager::StartUI);
    EXPECT_TRUE(NodeShown(UIManager::StartUI, "peasRoleBtn"));
    EXPECT_FALSE(NodeShown(UIManager::StartUI, "goldBtn"));
    Tap(UIManager::StartUI, "peasRoleBtn");
    ASSERT_TRUE(Shown(UIManager::VideoGetPeasUI));
    EXPECT_TRUE(Shown(UIManager::StartUI)) << "the offer sits on top";

    Tap(UIManager::VideoGetPeasUI, "videoBtn");
    // ContainsKey rather than Find, because role 3 has no entry before the unlock and there would
    // be nothing to dereference.
    EXPECT_FALSE(D().unlockedRoleDic.ContainsKey(3)) << "nothing before the video ends";
    CompleteVideo();
    EXPECT_FALSE(Shown(UIManager::VideoGetPeasUI));
    ASSERT_TRUE(Shown(UIManager::LockRoleUI));
    EXPECT_TRUE(*D().unlockedRoleDic.Find(3));
    EXPECT_EQ(Screen(UIManager::LockRoleUI)->GetComponent<LockRoleUI>()->icon->sprite, "role_role/3");
    EXPECT_EQ(Played(AudioManager::unlockRole), 1);
    // The start screen stayed open below the offer, so it has to swap its buttons without being
    // reopened.
    EXPECT_FALSE(NodeShown(UIManager::StartUI, "peasRoleBtn"));
    EXPECT_TRUE(NodeShown(UIManager::StartUI, "goldBtn"));

    Tap(UIManager::LockRoleUI, "selectBtn");
    EXPECT_EQ(D().roleid, 3);
    EXPECT_EQ(StartUI::ins->roleNameTxt->text, Dx_Config::IDToRoleDic[3].m_name);
}
}  // namespace
