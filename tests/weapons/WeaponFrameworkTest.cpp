/*
 * Tests the rules that weapons get from their base classes: cooldown, volleys, the damage roll,
 * level-ups and evolution, then passive items and the set of weapons a run creates. Two small
 * subclasses just record Attack() and Shot() calls, so that timing can be counted in frames. The
 * other tests use the starting pepper or newly created passive items and read the results from
 * weaponInfo and the shared stats(). Changes to stats() stay in place, so later steps of a test
 * build on earlier ones.
 */
#include "../enemies/EnemyFixture.h"
#include "core/DxWeaponManager.h"
#include "weapons/BasePassiveWeapon.h"
#include "weapons/BaseBullet.h"
#include "weapons/BaseWeapon.h"
#include "weapons/VolleyWeapon.h"

namespace {
class WeaponFrameworkTest : public EnemyFixture {
protected:
    // Searches WeaponList, which is wider than the list of enabled weapons: five entries against
    // one in a new save. A type that is not listed gives null.
    BaseWeapon* Held(WeaponType type) {
        for (BaseWeapon* w : *stats().WeaponList)
            if (w->weaponInfo.WeaponType == type) return w;
        return nullptr;
    }
};

/// Counts attacks; its cooldown is one second.
class CountingWeapon : public BaseWeapon {
public:
    int attacks = 0;
    void Init() override {
        // The type is set before the base Init() so that it is there to use, and the cooldown
        // after it so that nothing loaded there replaces the one second.
        m_weapon_type = WeaponType::Knife;
        BaseWeapon::Init();
        weaponInfo.CoolDownTime = 1;
        // With a rate of 1 this starts the clock at 0.5 of 1 s, leaving half a second to the first
        // attack.
        accumulateTime = weaponInfo.CoolDownTime * Stats().CoolDownRate - 0.5f;
    }
    void Attack() override { ++attacks; }
};

TEST_F(WeaponFrameworkTest, FirstAttackHalfASecondAfterTheFirstUpgradeThenEverySecondAndOnePerFrame) {
    auto* w = Scene::Create("counting")->AddComponent<CountingWeapon>();
    w->Init();
    // Time spent at level 0 must not be saved up, or the first attack would follow the upgrade at
    // once.
    RunSeconds(3);
    EXPECT_EQ(w->attacks, 0) << "level 0 never attacks";
    w->Upgrade();
    // 29 frames are 0.483 s and 31 are 0.517 s, so the attack due at 0.5 s falls between the
    // checks. The frame left on either side keeps rounding in the summed time from deciding the
    // result.
    RunFrames(29);
    EXPECT_EQ(w->attacks, 0);
    RunFrames(2);
    EXPECT_EQ(w->attacks, 1);
    // 89 frames since the upgrade are 1.483 s and 91 are 1.517 s, around the second attack at 1.5
    // s.
    RunFrames(58);
    EXPECT_EQ(w->attacks, 1);
    RunFrames(2);
    EXPECT_EQ(w->attacks, 2);
    RunFrames(1, 3.5f);
    EXPECT_EQ(w->attacks, 3) << "a frame longer than the cooldown still attacks once";
    GameConfig::IsPause = true;
    RunSeconds(3);
    EXPECT_EQ(w->attacks, 3);
}

/// Records the shots of its volleys.
class CountingVolley : public VolleyWeapon {
public:
    std::vector<int> shots;
    void Shot(int index) override { shots.push_back(index); }
};

TEST_F(WeaponFrameworkTest, AVolleyFiresCountPlusExtraShotsTheFirstOneIntervalAfterTheAttack) {
    auto* w = Scene::Create("volley")->AddComponent<CountingVolley>();
    w->weaponInfo.Level = 0;  // no cooldown attacks: only the test's
    w->weaponInfo.Count = 2;
    // 0.11 s is 6.6 frames, so the first shot comes on frame 7 and the second on frame 14. An
    // interval of a whole number of frames would leave this to rounding.
    w->weaponInfo.AtkInterval = 0.11f;
    stats().ExtraBulletCount = 1;
    w->Attack();
    RunFrames(6);
    EXPECT_TRUE(w->shots.empty());
    RunFrames(1);
    EXPECT_EQ(w->shots, std::vector<int>{0});
    RunFrames(6);
    EXPECT_EQ(w->shots.size(), 1u);
    RunFrames(1);
    EXPECT_EQ(w->shots.size(), 2u);
    // Long enough for the third shot, 2 + 1 extra, and for a fourth that must not come.
    RunFrames(60);
    EXPECT_EQ(w->shots, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(w->isAtking);
}

TEST_F(WeaponFrameworkTest, DamageIsTheFloorOfAttackTimesPowerTimesARandomFactor) {
    BaseWeapon* w = Held(WeaponType::FireBall);
    ASSERT_NE(w, nullptr);
    w->weaponInfo.ATK = 10;
    stats().PowerRate = 1.5f;
    auto* bullet = Scene::Create("bullet")->AddComponent<BaseBullet>();
    bullet->weapon = w;
    int lo = 100, hi = 0;
    for (int i = 0; i < 2000; ++i) {
        const int d = bullet->RollDamage();
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    // 10 × 1.5 = 15, and the factor runs from 0.8 to 1.2, so rolls lie between 12 and 18. The
    // floor gives 12 for everything from 12 up to 13, which 2000 rolls are sure enough to meet. 18
    // needs the very top of the range, so 17 is accepted as the highest.
    EXPECT_EQ(lo, 12);
    EXPECT_GE(hi, 17);
    EXPECT_LE(hi, 18);
}

TEST_F(WeaponFrameworkTest, SpeedAndRangeEntriesFollowTheirTextRule) {
    // A signed percentage is added as a plain fraction, 5 + 0.2 = 5.2, and not as a fifth of the
    // value. With or without the star, 110% multiplies: 5 × 1.1 = 5.5. Text without a percent sign
    // changes nothing, so "0" gives 5 and not 0.
    struct Case {
        const char* rule;
        float expected;
    } cases[] = {{"+20%", 5.2f}, {"*110%", 5.5f}, {"110%", 5.5f}, {"5", 5}, {"0", 5}, {"", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_NEAR(BaseWeapon::ApplyChangeRule(5, c.rule), c.expected, 1e-5f);
    }
}

TEST_F(WeaponFrameworkTest, UpgradesAddTheNextEntryAndEvolutionRestartsAtLevelOne) {
    BaseWeapon* w = Held(WeaponType::FireBall);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->weaponInfo.Level, 1) << "the first role starts with the pepper";
    const DATA_WeaponInfo cfg = w->m_config;
    const float range0 = w->weaponInfo.Range;
    // Level 1 already contains entry 0, so m_maxLevel - 1 upgrades reach the top.
    for (int level = 1; level < cfg.m_maxLevel; ++level) w->Upgrade();
    EXPECT_EQ(w->weaponInfo.Level, cfg.m_maxLevel);
    float atk = 0, cooldown = cfg.m_levelUp_coolDownTime[0], life = 0, repel = 0;
    int count = 0, durability = 0;
    for (size_t i = 0; i < size_t(cfg.m_maxLevel); ++i) {
        atk += cfg.m_levelUp_atk[i];
        // Entry 0 is the full cooldown and the later ones are reductions: entries 2, 0.1 and 0.1
        // would give 1.8.
        if (i > 0) cooldown -= cfg.m_levelUp_coolDownTime[i];
        count += cfg.m_levelUp_count[i];
        life += cfg.m_levelUp_life[i];
        repel += cfg.m_levelUp_repelForce[i];
        durability += cfg.m_levelUp_durability[i];
    }
    EXPECT_FLOAT_EQ(w->weaponInfo.ATK, atk);
    EXPECT_NEAR(w->weaponInfo.CoolDownTime, cooldown, 1e-5f) << "cooldown entries are taken off";
    EXPECT_EQ(w->weaponInfo.Count, count);
    EXPECT_NEAR(w->weaponInfo.Life, life, 1e-5f);
    EXPECT_NEAR(w->weaponInfo.RepelForce, repel, 1e-5f);
    EXPECT_EQ(w->weaponInfo.Durability, durability);
    EXPECT_NEAR(w->weaponInfo.Range, range0 * 1.1f, 1e-5f) << "the *110% range entry";

    w->Evolution();
    EXPECT_EQ(w->weaponInfo.Level, 1);
    EXPECT_TRUE(w->weaponInfo.IsEvolved);
    EXPECT_EQ(w->weaponInfo.WeaponType, WeaponType::Super_Pepper);
    EXPECT_EQ(w->m_config.m_id, 104);
    // Evolution drops the sums built up so far: the attack value is the evolved table's first
    // entry alone, and the next upgrade adds its second.
    const float evolvedAtk = w->m_config.m_levelUp_atk[0];
    EXPECT_FLOAT_EQ(w->weaponInfo.ATK, evolvedAtk);
    w->Upgrade();
    EXPECT_FLOAT_EQ(w->weaponInfo.ATK, evolvedAtk + w->m_config.m_levelUp_atk[1]);
    EXPECT_EQ(stats().EnabledInitiativeWeaponList->size(), 1u) << "held once";
}

TEST_F(WeaponFrameworkTest, PassiveItemsChangeTheirAttributeOnEveryUpgrade) {
    // The number is replaced after Init() and before the first Upgrade(), so that the results
    // below rest on values chosen here.
    auto item = [](PassiveWeaponType type, double num) {
        auto p = BasePassiveWeapon::Create(type);
        p->Init();
        p->m_config.m_num = num;
        return p;
    };
    auto mask = item(PassiveWeaponType::Mask, 0.1);
    // The steps are subtracted from 1, 1 - 0.1 - 0.1 = 0.8, where multiplying would give 0.81. The
    // second upgrade must not list the item again.
    mask->Upgrade();
    mask->Upgrade();
    EXPECT_NEAR(stats().CoolDownRate, 0.8f, 1e-6f);
    EXPECT_EQ(stats().EnabledPassiveWeaponList->size(), 1u);

    // Just the whole part counts for a number of bullets: 1.9 adds 1.
    auto ring = item(PassiveWeaponType::Ring, 1.9);
    ring->Upgrade();
    EXPECT_EQ(stats().ExtraBulletCount, 1);

    stats().HP = 90;
    auto love = item(PassiveWeaponType::Love, 0.2);
    love->Upgrade();
    EXPECT_NEAR(stats().MaxHP, 120, 1e-4f);
    EXPECT_FLOAT_EQ(stats().HP, 90) << "hit points are not raised";

    auto glove = item(PassiveWeaponType::Glove, 0.1);
    // Upgrade() has no cap of its own, so code that offers upgrades has to ask GetCanUpgrade()
    // first.
    for (int i = 0; i < glove->m_info.MaxLevel + 2; ++i) glove->Upgrade();
    EXPECT_EQ(glove->m_info.Level, glove->m_info.MaxLevel + 2) << "only callers stop at the maximum";
    EXPECT_FALSE(glove->GetCanUpgrade());
}

TEST_F(WeaponFrameworkTest, EveryRunCreatesThirteenWeaponObjectsAndListsFiveForANewSave) {
    ASSERT_NE(DxWeaponManager::WeaponParent, nullptr);
    EXPECT_EQ(DxWeaponManager::WeaponParent->childCount(), 13u);
    for (int t = 0; t < 13; ++t) {
        SceneObject* obj = DxWeaponManager::WeaponParent->GetChild(size_t(t));
        // The child's position equals the enum value, so the order of creation and the order of
        // WeaponType must stay in step.
        EXPECT_EQ(obj->name, EnumName(WeaponType(t)));
        EXPECT_NE(obj->GetComponent<BaseWeapon>(), nullptr);
    }
    // Having an object does not mean being listed: of the 13 weapons created, five are in the list
    // for a new save.
    EXPECT_EQ(stats().WeaponList->size(), 5u);
    EXPECT_EQ(stats().PassiveWeaponList->size(), 4u);
}
}  // namespace
