#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "EnemyFixture.h"
#include "battle/Player.h"
#include "platform/Rng.h"
#include "platform/WorldRender.h"
#include "weapons/BaseWeapon.h"

// Flashes counted the way the three-a-second rule counts them: starts of a hurt flash on one
// enemy, and starts of the low-health tint, in any one second.
namespace {
class FlashLimit : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        PlacePlayer({0, 0});
    }
    void TearDown() override {
        DataManager::localData.comfort = {};
        Player::scriptInvincible = false;
        EnemyFixture::TearDown();
    }

    struct Counts {
        int mostFlashesInASecond = 0;  ///< per enemy
        int flashes = 0;
        int outlinedFrames = 0;
    };

    /// Runs `frames` frames, calling `each` before every one, and counts flash starts per enemy.
    template <class F>
    Counts Watch(int frames, F each) {
        Counts c;
        std::map<const Enemy*, std::deque<int>> starts;
        std::map<const Enemy*, bool> lit;
        for (int f = 0; f < frames; ++f) {
            each(f);
            RunFrames(1);
            for (Enemy* e : spawner().enemyPool) {
                if (!e || !e->gameObject()->activeSelf()) continue;
                const bool now = e->enemySprite && e->enemySprite->flashAmount > 0;
                if (e->hurtOutline && e->hurtOutline->gameObject()->activeInHierarchy()) ++c.outlinedFrames;
                if (now && !lit[e]) {
                    auto& q = starts[e];
                    q.push_back(f);
                    while (q.front() <= f - 60) q.pop_front();
                    c.mostFlashesInASecond = std::max(c.mostFlashesInASecond, int(q.size()));
                    ++c.flashes;
                }
                lit[e] = now;
            }
        }
        return c;
    }
};

// Hits just far enough apart that each flash would end before the next hit: the fastest an
// enemy could blink.
TEST_F(FlashLimit, AnEnemyHitAtTheFastestBlinkFlashesAtMostThreeTimesASecondOrNotAtAll) {
    for (BaseWeapon* w : *stats().EnabledInitiativeWeaponList) w->weaponInfo.Level = 0;
    Enemy* e = Spawn(EnemyType::Bat, {4, 0});
    e->enemyInfo.Speed = 0;
    e->enemyInfo.HP = 1000000;
    const int gap = int(GameConfig::HurtTime * 60) + 1;
    auto hits = [&](int f) {
        if (f % gap == 0) e->Damaged(1, {4, 0, 0});
    };
    // Unlimited, such hits would start four flashes in a second.
    struct Case {
        bool reduce;
        int most;
    };
    for (const Case c : {Case{false, 3}, Case{true, 0}}) {
        SCOPED_TRACE(c.reduce ? "reduced" : "default");
        DataManager::localData.comfort.reduceFlashing = c.reduce;
        RunSeconds(0.5f);  // the last case's flash is over
        const Counts n = Watch(240, hits);
        EXPECT_LE(n.mostFlashesInASecond, c.most);
        EXPECT_EQ(n.flashes > 0, !c.reduce);
        EXPECT_EQ(n.outlinedFrames > 0, c.reduce) << "reduced flashing shows an outline instead";
    }
}

// A seeded late battle: the crowd under every weapon at its best.
TEST_F(FlashLimit, ALateBattleKeepsEveryFlashUnderTheLimitAndReducedShowsOutlinesOnly) {
    Rng::Global().Seed(11);
    for (BaseWeapon* w : *stats().WeaponList)
        while (w->weaponInfo.Level < w->m_config.m_maxLevel) w->Upgrade();
    Player::scriptInvincible = true;
    for (int i = 0; i < 15; ++i) spawner().DebugAddTime();
    spawner().SetEnabled(true);
    RunSeconds(20);
    struct Case {
        bool reduce;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.reduce ? "reduced" : "default");
        DataManager::localData.comfort.reduceFlashing = c.reduce;
        RunFrames(30);
        const Counts n = Watch(180, [](int) {});
        EXPECT_LE(n.mostFlashesInASecond, 3);
        if (c.reduce) {
            EXPECT_EQ(n.flashes, 0);
            EXPECT_GT(n.outlinedFrames, 0);
        } else {
            EXPECT_GT(n.flashes, 0) << "the crowd is being hit";
        }
    }
}
}  // namespace
