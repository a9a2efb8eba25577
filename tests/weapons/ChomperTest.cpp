/*
 * Checks the chomper by planting pets and watching them frame by frame: where they land, how often
 * they bite, when they leave, and how the evolved form adds seeds. The fixture holds the weapon
 * with accumulateTime pushed far below zero, so an attack happens when a test calls Attack. Live
 * then collects the active pets or seeds under the projectile parent. Enemies placed by a test
 * must pass through RefreshTargets before an attack that should aim at them.
 */
#include <algorithm>
#include <cmath>

#include "HeldWeaponFixture.h"
#include "platform/Animator.h"
#include "weapons/ChomperBullet.h"
#include "weapons/ChomperFlowerBullet.h"
#include "weapons/ChomperPetMelee.h"
#include "weapons/ChomperPetSuper.h"
#include "weapons/ChomperWeapon.h"

namespace {
class ChomperTest : public HeldWeaponFixture {
protected:
    void SetUp() override {
        HeldWeaponFixture::SetUp();
        chomper = Hold<ChomperWeapon>(WeaponType::Lightning);
        ASSERT_NE(chomper, nullptr);
        // One pet per attack lets PlantOne return it, and a life of 100 s outlasts the longest
        // loop here, 6 s.
        chomper->weaponInfo.Count = 1;
        chomper->weaponInfo.Life = 100;
    }
    template <class Pet>
    Pet* PlantOne() {
        chomper->Attack();
        auto pets = Live<Pet>();
        return pets.size() == 1 ? pets[0] : nullptr;
    }
    ChomperWeapon* chomper = nullptr;
};

TEST_F(ChomperTest, PetsLandOnTheNearestEnemiesAndTheRestNearThePlayerWhereverItStands) {
    // Away from the origin, so landing spots computed without the player's position would miss:
    // the two enemies stand at (41, -30) and (40, -32).
    home = {40, -30};
    PlacePlayer(home);
    const Vec2 a = home + Vec2{1, 0}, b = home + Vec2{0, -2};
    Dummy(a);
    Dummy(b);
    RefreshTargets();
    chomper->weaponInfo.Count = 3;
    chomper->Attack();
    auto pets = Live<ChomperPetMelee>();
    ASSERT_EQ(pets.size(), 3u);
    auto at = [&](size_t i) { return pets[i]->gameObject()->Position().xy(); };
    EXPECT_EQ(at(0), a) << "the nearest first";
    EXPECT_EQ(at(1), b);
    // Three pets for two enemies: the third has no target left and lands within 4.2 units of the
    // player on either axis.
    EXPECT_LE(std::fabs(at(2).x - home.x), 4.2f);
    EXPECT_LE(std::fabs(at(2).y - home.y), 4.2f);
    EXPECT_NE(at(2), a);
    EXPECT_EQ(chomper->shots, 3);
}

TEST_F(ChomperTest, APetBitesWhatComesInReachTurningToItAtMostOncePerBitePlusTwoSeconds) {
    Enemy* e = Dummy({2, 0});
    auto* pet = PlantOne<ChomperPetMelee>();
    ASSERT_NE(pet, nullptr);
    // Just right of the enemy, so the bite turns the head left.
    pet->gameObject()->SetPosition(Vec2{2.3f, 0});
    std::vector<int> biteFrames, hurtFrames;
    int state = pet->m_state, hp = e->enemyInfo.HP;
    for (int f = 1; f <= 6 * 60; ++f) {
        RunFrames(1);
        // Counts the entry into state 2, so a bite lasting several frames is recorded once.
        if (pet->m_state == 2 && state != 2) biteFrames.push_back(f);
        if (e->enemyInfo.HP < hp) hurtFrames.push_back(f);
        state = pet->m_state;
        hp = e->enemyInfo.HP;
    }
    ASSERT_GE(biteFrames.size(), 2u);
    EXPECT_GE(biteFrames[0], 21) << "planted for 0.35 s first";
    EXPECT_LE(biteFrames[0], 23);
    // Five frames at 12 a second last about 0.417 s; with the 2 s pause, successive bites are at
    // least about 145 frames apart.
    const float biteSeconds = 5.0f / 12;
    for (size_t i = 1; i < biteFrames.size(); ++i)
        EXPECT_GE(biteFrames[i] - biteFrames[i - 1], int((biteSeconds + 2) * 60)) << "bite " << i;
    EXPECT_EQ(hurtFrames.size(), biteFrames.size()) << "one hurt per bite";
    EXPECT_EQ(pet->flowerParent->localScale.x, -1);
    const float atk = chomper->weaponInfo.ATK * BaseWeapon::Stats().PowerRate;
    EXPECT_GE(Lost(e), int(biteFrames.size()) * int(std::floor(atk * 0.8f)));
    EXPECT_EQ(chomper->damage, Lost(e));
}

TEST_F(ChomperTest, APetWithNothingInReachNeverBitesAndLeavesWhenItsLifeEnds) {
    chomper->weaponInfo.Life = 3;
    auto* pet = PlantOne<ChomperPetMelee>();
    ASSERT_NE(pet, nullptr);
    bool bit = false;
    // 174 frames stop just short of the 3 s life; the 0.2 s run afterwards crosses it.
    for (int f = 0; f < 2.9f * 60; ++f) {
        RunFrames(1);
        bit = bit || pet->m_state == 2 || pet->flower->biteShape->enabled();
    }
    EXPECT_FALSE(bit);
    EXPECT_EQ(pet->m_state, 1);
    EXPECT_TRUE(pet->isAlive);
    RunSeconds(0.2f);
    EXPECT_FALSE(pet->isAlive);
    EXPECT_FALSE(pet->gameObject()->activeSelf()) << "back in its pool";
}

TEST_F(ChomperTest, TheEvolvedChomperBitesWithoutPauseAndSpitsFourSeedsAlongTheAxes) {
    chomper->Evolution();
    EXPECT_EQ(chomper->weaponInfo.WeaponType, WeaponType::Super_Chomper);
    EXPECT_EQ(chomper->m_config.m_id, 107);
    EXPECT_EQ(chomper->weaponInfo.Level, 1);
    EXPECT_TRUE(chomper->weaponInfo.IsEvolved);
    // Evolution has changed the weapon's values, so the single pet, the long life and the
    // held-back attack timer are set afresh.
    chomper->weaponInfo.Count = 1;
    chomper->weaponInfo.Life = 100;
    chomper->accumulateTime = -1000;
    auto* pet = PlantOne<ChomperPetSuper>();
    ASSERT_NE(pet, nullptr);
    EXPECT_TRUE(Live<ChomperPetMelee>().empty());

    std::vector<int> seedFrames;
    size_t seeds = 0;
    std::vector<ChomperBullet*> first;
    for (int f = 1; f <= 4 * 60; ++f) {
        RunFrames(1);
        auto now = Live<ChomperBullet>();
        // A rise in the live count marks a new volley; taking the count anew each frame lets seeds
        // that have left drop out of the baseline.
        if (now.size() > seeds) {
            seedFrames.push_back(f);
            EXPECT_EQ(now.size() - seeds, 4u) << "frame " << f;
            if (first.empty()) first = now;
        }
        seeds = now.size();
    }
    ASSERT_EQ(first.size(), 4u);
    const Vec2 dirs[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first[i]->orientation.xy(), dirs[i]);
    }
    // With no enemy at all: a bite (5 frames at 12 fps), a second's rest, the next bite.
    ASSERT_GE(seedFrames.size(), 2u);
    // A bite and its rest take about 85 frames; the bounds leave two frames below that and three
    // above.
    const int cycle = seedFrames[1] - seedFrames[0];
    EXPECT_GE(cycle, int((5.0f / 12 + 1) * 60) - 2);
    EXPECT_LE(cycle, int((5.0f / 12 + 1) * 60) + 3);
}

