/*
 * Tests the thrown cane of the Cross weapon, which the fixture holds with Count set to 1. Throw()
 * attacks and steps frames until the cane is live; the tests then follow its flight to the end or
 * hand it contacts directly.
 */
#include <cmath>

#include "HeldWeaponFixture.h"
#include "weapons/SugarcaneBullet_New.h"
#include "weapons/SugarcaneWeapon.h"

namespace {
class SugarcaneTest : public HeldWeaponFixture {
protected:
    void SetUp() override {
        HeldWeaponFixture::SetUp();
        cane = Hold<SugarcaneWeapon>(WeaponType::Cross);
        ASSERT_NE(cane, nullptr);
        cane->weaponInfo.Count = 1;
    }
    SugarcaneBullet_New* Throw() {
        cane->Attack();
        // The cane may appear some frames after Attack(), so up to 60 are stepped. None or several
        // canes give null, which the callers assert on.
        for (int f = 0; f < 60 && Live<SugarcaneBullet_New>().empty(); ++f) RunFrames(1);
        auto canes = Live<SugarcaneBullet_New>();
        return canes.size() == 1 ? canes[0] : nullptr;
    }
    SugarcaneWeapon* cane = nullptr;
};

TEST_F(SugarcaneTest, WithNoEnemyNearACaneFliesAlongTheFacingAndComesBackPastThePlayer) {
    home = {10, 10};
    PlacePlayer(home);
    Dummy(home + Vec2{0, 7});  // beyond reach
    RefreshTargets();
    player().orientation = {0, -1};
    SugarcaneBullet_New* c = Throw();
    ASSERT_NE(c, nullptr);
    // The facing is down, so flying out makes p.y negative and furthest is kept as a minimum; the
    // way back ends at a positive p.y.
    float furthest = 0, drift = 0, last = 0;
    bool cameBack = false;
    while (c->isAlive) {
        RunFrames(1);
        const Vec2 p = c->gameObject()->Position().xy() - home;
        furthest = std::fmin(furthest, p.y);
        drift = std::fmax(drift, std::fabs(p.x));
        cameBack = cameBack || c->isBack;
        if (c->isAlive) last = p.y;
    }
    EXPECT_LT(furthest, -1.5f) << "out along the facing";
    EXPECT_TRUE(cameBack);
    EXPECT_GT(last, 3) << "back past the player until its life ends";
    EXPECT_LT(drift, 1e-4f) << "along the same line";
}

TEST_F(SugarcaneTest, ACaneAimsAtTheNearestEnemyAndPiercesEverythingItHits) {
    Enemy* near = Dummy({-2, 2});
    Enemy* far = Dummy({4, 0});
    RefreshTargets();
    SugarcaneBullet_New* c = Throw();
    ASSERT_NE(c, nullptr);
    // Seen from the origin, (-2, 2) is 2.83 away and (4, 0) is 4 away, so the aim is (-2, 2) /
    // 2.83 = (-0.707, 0.707).
    EXPECT_NEAR(c->orientation.x, -std::sqrt(0.5f), 0.02f);
    EXPECT_NEAR(c->orientation.y, std::sqrt(0.5f), 0.02f);
    c->OnContactEnter(ContactWith(near));
    c->OnContactEnter(ContactWith(far));
    EXPECT_GT(Lost(near), 0);
    EXPECT_GT(Lost(far), 0);
    EXPECT_TRUE(c->isAlive);
}
}  // namespace
