/*
 * Checks which cards a level-up offers, how many reach the screen and what choosing one does to
 * the run. Each test starts a run, bends the shared player record T() or the weapon lists into the
 * state it needs, then reads the result. Pool rules are read straight from BuildPool, before any
 * random draw; the rest go through the real screen, opened by filling the experience bar, and
 * compare LevelUpUI::ins->shown with the card objects in Options(). A screen takes time to close,
 * so tests that open another let simulated time run first.
 */
#include <algorithm>
#include <set>

#include "BattleScreensFixture.h"

namespace {
class LevelUp : public BattleScreensFixture {
protected:
    // Reduces a pool to type names without regard to order. It is a multiset so that a type listed
    // twice would fail the comparison. The option's type decides which pointer is read: weapon for
    // InitiativeWeapon, otherwise passive.
    static std::multiset<std::string> PoolTypes(const std::vector<LevelUpOptionStruct>& pool) {
        std::multiset<std::string> out;
        for (const auto& o : pool)
            out.insert(o.type == LevelUpOptionType::InitiativeWeapon ? EnumName(o.weapon->weaponInfo.WeaponType)
                                                                     : EnumName(o.passive->m_info.Type));
        return out;
    }
    // Kinds in card order, which matters to the callers: an evolution is expected on the last
    // card.
    static std::vector<std::string> ShownKinds() {
        std::vector<std::string> out;
        for (const auto& o : LevelUpUI::ins->shown) out.push_back(o.kind);
        return out;
    }
    /// A level-up screen for the player's current record.
    void LevelUpNow() {
        // Experience equal to MaxExp already counts as a level gained, so the refresh opens the
        // screen.
        T().Exp = T().MaxExp;
        GameUI::ins->RefreshExpBar();
        // A failed ASSERT leaves only this helper; the calling test goes on to its next line.
        ASSERT_TRUE(Shown(UIManager::LevelUpUI));
    }
};

// The first-run role holds the pepper; listed are cactus, pepper, walnut, tomato, watermelon and
// the knapsack, glove, necklace and armour.
TEST_F(LevelUp, PoolRulesByLevelAndSlots) {
    StartRun();
    T().Level = 4;
    EXPECT_EQ(PoolTypes(LevelUpUI::BuildPool(T())),
              (std::multiset<std::string>{"Knife", "Bible", "HolyWater", "Axe"}))
        << "up to level 4: only weapons not yet held";

    // Nine types: the five listed weapons, with the pepper back because it is held but below its
    // maximum, and the four items, which level 4 kept out.
    T().Level = 5;
    EXPECT_EQ(PoolTypes(LevelUpUI::BuildPool(T())),
              (std::multiset<std::string>{"Knife", "FireBall", "Bible", "HolyWater", "Axe", "Knapsack", "Glove",
                                          "Necklace", "Armor"}))
        << "above 4: every weapon and item below its maximum";

    MaxOut(Weapon(WeaponType::FireBall));
    EXPECT_EQ(PoolTypes(LevelUpUI::BuildPool(T())).count("FireBall"), 0u) << "a weapon at its maximum is never offered";
}

TEST_F(LevelUp, SixHeldWeaponsOfferOnlyHeldOnesBelowMaximum) {
    // Set before StartRun so that the run is built with the extra weapon; without it only five
    // could be held and the slots would never fill.
    DataManager::localData.unlockedRoleDic.Set(3, true);  // lists the peas as a sixth weapon
    StartRun();
    // Level 0 means not held, and one upgrade makes the weapon held. The pepper is skipped because
    // it is held from the start.
    for (BaseWeapon* w : *T().WeaponList)
        if (w->weaponInfo.Level == 0) w->Upgrade();
    ASSERT_EQ(T().EnabledInitiativeWeaponList->size(), 6u);
    MaxOut(Weapon(WeaponType::Knife));
    // A level at which free slots would offer only unheld weapons. None is left unheld here, so
    // the five names below prove that the full-slot rule is applied instead: six held, less the
    // walnut at its maximum.
    T().Level = 3;
    EXPECT_EQ(PoolTypes(LevelUpUI::BuildPool(T())),
              (std::multiset<std::string>{"FireBall", "Bible", "HolyWater", "Axe", "Bone"}))
        << "full slots: held and not at maximum, whatever the player's level";
}

// Five weapons held leave a slot free, so the low-level rule still applies and finds nothing
// unheld. The pepper was held first and stands at level 1, so its card names the level it would
// reach, LV.2.
TEST_F(LevelUp, LowLevelWithEveryWeaponHeldOffersTheFirstHeldWeaponAlone) {
    StartRun();
    for (BaseWeapon* w : *T().WeaponList)
        if (w->weaponInfo.Level == 0) w->Upgrade();
    LevelUpNow();
    ASSERT_EQ(Options().size(), 1u);
    EXPECT_EQ(LevelUpUI::ins->shown[0].type, "FireBall");
    EXPECT_EQ(LevelUpUI::ins->shown[0].levelDesc, "LV.2");
}

TEST_F(LevelUp, ExactlyThreeCandidatesAreAllShown) {
    StartRun();
    Weapon(WeaponType::Knife)->Upgrade();  // leaves walnut, tomato and watermelon unheld
    std::multiset<std::string> seen;
    // If each of the three cards were equally likely to come first, six rounds would all start
    // with the same one by chance once in 3^5 = 243.
    for (int round = 0; round < 6; ++round) {
        LevelUpNow();
        ASSERT_EQ(Options().size(), 3u);
        std::multiset<std::string> types;
        for (const auto& o : LevelUpUI::ins->shown) types.insert(o.type);
        EXPECT_EQ(types, (std::multiset<std::string>{"Bible", "HolyWater", "Axe"}));
        seen.insert(LevelUpUI::ins->shown[0].type);
        // Each round gains a level; past level 4 the items and held weapons would join the pool
        // and there would no longer be exactly three candidates.
        T().Level = 2;  // stay at the low-level rules
        // The screen is closed without a choice, so no weapon becomes held and the next round has
        // the same candidates. The pause has to be lifted by hand because no card was pressed to
        // do it.
        GameConfig::IsPause = false;
        UIManager::HideUI(UIManager::LevelUpUI);
        RunSeconds(0.3f);
    }
    EXPECT_GT(std::set<std::string>(seen.begin(), seen.end()).size(), 1u) << "the order is drawn at random";
}

TEST_F(LevelUp, NothingLeftOffersMedicalKitAndPurse) {
    StartRun();
    // Unheld weapons and items are taken to their maximum too, so neither list has anything left
    // to offer.
    for (BaseWeapon* w : *T().WeaponList) MaxOut(w);
    for (BasePassiveWeapon* p : *T().PassiveWeaponList) MaxOut(p);
    DxWeaponManager::weaponFormula_Dic.clear();  // a maxed watermelon and glove would evolve
    T().Level = 7;
    LevelUpNow();
    ASSERT_EQ(ShownKinds(), (std::vector<std::string>{"medkit", "purse"}));
    EXPECT_EQ(LevelUpUI::ins->shown[0].name, "医疗箱");
    EXPECT_EQ(LevelUpUI::ins->shown[1].name, "小钱袋");

    T().Resilience = 0;  // the maxed necklace would regenerate during the frame below
    // The kit heals 30: 50 + 30 = 80 after one frame of battle.
    Player::ins->playerInfo.HP = 50;
    Press(UIManager::LevelUpUI, "option0");
    EXPECT_FALSE(GameConfig::IsPause);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Player::ins->playerInfo.HP, 80);

