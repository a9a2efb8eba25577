#include <algorithm>
#include <set>

#include "BattleScreensFixture.h"
#include "platform/Input.h"
#include "ui/BattleKit.h"

namespace {
class LevelUpActions : public BattleScreensFixture {
protected:
    static std::set<std::string> ShownTypes() {
        std::set<std::string> out;
        for (const auto& o : LevelUpUI::ins->shown) out.insert(o.type);
        return out;
    }
    static std::vector<std::string> ShownKinds() {
        std::vector<std::string> out;
        for (const auto& o : LevelUpUI::ins->shown) out.push_back(o.kind);
        return out;
    }
    /// A level-up screen for the player's current record, read for a moment like a person would.
    void LevelUpNow() {
        T().Exp = T().MaxExp;
        GameUI::ins->RefreshExpBar();
        ASSERT_TRUE(Shown(UIManager::LevelUpUI));
        RunSeconds(0.5f);
    }
    /// Closes the screen by picking its first card and lets it go.
    void PickFirst() {
        Press(UIManager::LevelUpUI, "option0");
        RunSeconds(0.5f);
    }
    static void PressBanish(size_t card) {
        SceneObject* b = Options().at(card)->FindDeep("banishBtn");
        ASSERT_TRUE(b && b->activeInHierarchy());
        b->GetComponent<Button>()->Click();
    }
    /// The pepper at its maximum and its partner held: the next level-up offers its evolution.
    void MakeEvolvable() {
        const int partner = DxWeaponManager::weaponFormula_Dic.at(4).m_needPassiceId;
        MaxOut(Weapon(WeaponType::FireBall));
        for (BasePassiveWeapon* p : *T().PassiveWeaponList)
            if (p->m_config.m_id == partner) p->Upgrade();
    }
    static std::string Count(const char* button) {
        return LevelUpUI::ins->gameObject()->FindDeep(button)->FindDeep("count")->GetComponent<Label>()->text;
    }
    /// One pointer tick as the game loop runs it: the event, the screens' read of it, then the tick.
    static void PointerTick(InputEvent::Type type, Vec2 at) {
        GameInput::BeginTick();
        InputEvent e;
        e.type = type;
        e.position = at;
        GameInput::Apply(e);
        UISystem::HandlePointer(Scene::Find("MainCanvas"));
        Scene::Tick(1.0f / 60, 1.0f / 60);
    }
    static Vec2 CardCentre(size_t i) {
        RectF r = UISystem::ScreenRect(Options().at(i));
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

// Each action against the rules of the offer: what it spends, what the cards then show, and what a
// later level-up offers.
TEST_F(LevelUpActions, EachActionSpendsOneAndKeepsTheOfferRules) {
    StartRun();
    T().Level = 6;
    T().RerollCount = 2;
    T().BanishCount = T().SkipCount = T().LockCount = 1;

    // Banish: the card's weapon or item is replaced at once and never offered again this run.
    LevelUpNow();
    ASSERT_EQ(Options().size(), 3u);
    const std::string gone = LevelUpUI::ins->shown[1].type;
    PressBanish(1);
    EXPECT_EQ(T().BanishCount, 0);
    EXPECT_EQ(ShownTypes().count(gone), 0u);
    EXPECT_EQ(Options().size(), 3u) << "another option takes the banished one's place";
    for (SceneObject* card : Options()) EXPECT_FALSE(card->FindDeep("banishBtn")->activeSelf()) << "none left";
    EXPECT_FALSE(LevelUpUI::ins->Banish(0));

    // Re-roll: a new draw under the same rules, the count shown on the button.
    EXPECT_EQ(Count("rerollBtn"), "2");
    Press(UIManager::LevelUpUI, "rerollBtn");
    EXPECT_EQ(T().RerollCount, 1);
    EXPECT_EQ(Count("rerollBtn"), "1");
    EXPECT_EQ(Options().size(), 3u);

    // Lock: the same weapons and items come back at the next level-up, once.
    const std::set<std::string> kept = ShownTypes();
    Press(UIManager::LevelUpUI, "lockBtn");
    EXPECT_TRUE(LevelUpUI::ins->Locked());
    EXPECT_EQ(T().LockCount, 0);
    EXPECT_FALSE(LevelUpUI::ins->lockBtn->interactable);
    PickFirst();
    LevelUpNow();
    std::set<std::string> again = ShownTypes();
    EXPECT_EQ(again, kept) << "the locked offer, the picked one at its next level";
    bool differs = false;
    for (int round = 0; round < 6 && !differs; ++round) {
        PickFirst();
        LevelUpNow();
        differs = ShownTypes() != kept;
        for (const auto& o : LevelUpUI::ins->shown) EXPECT_NE(o.type, gone) << "a banished one never comes back";
    }
    EXPECT_TRUE(differs) << "the lock held for one level-up only";

    // Skip: a little gold and experience, the screen closes, and with no uses left it refuses.
    const int gold = Player::ins->playerInfo.gold;
    const float exp = T().Exp;
    Press(UIManager::LevelUpUI, "skipBtn");
    EXPECT_EQ(Player::ins->playerInfo.gold, gold + LevelUpUI::kSkipGold);
    EXPECT_FLOAT_EQ(T().Exp, exp + std::round(T().NeedExp * LevelUpUI::kSkipExpShare));
    EXPECT_FALSE(GameConfig::IsPause);
    RunSeconds(0.5f);
    LevelUpNow();
    EXPECT_FALSE(LevelUpUI::ins->skipBtn->interactable);
    EXPECT_FALSE(LevelUpUI::ins->Skip());
    EXPECT_TRUE(Shown(UIManager::LevelUpUI));
}

// An evolution card has no banish, and skipping a screen that offers one leaves it for the next.
TEST_F(LevelUpActions, AnEvolutionIsNeverBanishedOrSkippedAway) {
    StartRun();
    T().Level = 6;
    T().BanishCount = T().SkipCount = 1;
    MakeEvolvable();
    LevelUpNow();
    ASSERT_EQ(ShownKinds().back(), "evolution");
    const size_t evolution = Options().size() - 1;
    EXPECT_FALSE(Options()[evolution]->FindDeep("banishBtn")->activeSelf());
    EXPECT_FALSE(LevelUpUI::ins->Banish(evolution));
    EXPECT_EQ(T().BanishCount, 1);
    Press(UIManager::LevelUpUI, "skipBtn");
    RunSeconds(0.5f);
    LevelUpNow();
    EXPECT_EQ(ShownKinds().back(), "evolution");
}

// A card counts a press that begins 0.35 s after the screen opened and is released on it; a press
// at 0.2 s, or one that began before the screen, does nothing.
TEST_F(LevelUpActions, OnlyADeliberateTapPicks) {
    StartRun();
    T().Level = 6;
    struct Case {
        const char* what;
        int pressAt;  ///< ticks after the screen opened; negative: before it
        bool picks;
    } cases[] = {
        {"a tap 0.2 s after opening", 12, false},
        {"a finger already down as the screen opened", -3, false},
        {"a tap 0.35 s after opening", 21, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        T().Exp = T().MaxExp;
        if (c.pressAt < 0) {
            // Where the first card is about to appear.
            PointerTick(InputEvent::Type::PointerDown, {540, 515});
            GameUI::ins->RefreshExpBar();
            RunFrames(-c.pressAt);
        } else {
            GameUI::ins->RefreshExpBar();
            RunFrames(c.pressAt - 1);
            PointerTick(InputEvent::Type::PointerDown, CardCentre(0));
        }
        ASSERT_TRUE(Shown(UIManager::LevelUpUI));
        RunFrames(40);
        PointerTick(InputEvent::Type::PointerUp, CardCentre(0));
        const bool picked = !GameConfig::IsPause;
        EXPECT_EQ(picked, c.picks);
        if (!picked) PickFirst();
        else RunSeconds(0.5f);
    }
}

// Arrows move the choice and Enter presses it, once the screen is armed.
TEST_F(LevelUpActions, ArrowsChooseAndEnterConfirms) {
    StartRun();
    T().Level = 6;
    T().Exp = T().MaxExp;
    GameUI::ins->RefreshExpBar();
    auto key = [](Key k) {
        GameInput::BeginTick();
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.key = k;
        GameInput::Apply(e);
        Scene::Tick(1.0f / 60, 1.0f / 60);
        GameInput::BeginTick();
        e.type = InputEvent::Type::KeyUp;
        GameInput::Apply(e);
        Scene::Tick(1.0f / 60, 1.0f / 60);
    };
    key(Key::Return);
    EXPECT_TRUE(Shown(UIManager::LevelUpUI)) << "too soon: nothing is pressed";
    key(Key::Down);
    key(Key::Down);
    key(Key::Up);
    EXPECT_EQ(LevelUpUI::ins->selected, 1);
    EXPECT_TRUE(Options()[1]->FindDeep("focus")->activeSelf());
    const std::string type = LevelUpUI::ins->shown[1].type;
    RunSeconds(0.4f);
    key(Key::Return);
    EXPECT_FALSE(GameConfig::IsPause);
    bool upgraded = false;
    for (BaseWeapon* w : *T().EnabledInitiativeWeaponList) upgraded |= EnumName(w->weaponInfo.WeaponType) == type;
    for (BasePassiveWeapon* p : *T().EnabledPassiveWeaponList) upgraded |= EnumName(p->m_info.Type) == type;
    EXPECT_TRUE(upgraded) << type;
}

// A held weapon's card says what the next level changes; a held item's says its bonus before and after.
TEST_F(LevelUpActions, CardsShowBeforeAndAfter) {
    StartRun();
    BaseWeapon* pepper = Weapon(WeaponType::FireBall);
    const WeaponInfo next = pepper->NextLevelInfo();
    EXPECT_EQ(LevelUpUI::WeaponChange(*pepper),
              "伤害 " + BattleKit::Shortest(pepper->weaponInfo.ATK) + " → " + BattleKit::Shortest(next.ATK));
    for (BasePassiveWeapon* p : *T().PassiveWeaponList)
        if (p->m_info.Type == PassiveWeaponType::Glove) {
            EXPECT_EQ(LevelUpUI::PassiveChange(*p), "伤害 0% → +" + BattleKit::Shortest(float(p->m_config.m_num) * 100) + "%");
            p->Upgrade();
            EXPECT_NE(LevelUpUI::PassiveChange(*p).find(" → +"), std::string::npos);
        }
    Weapon(WeaponType::Knife)->weaponInfo.Level = 0;
    EXPECT_EQ(LevelUpUI::WeaponChange(*Weapon(WeaponType::Knife)), "") << "a new weapon has nothing before";
}

// The role's counts and the action talents' levels add up at the start of a run.
TEST_F(LevelUpActions, TalentsAddToTheRolesCounts) {
    auto& levels = DataManager::localData.talentLevel;
    levels[size_t(TalentType::Reroll)] = 3;
    levels[size_t(TalentType::Banish)] = 2;
    levels[size_t(TalentType::Lock)] = 1;
    StartRun();
    const Data_RoleInfo& role = Dx_Config::IDToRoleDic.at(0);
    EXPECT_GT(role.m_reroll, 0) << "every role brings some";
    EXPECT_EQ(T().RerollCount, role.m_reroll + 3);
    EXPECT_EQ(T().BanishCount, role.m_banish + 2);
    EXPECT_EQ(T().SkipCount, role.m_skip);
    EXPECT_EQ(T().LockCount, role.m_lock + 1);
    EXPECT_TRUE(T().BanishedWeapons.empty());
}
}  // namespace
