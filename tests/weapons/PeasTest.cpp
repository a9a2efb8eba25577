/*
 * Checks the peas weapon's delayed fan and the way a single pea spends its durability. The fan
 * test goes through Attack, which takes aim at once and releases the peas an interval later, so
 * frames must run before any are live. The hit tests take one pea from the pool, initialise it
 * directly and hand it contacts.
 */
#include <cmath>

#include "HeldWeaponFixture.h"
#include "services/EffectsController.h"
#include "weapons/PeasBullet.h"
#include "weapons/PeasWeapon.h"

namespace {
class PeasTest : public HeldWeaponFixture {
protected:
    void SetUp() override {
        HeldWeaponFixture::SetUp();
        peas = Hold<PeasWeapon>(WeaponType::Bone);
        ASSERT_NE(peas, nullptr);
    }
    PeasBullet* OnePea(Vec2 dir) {
        SceneObject* obj = ObjectPool::GetInstance()->GetObject(Dx_Config::BULLET_PEAS);
        auto* b = obj ? obj->GetComponent<PeasBullet>() : nullptr;
        if (b) b->Init(peas, {dir});
        return b;
    }
    PeasWeapon* peas = nullptr;
};

TEST_F(PeasTest, AFanOfFiveLeavesInOneFrameOneIntervalAfterTheAttackSpreadTenDegreesEachSide) {
    Dummy({3, 3});
    RefreshTargets();
    peas->weaponInfo.Count = 5;
    peas->Attack();
    EXPECT_NEAR(peas->temp_orientation.x, std::sqrt(0.5f), 1e-5f) << "aimed at the only enemy near";
    int frames = 0;
    // Capped at 60 frames so that a fan that fails to appear ends in a failed check rather than an
    // endless loop.
    while (Live<PeasBullet>().empty() && frames < 60) {
        RunFrames(1);
        ++frames;
    }
    const int interval = int(std::lround(peas->weaponInfo.AtkInterval * 60));
    EXPECT_GE(frames, interval);
    EXPECT_LE(frames, interval + 1);
    auto fan = Live<PeasBullet>();
    ASSERT_EQ(fan.size(), 5u);
    EXPECT_FALSE(peas->isAtking);
    // The order goes outward by turns: around the 45 degree aim the peas fly at 45, 35, 55, 25 and
    // 65.
    const float offsets[] = {0, -10, 10, -20, 20};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const float a = (45 + offsets[i]) * kDeg2Rad;
        EXPECT_NEAR(fan[i]->orientation.x, std::cos(a), 1e-4f);
        EXPECT_NEAR(fan[i]->orientation.y, std::sin(a), 1e-4f);
    }
    RunSeconds(0.5f);
    EXPECT_EQ(Live<PeasBullet>().size(), 5u) << "one fan per attack";
}

TEST_F(PeasTest, APeaOfDurabilityOneBouncesBackFasterOffItsFirstHitAndIsSpentOnTheSecond) {
    peas->weaponInfo.Durability = 1;
    // The contacts come from the test; the pea flies where nothing touches it.
    Enemy* a = Dummy({3, -3});
    Enemy* b = Dummy({-3, -3});
    PeasBullet* pea = OnePea({1, 0});
    ASSERT_NE(pea, nullptr);
    pea->gameObject()->SetPosition(Vec2{0, 3});
    // Object and collider are null, so the tag has to be enough to reject the contact.
    pea->OnContactEnter(Collision2D{nullptr, nullptr, "Barrier"});
    EXPECT_EQ(pea->orientation, (Vec2{1, 0})) << "other bodies are ignored";
    pea->OnContactEnter(ContactWith(a));
    EXPECT_GT(Lost(a), 0);
    EXPECT_TRUE(pea->isAlive);
    EXPECT_EQ(pea->orientation, (Vec2{-1, 0}));
    EXPECT_FLOAT_EQ(pea->speedRate, 1.5f);
    // Just past the half second in which the rate falls from 1.5 to 1.
    RunSeconds(0.55f);
    EXPECT_FLOAT_EQ(pea->speedRate, 1) << "eases back within half a second";
    pea->OnContactEnter(ContactWith(b));
    EXPECT_GT(Lost(b), 0);
    EXPECT_FALSE(pea->isAlive);
    EXPECT_FALSE(pea->gameObject()->activeSelf());
}

TEST_F(PeasTest, APropTakesAHitOfDurabilityAndIsOpenedWithoutAnEffect) {
    peas->weaponInfo.Durability = 0;
    SceneObject* prop = Scene::Create("prop");
    prop->tag = "Prop";
    std::vector<SceneObject*> opened;
    BaseBullet::openProp = [&](SceneObject* o) { opened.push_back(o); };
    ObjectPool* pool = ObjectPool::GetInstance();
    // An effect shown would be taken from this queue and lower the count by one.
    const size_t effects = pool->QueuedCount(Dx_Config::EFFECT_PLANT);
    PeasBullet* pea = OnePea({0, 1});
    pea->OnContactEnter(Collision2D{prop, nullptr, "Prop"});
    // The hook refers to the local opened, so it must be cleared before the test returns.
    BaseBullet::openProp = nullptr;
    EXPECT_EQ(opened, std::vector<SceneObject*>{prop});
    EXPECT_EQ(pool->QueuedCount(Dx_Config::EFFECT_PLANT), effects);
    EXPECT_FALSE(pea->isAlive) << "durability 0: spent on its first hit";
}
}  // namespace