    RunSeconds(0.3f);
    LevelUpNow();
    const int gold = Player::ins->playerInfo.gold;
    Press(UIManager::LevelUpUI, "option1");
    EXPECT_EQ(Player::ins->playerInfo.gold, gold + 25);
    EXPECT_FALSE(GameConfig::IsPause);
}

TEST_F(LevelUp, ChoosingAWeaponUpgradesItResumesAndMarksItsSlot) {
    StartRun();
    LevelUpNow();
    EXPECT_TRUE(GameConfig::IsPause);
    // Read before the press, to compare with what the run holds afterwards. At this low level the
    // cards are unheld weapons only, so the choice becomes the second held weapon and fills slot
    // 1, counted from 0.
    const std::string type = LevelUpUI::ins->shown[0].type;
    Press(UIManager::LevelUpUI, "option0");
    EXPECT_FALSE(GameConfig::IsPause);
    auto& held = *T().EnabledInitiativeWeaponList;
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(EnumName(held[1]->weaponInfo.WeaponType), type);
    SceneObject* slot = GameUI::ins->weaponparent->GetChild(1);
    EXPECT_TRUE(slot->FindDeep("icon")->activeSelf());
    EXPECT_TRUE(slot->FindDeep("levelup")->activeSelf());
    RunSeconds(0.9f);
    EXPECT_FALSE(slot->FindDeep("levelup")->activeSelf()) << "the marker hides 0.8 s later";
    EXPECT_FALSE(Shown(UIManager::LevelUpUI));
}

