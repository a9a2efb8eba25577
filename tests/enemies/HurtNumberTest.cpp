/*
 * Checks how hits turn into floating damage numbers: which hits add up in one number, which start
 * a new one and which are dropped in a crowded frame. Tests call Damaged on enemies or a boss,
 * step frames to move inside or past the merge windows, and compare the sorted live numbers from
 * Shown. The hit records and the current source are static in HurtNumber, so set-up resets the
 * records and the boss test puts the source back to 0.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "BossFixture.h"
#include "enemies/HurtNumber.h"

namespace {
class HurtNumbers : public BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        HurtNumber::ResetHits();
        DataManager::localData.isFloatTextOn = true;
    }
    Enemy* Standing(Vec2 pos) {
        Enemy* e = Spawn(EnemyType::Bat, pos);
        e->enemyInfo.Speed = 0;
        // Enough HP that no hit in these tests kills, since a death would end the run of hits.
        e->enemyInfo.HP = 100000;
        return e;
    }
    /// What the live numbers read, smallest first.
    std::vector<int> Shown() const {
        // Finished numbers can remain as children, so inactive ones and those with no life left
        // are skipped. Sorting makes the result independent of child order.
        std::vector<int> out;
        for (auto& c : panel->effectController->gameObject()->children())
            if (auto* n = c->GetComponent<HurtNumber>(); n && c->activeSelf() && n->life > 0) out.push_back(std::stoi(n->text->text));
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(HurtNumbers, HitsOnOneEnemyAFewFramesApartAddUpInOneNumber) {
    Enemy* e = Standing({2, 0});
    e->Damaged(5, {2, 0, 0});
    RunFrames(2);
    e->Damaged(7, {2, 0, 0});
    // The window counts from the latest hit: this one comes kMergeFrames + 2 frames after the
    // first but kMergeFrames after the second, so it still joins, giving 5 + 7 + 1 = 13.
    RunFrames(HurtNumber::kMergeFrames);
    e->Damaged(1, {2, 0, 0});
    EXPECT_EQ(Shown(), std::vector<int>({13}));
    RunFrames(HurtNumber::kMergeFrames + 1);
    e->Damaged(4, {2, 0, 0});
    EXPECT_EQ(Shown(), std::vector<int>({4, 13})) << "a later hit starts a number of its own";

    Enemy* other = Standing({-2, 0});
    other->Damaged(9, {-2, 0, 0});
    EXPECT_EQ(Shown(), std::vector<int>({4, 9, 13})) << "another enemy's hit never joins";
}

TEST_F(HurtNumbers, ABusyFrameShowsOnlyItsLargestHits) {
    std::vector<Enemy*> crowd;
    for (int i = 0; i < 20; ++i) crowd.push_back(Standing({float(i % 5) - 2, float(i / 5) - 2}));
    const int n = HurtNumber::kMaxNewPerFrame;
    std::vector<int> largest;
    // Damages run from 1 to 20, so the n largest are 21 - n to 20; an n of 5 would give 16 to 20.
    for (int d = 21 - n; d <= 20; ++d) largest.push_back(d);
    struct Case {
        const char* order;
        bool ascending;
    };
    // Ascending hits make each later one push out a smaller number already shown; descending hits
    // make the later ones be refused. Both must end with the same set and a count of n.
    for (const Case c : {Case{"ascending", true}, Case{"descending", false}}) {
        SCOPED_TRACE(c.order);
        RunSeconds(1.1f);  // the last case's numbers are gone
        HurtNumber::ResetHits();
        for (int i = 0; i < 20; ++i) {
            const int damage = c.ascending ? i + 1 : 20 - i;
            crowd[size_t(i)]->Damaged(damage, crowd[size_t(i)]->gameObject()->Position());
        }
        EXPECT_EQ(Shown(), largest);
        EXPECT_EQ(HurtNumber::NewThisFrame(), n);
    }
    RunFrames(1);
    crowd[19]->Damaged(1, {0, 0, 0});  // its hit was dropped last frame: no number to join
    EXPECT_EQ(HurtNumber::NewThisFrame(), 1) << "the next frame has its own allowance";
}

TEST_F(HurtNumbers, TheBossRunsUpOneNumberPerWeaponWhileItsHitsKeepComing) {
    BaseBoss* boss = MakeBoss({3, 0});
    // Without armour the numbers equal the damage passed in, and the large HP keeps the boss alive
    // through the burst.
    boss->bossInfo.m_armor = 0;
    boss->enemyInfo.HP = boss->enemyInfo.MaxHP = 10000000;
    for (int f = 0; f < 30; ++f) {
        HurtNumber::source = 1;
        boss->Damaged(10, {3, 0, 0});
        if (f % 3 == 0) {
            HurtNumber::source = 2;
            boss->Damaged(4, {3, 0, 0});
        }
        HurtNumber::source = 0;
        RunFrames(1);
    }
    // Source 1 hits on all 30 frames for 10, making 300. Source 2 hits on every third frame, 10
    // times for 4, making 40.
    EXPECT_EQ(Shown(), std::vector<int>({40, 300}));
    RunFrames(HurtNumber::kBossBurstFrames + 1);
    HurtNumber::source = 1;
    boss->Damaged(10, {3, 0, 0});
    HurtNumber::source = 0;
    EXPECT_EQ(Shown(), std::vector<int>({10, 40, 300})) << "a new burst starts a new number";
}
}  // namespace
