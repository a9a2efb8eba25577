#include <string>

#include "BossFixture.h"
#include "core/DxWeaponManager.h"

namespace {
class BossThreat : public BossFixture {
protected:
    /// A thinking boss at `pos` that, once it has attacked, rests for a long while.
    BaseBoss* RestingBoss(Vec2 pos) {
        BaseBoss* boss = MakeBoss(pos, true);
        boss->bossInfo.m_idleTimeRange_1 = boss->bossInfo.m_idleTimeRange_2 = {60, 60};
        boss->m_ramdomTime = 60;
        return boss;
    }
    /// Starts skill `index` of the boss in `stage` at once.
    static void Cast(BaseBoss* boss, int index, int stage) {
        boss->stageState = stage;
        std::vector<float> only(boss->bossSkillConfigs.size(), 0);
        for (size_t i = size_t(index); i < only.size(); ++i) only[i] = 100;
        boss->bossInfo.m_atkRate_1 = boss->bossInfo.m_atkRate_2 = only;
        boss->RunARandomAtk();
    }
    /// A warning the player can see: an active node named atkView… anywhere in the battle.
    bool WarningShown() const { return AnyWarning(panel->gameObject()); }
    static bool AnyWarning(const SceneObject* o) {
        if (!o->activeInHierarchy()) return false;
        if (o->name.rfind("atkView", 0) == 0) return true;
        for (const auto& c : o->children())
            if (AnyWarning(c.get())) return true;
        return false;
    }
    int SkillIndex(BaseBoss* boss, const std::string& name) {
        for (size_t i = 0; i < boss->bossSkillConfigs.size(); ++i)
            if (boss->bossSkillConfigs[i].skillName == name) return int(i);
        ADD_FAILURE() << "no skill " << name;
        return 0;
    }
};

// A player standing where a skill aims sees its warning cover them at least half a second before
// it hurts, in either stage; and it does hurt a player who does not move.
TEST_F(BossThreat, EveryDamagingSkillIsAnnouncedOverTheGroundItHitsBeforeItHurts) {
    struct Case {
        const char* skill;
        int stage;
        Vec2 player;  // relative to the boss
    } cases[] = {
        {"fog", 1, {1.5f, 1.2f}},   {"fog", 2, {1.5f, 1.2f}},   {"venom", 1, {2, -4}},
        {"venom", 2, {2, -4}},      {"vine", 1, {0, -5}},       {"vine", 2, {3, -4}},
        {"charge", 1, {-1, -6}},    {"charge", 2, {-1, -6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skill << " stage " << c.stage);
        const Vec2 at{0, 6};
        BaseBoss* boss = RestingBoss(at);
        PlacePlayer(at + c.player);
        RunFrames(2);
        const float full = PlayerHP();
        Cast(boss, SkillIndex(boss, c.skill), c.stage);
        int warned = -1, covered = -1, hurt = -1;
        for (int f = 0; f < 360 && hurt < 0; ++f) {
            RunFrames(1);
            if (warned < 0 && WarningShown()) warned = f;
            if (covered < 0)
                for (const BossDanger& d : boss->Dangers())
                    if (d.DistanceTo(GamePanel::PlayerPos()) < 0 && d.inSeconds > 0) covered = f;
            if (PlayerHP() < full) hurt = f;
        }
        ASSERT_GE(hurt, 0) << "a player standing still is hit";
        ASSERT_GE(warned, 0);
        ASSERT_GE(covered, 0) << "the announced ground covers the player before the strike";
        EXPECT_GE(hurt - warned, 30) << "frames between the warning and the hurt";
        EXPECT_GE(hurt - covered, 30);
        boss->gameObject()->Destroy();
        panel->DestroyBossBullet();
        player().playerInfo.HP = full;
        RunFrames(30);
    }
}

// A player walking a straight line at a steady pace, who does not react, is hit by every aimed
// skill: each aims where they will be when it lands, not where they stood.
TEST_F(BossThreat, AimedSkillsLeadAPlayerWhoKeepsWalkingStraight) {
    const char* skills[] = {"venom", "vine", "charge"};
    for (const char* skill : skills) {
        SCOPED_TRACE(skill);
        const Vec2 at{0, 6};
        BaseBoss* boss = RestingBoss(at);
        const Vec2 velocity{2.75f, 0};
        Vec2 p{-5, 0};
        auto walk = [&](int frames) {
            for (int f = 0; f < frames; ++f) {
                p += velocity * (1 / 60.0f);
                PlacePlayer(p);
                RunFrames(1);
            }
        };
        walk(60);  // long enough for the boss to read the pace
        const float full = PlayerHP();
        const Vec2 stood = p;
        Cast(boss, SkillIndex(boss, skill), 1);
        int hurt = -1;
        for (int f = 0; f < 300 && hurt < 0; ++f) {
            walk(1);
            if (PlayerHP() < full) hurt = f;
        }
        EXPECT_GE(hurt, 0) << "never hit";
        if (std::string(skill) == "venom") {
            auto puddles = Live<BossBulletVenom>();
            ASSERT_FALSE(puddles.empty());
            const Vec2 landed = puddles[0]->gameObject()->Position().xy();
            EXPECT_GT((landed - stood).Length(), 3) << "not where the player stood";
        }
        boss->gameObject()->Destroy();
        panel->DestroyBossBullet();
        player().playerInfo.HP = full;
        RunFrames(30);
    }
}

// Stage 2 begins at its threshold and the boss then rests less, spits twice the venom and charges
// twice per attack.
TEST_F(BossThreat, StageTwoBeginsAtItsThresholdAndIsFasterAndDenser) {
    BaseBoss* boss = RestingBoss({0, 6});
    PlacePlayer({0, 0});
    RunFrames(1);
    const int threshold = int(boss->bossInfo.m_changeStageHP * float(boss->enemyInfo.MaxHP));
    boss->enemyInfo.HP = threshold + 3;
    boss->Damaged(4, {0, 6, 0});  // 2 of armour: one point short of the threshold
    EXPECT_EQ(boss->stageState, 1);
    boss->Damaged(3, {0, 6, 0});
    EXPECT_EQ(boss->stageState, 2);

    // The record's own rests, not the test's.
    boss->bossInfo = DxWeaponManager::GetBossinfoById(0);
    EXPECT_LT(boss->bossInfo.m_idleTimeRange_2[1], boss->bossInfo.m_idleTimeRange_1[1]) << "rests less";
    for (int i = 0; i < 20; ++i) EXPECT_LE(boss->GetARandomIdleNum(), boss->bossInfo.m_idleTimeRange_2[1]);

    auto* venom = boss->gameObject()->GetComponentInChildren<ChomperWeapon_Venom>();
    venom->Attack(0, 20, 2);
    RunFrames(2);
    EXPECT_EQ(Live<BossBulletVenom>().size(), 10u);

    auto* charge = boss->gameObject()->GetComponentInChildren<ChomperWeapon_Charge>();
    boss->bossInfo.m_idleTimeRange_2 = {60, 60};
    Cast(boss, SkillIndex(boss, "charge"), 2);
    int rushes = 0;
    bool wasRushing = false;
    for (int f = 0; f < 300 && boss->m_state == BossState::Atk; ++f) {
        RunFrames(1);
        const bool rushing = charge->phase == 2;
        rushes += rushing && !wasRushing;
        wasRushing = rushing;
    }
    EXPECT_EQ(rushes, 2);
}
}  // namespace