TEST_F(LevelUp, EvolutionIsOfferedOnceWithItsBannerAndDelay) {
    StartRun();
    const int partner = DxWeaponManager::weaponFormula_Dic.at(4).m_needPassiceId;  // the pepper's recipe
    MaxOut(Weapon(WeaponType::FireBall));
    bool listed = false;
    for (BasePassiveWeapon* p : *T().PassiveWeaponList)
        if (p->m_config.m_id == partner) {
            // One level is enough: the partner item must be held, not at its maximum.
            p->Upgrade();
            listed = true;
        }
    ASSERT_TRUE(listed) << "a first run lists the pepper's partner item";
    T().Level = 3;
    LevelUpNow();
    std::vector<std::string> kinds = ShownKinds();
    // Four unheld weapons are candidates at this level and three are drawn; the evolution comes on
    // top of them as a fourth card, not in place of one.
    ASSERT_EQ(kinds.size(), 4u);
    EXPECT_EQ(kinds.back(), "evolution");
    EXPECT_EQ(LevelUpUI::ins->shown.back().name, "地狱辣椒");
    EXPECT_EQ(Options().back()->FindDeep("desc")->GetComponent<Label>()->text,
              DxWeaponManager::GetWeaponInfo(WeaponType::Super_Pepper).m_upgradeDesc.at(0))
        << "the card says what the weapon becomes";

    Press(UIManager::LevelUpUI, "option3");
    EXPECT_EQ(DxWeaponManager::weaponFormula_Dic.count(4), 0u) << "the recipe is used up";
    EXPECT_TRUE(LevelUpUI::ins->titleUI->activeSelf());
    for (const char* part : {"icon_di", "icon"})
        EXPECT_EQ(LevelUpUI::ins->titleUI->FindDeep(part)->GetComponent<Image>()->sprite, "weapon/weapon/104") << part;
    // The banner lasts between 2.4 and 2.5 s after the press. The battle resumes as it ends, and
    // the screen itself is gone 0.3 s later.
    RunSeconds(2.4f);
    EXPECT_TRUE(GameConfig::IsPause) << "the banner holds the battle";
    EXPECT_TRUE(Shown(UIManager::LevelUpUI));
    RunSeconds(0.1f);
    EXPECT_FALSE(GameConfig::IsPause);
    EXPECT_FALSE(LevelUpUI::ins->titleUI->activeSelf());
    RunSeconds(0.3f);
    EXPECT_FALSE(Shown(UIManager::LevelUpUI));

    // Another maxed weapon brings no evolution back, since the recipe was erased when the card was
    // chosen.
    MaxOut(T().EnabledInitiativeWeaponList->front());
    LevelUpNow();
    for (const auto& k : ShownKinds()) EXPECT_NE(k, "evolution") << "never offered again in the run";
}

