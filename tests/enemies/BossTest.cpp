/*
 * Checks how the boss picks skills, takes damage, changes stage, walks and hurts on contact, and
 * then how its fog, venom, vine and summon weapons behave over time. Most tests create the boss
 * with its state machine off and call its methods or a weapon's Attack directly with a delay, a
 * power and a stage. They then step frames and read the live bullets, the spawned flowers and the
 * player's HP. Timings assume 60 frames a second, so a delay is checked shortly before and shortly
 * after it ends.
 */
#include <cmath>

#include "BossFixture.h"
#include "enemies/BossHud.h"
#include "platform/Skeleton.h"

namespace {
class BossTest : public BossFixture {};

// Measured from the +x axis, within -180 to 180, so a difference of two angles has to be folded
// before use.
float AngleDeg(Vec2 v) { return std::atan2(v.y, v.x) * kRad2Deg; }
/// a − b folded into [0, 360).
float TurnBetween(Vec2 a, Vec2 b) {
    // fmod keeps the sign of its input, hence the correction below: for -170° and 170° the
    // difference is -340°, which becomes 20°.
    float d = std::fmod(AngleDeg(a) - AngleDeg(b), 360.0f);
    return d < 0 ? d + 360 : d;
}

TEST(BossSkillChoice, FirstThresholdAboveTheDrawWinsAndADrawAtABoundaryGoesToTheNext) {
    // The numbers are running totals, not separate chances: 30, 45, 75, 100 gives the four skills
    // shares of 30, 15, 30 and 25.
    const std::vector<float> stage1{30, 45, 75, 100}, stage2{25, 40, 70, 100};
    struct Case {
        const std::vector<float>* rates;
        float r;
        int expected;
    } cases[] = {
        {&stage1, 0, 0},   {&stage1, 29.99f, 0}, {&stage1, 30, 1},  {&stage1, 45, 2},
        {&stage1, 75, 3},  {&stage1, 99.99f, 3}, {&stage1, 100, 2},  // none above 100: the last skill stays
        {&stage2, 24.99f, 0}, {&stage2, 25, 1}, {&stage2, 40, 2}, {&stage2, 70, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r " << c.r);
        // The last argument is the skill to fall back on. A draw of 45 is not below 45, so the
        // next threshold, 75, wins and gives index 2; a draw of 100 finds none and returns the
        // fallback 2.
        EXPECT_EQ(BaseBoss::PickSkill(*c.rates, c.r, 2), c.expected);
    }
}

TEST_F(BossTest, ComesInFromTheRecordAndChoosesFromItsStagesTable) {
    BaseBoss* boss = MakeBoss({0, 3});
    EXPECT_EQ(boss->enemyInfo.MaxHP, boss->bossInfo.m_maxHP);
    EXPECT_EQ(boss->enemyInfo.HP, boss->enemyInfo.MaxHP);
    EXPECT_FLOAT_EQ(boss->Mass(), BaseBoss::BossMass);
    EXPECT_EQ(boss->m_state, BossState::Idle);
    EXPECT_GE(boss->m_ramdomTime, 2.0f);
    EXPECT_LE(boss->m_ramdomTime, 3.0f);
    ASSERT_EQ(boss->bossSkillConfigs.size(), 5u);

    // Every draw lands on one skill per stage, so the stage decides which.
    boss->bossInfo.m_atkRate_1 = {100, 100, 100, 100, 100};
    // A threshold of 0 is never above a draw, so the first match is index 3, the vine, while stage
    // one's table always stops at index 0, the fog.
    boss->bossInfo.m_atkRate_2 = {0, 0, 0, 100, 100};
    boss->RunARandomAtk();
    EXPECT_EQ(boss->CurrentSkillName(), "fog");
    EXPECT_EQ(boss->skeletonAnimation->CurrentAnimation(), "atk_fog");
    EXPECT_FLOAT_EQ(boss->m_ramdomTime, boss->bossSkillConfigs[0].animDurationTime);
    boss->Idle();
    boss->stageState = 2;
    boss->RunARandomAtk();
    EXPECT_EQ(boss->CurrentSkillName(), "vine");
    EXPECT_EQ(boss->m_atkPower, boss->bossInfo.m_atkNum_2);
}

TEST_F(BossTest, ArmourLeavesAtLeastOnePointAndStageTwoStartsAtTheThresholdForGood) {
    BaseBoss* boss = MakeBoss({0, 3});
    // Only the whole part, 5, is taken off. A hit of 3 would fall to -2 and is raised to 1; a hit
    // of 20 takes 15.
    boss->bossInfo.m_armor = 5.7f;
    const int full = boss->enemyInfo.HP;
    boss->Damaged(3, {0, 3, 0});
    EXPECT_EQ(boss->enemyInfo.HP, full - 1);
    boss->Damaged(20, {0, 3, 0});
    EXPECT_EQ(boss->enemyInfo.HP, full - 1 - 15) << "floor of the armour is taken off";

    const int threshold = int(boss->bossInfo.m_changeStageHP * float(boss->enemyInfo.MaxHP));
    // The hit of 1 is kept at the one-point minimum despite the armour, so HP lands exactly on the
    // threshold and shows that the comparison includes it.
    boss->enemyInfo.HP = threshold + 1;
    boss->Damaged(1, {0, 3, 0});
    EXPECT_EQ(boss->stageState, 2) << "exactly at the threshold";
    // Back at full HP, another hit gives the boss the chance to recompute its stage, which must
    // not fall back to one.
    boss->enemyInfo.HP = boss->enemyInfo.MaxHP;
    boss->Damaged(1, {0, 3, 0});
    EXPECT_EQ(boss->stageState, 2);
}

TEST_F(BossTest, TheStageTwoAnnouncementComesOnceAtTheSwitch) {
    int announced = 0;
    // The hook is shared beyond this test and holds a reference to a local counter, so it must be
    // gone before the test returns.
    BossHud::announceStage2 = [&] { ++announced; };
    BaseBoss* boss = MakeBoss({0, 3});
    const int threshold = int(boss->bossInfo.m_changeStageHP * float(boss->enemyInfo.MaxHP));
    // A hit of 1 takes one point, leaving 9 above the threshold, so no announcement is due yet.
    boss->enemyInfo.HP = threshold + 10;
    boss->Damaged(1, {0, 3, 0});
    EXPECT_EQ(announced, 0) << "still above the threshold";
    boss->Damaged(50, {0, 3, 0});
    EXPECT_EQ(announced, 1);
    // Further hits, a heal back over the threshold and a re-enable stay in stage two, unannounced.
    boss->Damaged(50, {0, 3, 0});
    boss->enemyInfo.HP = boss->enemyInfo.MaxHP;
    boss->Damaged(1, {0, 3, 0});
    boss->OnEnable();
    EXPECT_EQ(announced, 1);
    BossHud::Clear();
}

TEST_F(BossTest, AWalkingBossCloserThanItsStopRangeAttacksOnTheNextFrame) {
    // The state machine is on here because the change from walking to attacking is its own
    // decision.
    BaseBoss* boss = MakeBoss({0, 10}, true);
    RunFrames(1);
    boss->Walk();
    ASSERT_EQ(boss->m_state, BossState::Walk);
    // The boss starts out of attack range, so it has no reason to attack before it is moved
    // closer. A missing rigidbody counts as distance 0 and fails the check.
    EXPECT_GT(boss->rigidbody ? boss->distance : 0, boss->bossInfo.m_atkRange);
    RunFrames(5);
    EXPECT_LT(boss->rigidbody->velocity().y, 0) << "walks at the player";
    boss->gameObject()->SetPosition(Vec2{0, boss->bossInfo.m_stopRange - 1});
    // The switch takes two frames after the move: the first still ends in Walk and the second
    // starts the attack.
    RunFrames(1);
    EXPECT_EQ(boss->m_state, BossState::Walk);
    RunFrames(1);
    EXPECT_EQ(boss->m_state, BossState::Atk);
}

TEST_F(BossTest, ContactHurtsAtOnceThenOncePerSecondAndPauseFreezesTheAttack) {
    BaseBoss* boss = MakeBoss({0, 6}, true);
    boss->bossInfo.m_atkRate_1 = {0, 0, 100, 100};  // venom: nothing lands near the player for a while
    const float full = PlayerHP();
    // Contact is switched on by hand, since the boss stands six units away from the player.
    boss->isAtking = true;
    RunFrames(1);
    EXPECT_FLOAT_EQ(PlayerHP(), full - BaseBoss::ContactATK);
    // That makes 59 frames, one short of a second. Three more reach 62, past the second hit, which
    // is due one second after the first.
    RunFrames(58);
    EXPECT_FLOAT_EQ(PlayerHP(), full - BaseBoss::ContactATK);
    RunFrames(3);
    EXPECT_FLOAT_EQ(PlayerHP(), full - 2 * BaseBoss::ContactATK);
    boss->isAtking = false;

    boss->RunARandomAtk();
    RunFrames(20);
    const float at = boss->skeletonAnimation->GetCurrent(0)->trackTime;
    GameConfig::IsPause = true;
    RunFrames(40);
    EXPECT_FLOAT_EQ(boss->skeletonAnimation->GetCurrent(0)->trackTime, at);
    EXPECT_EQ(boss->m_state, BossState::Atk);
    GameConfig::IsPause = false;
    // The clock must move by 10/60 s only; the 40 paused frames are not made up afterwards.
    RunFrames(10);
    EXPECT_NEAR(boss->skeletonAnimation->GetCurrent(0)->trackTime, at + 10 / 60.0f, 1e-3);
}

TEST_F(BossTest, FogWarnsForItsDelayThenItsCloudHurtsOnce) {
    BaseBoss* boss = MakeBoss({0, 0});
    auto* fog = boss->gameObject()->GetComponentInChildren<ChomperWeapon_Fog>();
    const Vec2 origin = fog->Origin().xy();
    PlacePlayer(origin + Vec2{1.5f, 0});  // inside the cloud, clear of the boss's body
    const float full = PlayerHP();
    // Delay 1 s, power 20, stage 1.
    fog->Attack(1.0f, 20, 1);
    RunFrames(1);
    auto live = Live<BossBulletFog>();
    ASSERT_EQ(live.size(), 1u);
    BossBulletFog* cloud = live[0];
    EXPECT_TRUE(cloud->atkView->activeSelf());
    EXPECT_FALSE(cloud->fog->activeSelf());
    // About 55 frames have run, so the warning is still up; the 0.2 s below carries it past the
    // one-second delay.
    RunSeconds(0.9f);
    EXPECT_TRUE(cloud->atkView->activeSelf());
    EXPECT_FLOAT_EQ(PlayerHP(), full) << "the warning does not hurt";
    RunSeconds(0.2f);
    EXPECT_FALSE(cloud->atkView->activeSelf());
    EXPECT_TRUE(cloud->fog->activeSelf());
    const float hit = full - PlayerHP();
    // The power of 20 may vary by a fifth either way, so a single hit lies between 16 and 24, and
    // a second one would exceed that.
    EXPECT_GE(hit, 16);
    EXPECT_LE(hit, 24);
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(PlayerHP(), full - hit) << "one hit a cast";
    EXPECT_TRUE(Live<BossBulletFog>().empty());

    // A new cast for stage two, checked only for its size.
    fog->Attack(0.5f, 20, 2);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Live<BossBulletFog>()[0]->gameObject()->localScale.x, 1.5f) << "stage 2 cloud";
}

TEST_F(BossTest, VenomLandsUnderThePlayerAndAroundItAndAPauseHoldsItInTheAir) {
    BaseBoss* boss = MakeBoss({0, 8});
    auto* venom = boss->gameObject()->GetComponentInChildren<ChomperWeapon_Venom>();
    const Vec2 target{2, -1};
    PlacePlayer(target);
    const float full = PlayerHP();
    // The delay is 0.5 s, so nothing may exist at 0.45 s and the blobs must be out at 0.55 s.
    venom->Attack(0.5f, 20, 1);
    RunSeconds(0.45f);
    EXPECT_TRUE(Live<BossBulletVenom>().empty()) << "thrown after the delay";
    RunSeconds(0.1f);
    auto drops = Live<BossBulletVenom>();
    // One blob aimed at the player's own position and four around it.
    ASSERT_EQ(drops.size(), 5u);
    EXPECT_EQ(drops[0]->gameObject()->Position().xy(), target);
    // The first ring blob serves as the zero angle, so the test does not depend on where the ring
    // begins.
    const Vec2 first = drops[1]->gameObject()->Position().xy() - target;
    for (size_t i = 1; i < drops.size(); ++i) {
        const Vec2 off = drops[i]->gameObject()->Position().xy() - target;
        SCOPED_TRACE(testing::Message() << "blob " << i);
        EXPECT_GE(off.Length(), ChomperWeapon_Venom::RingFar - 1 - 1e-4f);
        EXPECT_LE(off.Length(), ChomperWeapon_Venom::RingFar + 1e-4f);
        // Each blob is turned 71° from the one before, so the four sit at 0°, 71°, 142° and 213°
        // from the first.
        EXPECT_NEAR(TurnBetween(off, first), std::fmod(71.0f * float(i - 1), 360.0f), 0.05f);
        EXPECT_TRUE(drops[i]->atkView->activeSelf()) << "the landing point is marked";
    }

    BossBulletVenom* under = drops[0];
    // Long enough to be well into the flight but not yet down, so the pause catches the blob in
    // the air.
    RunSeconds(0.5f);
    const Vec3 inAir = under->obj->Position();
    GameConfig::IsPause = true;
    RunFrames(60);
    EXPECT_EQ(under->obj->Position(), inAir);
    GameConfig::IsPause = false;
    EXPECT_FLOAT_EQ(PlayerHP(), full) << "nothing hurts in flight";
    // Covers the rest of the flight: the blob itself is hidden and the puddle takes its place.
    RunSeconds(1.05f);
    EXPECT_FALSE(under->obj->activeSelf());
    EXPECT_TRUE(under->range->activeSelf());
    EXPECT_NEAR((under->obj->Position().xy() - target).Length(), 0, 0.25f) << "it came down on its mark";
    EXPECT_LT(PlayerHP(), full) << "the puddle hurts from landing on";
}

TEST_F(BossTest, VineLinesGrowOneSegmentAFrameAcrossTheArena) {
    struct Case {
        int stage;
        size_t views;
    } cases[] = {{1, 3}, {2, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage);
        BaseBoss* boss = MakeBoss({0, 5});
        auto* vine = boss->gameObject()->GetComponentInChildren<ChomperWeapon_Vien>();
        const Vec2 origin = vine->Origin().xy();
        vine->Attack(0.2f, 30, c.stage);
        // Counted before any frame runs, so the aiming lines must be shown by Attack itself.
        size_t shown = 0;
        for (SceneObject* v : vine->atk_1_viewArr) shown += v->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.views);
        EXPECT_NEAR(vine->atk_1_viewArr[0]->Rotation(), -90, 0.01f) << "aimed at the player below";

        std::vector<size_t> counts;
        for (int f = 0; f < 140; ++f) {
            RunFrames(1);
            const size_t n = Live<BossBulletVien>().size();
            // Stores a count only when it changes, which turns the frames into a growth history:
            // 3, 6, 9 and so on in stage one, 8, 16, 24 in stage two. Segments vanishing early
            // would add a smaller number and break the checks below.
            if (n > 0 && (counts.empty() || n != counts.back())) counts.push_back(n);
        }
        const int segments = vine->m_bulletCount_ATK_1;
        ASSERT_GE(segments, 12) << "a line cuts most of the arena";
        ASSERT_EQ(counts.size(), size_t(segments));
        for (size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(counts[i], c.views * (i + 1));
        for (SceneObject* v : vine->atk_1_viewArr) EXPECT_FALSE(v->activeSelf());
        for (BossBulletVien* s : Live<BossBulletVien>()) {
            const float d = (s->gameObject()->Position().xy() - origin).Length();
            // Segments sit at whole units from the origin, from 1 up to the segment count.
            EXPECT_NEAR(d - std::round(d), 0, 1e-3);
            EXPECT_GE(d, 1 - 1e-3);
            EXPECT_LE(d, float(segments) + 1e-3);
        }
        // The vines must be cleared before the next stage, or they would be counted with its own.
        panel->DestroyBossBullet();
        EXPECT_TRUE(Live<BossBulletVien>().empty());
        boss->gameObject()->Destroy();
        RunFrames(1);
    }
}

TEST_F(BossTest, SummonMarksTheRingThenFlowersComeUpOnIt) {
    struct Case {
        int stage;
        int busySlots;
        size_t flowers;
    } cases[] = {{1, 0, 20}, {2, 0, 30}, {2, 290, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << ", busy " << c.busySlots);
        spawner().ResetEnemies();
        // The wide distance keeps the scattered bats from being culled, which would free their
        // slots.
        Dx_Config::ENEMY_AUTOHIDE_DISTANCE = Dx_Config::ENEMY_AUTOHIDE_DISTANCE_BIG;
        // Differs from the player's and the boss's positions, so a ring drawn around either of
        // them would fail.
        spawner().m_BossLevel_CenterPos = {2, -1, 0};
        if (c.busySlots) spawner().GenerateEnemy(EnemyType::Bat, c.busySlots, GenerateType::Disperse);
        for (Enemy* e : Living(EnemyType::Bat)) e->enemyInfo.Speed = 0;
        BaseBoss* boss = MakeBoss({0, 5});
        auto* summon = boss->gameObject()->GetComponentInChildren<ChomperWeapon_Summon>();
        summon->Attack(0.5f, 0, c.stage);
        auto marks = Live<BossBulletSummon>();
        ASSERT_EQ(marks.size(), c.stage == 2 ? 30u : 20u);
        const Vec2 centre{2, -1};
        // Turned 45° anticlockwise from straight up, the point is about (2 - 8.49, -1 + 8.49) =
        // (-6.49, 7.49). The loop then looks for a mark exactly there, whatever the order of the
        // marks.
        const Vec2 at45 = centre + Vec2{-std::sin(45 * kDeg2Rad), std::cos(45 * kDeg2Rad)} * 12;
        float nearest45 = 1e9f;
        for (auto* m : marks) {
            EXPECT_NEAR((m->gameObject()->Position().xy() - centre).Length(), 12, 1e-3);
            nearest45 = std::fmin(nearest45, (m->gameObject()->Position().xy() - at45).Length());
        }
        EXPECT_NEAR(nearest45, 0, 1e-3) << "the ring starts at 45°";
        EXPECT_TRUE(Living(EnemyType::Flower_chomperBoss).empty());
        // Just past the 0.5 s delay, when the marks must be gone and the flowers standing.
        RunSeconds(0.55f);
        EXPECT_TRUE(Live<BossBulletSummon>().empty());
        auto flowers = Living(EnemyType::Flower_chomperBoss);
        EXPECT_EQ(flowers.size(), c.flowers);
        for (Enemy* f : flowers) EXPECT_NEAR((f->Position2() - centre).Length(), 12, 0.2f);
        boss->gameObject()->Destroy();
        RunFrames(1);
    }
}
}  // namespace