TEST_F(ChomperTest, ASeedIsSpentOnItsFirstEnemyAndPropsDoNotStopIt) {
    chomper->Evolution();
    chomper->accumulateTime = -1000;
    SceneObject* obj = ObjectPool::GetInstance()->GetObject(Dx_Config::BULLET_CHOMPER);
    ASSERT_NE(obj, nullptr);
    auto* seed = obj->GetComponent<ChomperBullet>();
    seed->Init(chomper, {Vec3{0, 0, 0}});
    EXPECT_EQ(seed->orientation, (Vec3{1, 0, 0})) << "no direction: along +x";

    SceneObject* prop = Scene::Create("prop");
    prop->tag = "Prop";
    std::vector<SceneObject*> opened;
    // The hook is shared by bullets and the lambda holds a reference to the local opened, so it is
    // cleared right after the contact.
    BaseBullet::openProp = [&](SceneObject* o) { opened.push_back(o); };
    seed->OnContactEnter(Collision2D{prop, nullptr, "Prop"});
    BaseBullet::openProp = nullptr;
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(seed->isAlive);

    Enemy* e = Dummy({3, 3});
    seed->OnContactEnter(ContactWith(e));
    // A hit deals 0.8 to 1.2 times this value, rounded down: for 10 that is 8 to 12.
    const float atk = chomper->weaponInfo.ATK * BaseWeapon::Stats().PowerRate;
    EXPECT_GE(Lost(e), int(std::floor(atk * 0.8f)));
    EXPECT_LE(Lost(e), int(std::floor(atk * 1.2f)));
    EXPECT_FALSE(seed->isAlive);
    EXPECT_FALSE(obj->activeSelf());
}
}  // namespace