TEST_F(LevelUp, ALargeGainOpensOneScreenPerLevelInARow) {
    StartRun();
    // Half way between the fifth and the sixth threshold past level 1.
    const float fifth = float(GameConfig::ExpConfig[5].m_exp), sixth = float(GameConfig::ExpConfig[6].m_exp);
    // Experience is a running total. Five thresholds passed take level 1 to 6, and the rest fills
    // the bar by (Exp - fifth) / (sixth - fifth) = 0.5.
    T().Exp = (fifth + sixth) / 2;
    GameUI::ins->RefreshExpBar();
    int screens = 0;
    // The bound of 10 ends the loop if screens kept opening; the count check then fails instead of
    // the test hanging.
    while (Shown(UIManager::LevelUpUI) && screens < 10) {
        ++screens;
        Press(UIManager::LevelUpUI, "option0");
        RunSeconds(0.3f);
    }
    EXPECT_EQ(screens, 5);
    EXPECT_EQ(T().Level, 6);
    EXPECT_EQ(GamePanel::ins->gameInfo.Gamelv, 6);
    EXPECT_EQ(GameUI::ins->lv_text->text, "6");
    EXPECT_NEAR(GameUI::ins->ExpBar->fillAmount, 0.5f, 1e-5);
}

TEST_F(LevelUp, FromLevel119EachLevelNeeds562More) {
    StartRun();
    // A record of its own, so the run's level is not touched. MaxExp of 5 is a placeholder that
    // the first step replaces with the table's entry 118.
    PlayerInfo t;
    t.Level = 117;
    t.MaxExp = 5;
    GameUI::AdvanceLevel(t, nullptr);
    EXPECT_EQ(t.Level, 118);
    EXPECT_FLOAT_EQ(t.MaxExp, float(GameConfig::ExpConfig[118].m_exp));
    const float before = t.MaxExp;
    GameUI::AdvanceLevel(t, nullptr);
    EXPECT_EQ(t.Level, 119);
    // The old threshold becomes the start of the new level, so NeedExp is the difference of the
    // two: (before + 1124) - (before + 562) = 562.
    EXPECT_FLOAT_EQ(t.LastExp, before);
    EXPECT_FLOAT_EQ(t.MaxExp, before + 562);
    GameUI::AdvanceLevel(t, nullptr);
    EXPECT_FLOAT_EQ(t.MaxExp, before + 2 * 562);
    EXPECT_FLOAT_EQ(t.NeedExp, 562);
}

TEST_F(LevelUp, GuideCursorCyclesAndTheGuideEndsWithASave) {
    DataManager::localData.isguide = true;
    StartRun();
    LevelUpNow();
    EXPECT_FALSE(LevelUpUI::ins->exchangeBtn->gameObject()->activeSelf()) << "no re-roll during the guide";
    auto guideShown = [] {
        std::vector<bool> out;
        for (SceneObject* o : Options()) out.push_back(o->FindDeep("guide")->activeSelf());
        return out;
    };
    // The cursor stands on the first card at 1.02 s and has moved to the second by 2.07 s.
    RunSeconds(1.02f);
    EXPECT_EQ(guideShown(), (std::vector<bool>{true, false, false}));
    RunSeconds(1.05f);
    EXPECT_EQ(guideShown(), (std::vector<bool>{false, true, false}));
    Press(UIManager::LevelUpUI, "option0");
    EXPECT_FALSE(DataManager::localData.isguide);
    RunSeconds(0.3f);
    LevelUpNow();
    EXPECT_TRUE(LevelUpUI::ins->rerollBtn->gameObject()->activeSelf()) << "the free actions come after the guide";
    EXPECT_FALSE(LevelUpUI::ins->exchangeBtn->gameObject()->activeSelf()) << "the video re-roll only with ads";
    Press(UIManager::LevelUpUI, "option0");
    RunSeconds(0.3f);
    // Installed between two screens, so the same button is seen hidden without ads and shown with
    // them.
    InstallAds();
    LevelUpNow();
    EXPECT_TRUE(LevelUpUI::ins->exchangeBtn->gameObject()->activeSelf());
}
}  // namespace
