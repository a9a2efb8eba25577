/*
 * Checks the durian's aura, one lasting bullet that the weapon creates on its first frame in hand
 * and then keeps. The cooldown test feeds contacts to the aura by hand against enemies whose
 * collider is off, so it decides on which frames a touch happens; two further tests rely on real
 * contacts, one in the scene and one in a whole game process. The aura does not exist until a
 * frame has run after the upgrade, so tests run one before using m_bullet.
 */
#include <algorithm>

#include "../enemies/EnemyFixture.h"
#include "CloseRangeRun.h"
#include "platform/WorldRender.h"
#include "weapons/DurianBullet.h"
#include "weapons/DurianWeapon.h"

namespace {
class DurianTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        // The durian is listed once the durian guard's role is unlocked.
        DataManager::localData.unlockedRoleDic.Set(7, true);
        // The weapon list must be built after the unlock, so the battle starts here and FindDurian
        // runs after it.
        StartBattle();
        durian = FindDurian();
        ASSERT_NE(durian, nullptr);
        PlacePlayer({0, 0});
        player().SetInvincibleTime(1000);
    }
    DurianWeapon* FindDurian() {
        for (BaseWeapon* w : *stats().WeaponList)
            if (auto* d = dynamic_cast<DurianWeapon*>(w)) return d;
        return nullptr;
    }
    Collision2D ContactWith(Enemy* e) { return Collision2D{e->gameObject(), e->bodyCollider, "Enemy"}; }
    /// An enemy the test alone touches the aura with.
    Enemy* Dummy(Vec2 at) {
        Enemy* e = Spawn(EnemyType::Zombie_1, at);
        e->enemyInfo.HP = 100000;
        e->bodyCollider->SetEnabled(false);
        return e;
    }
    DurianWeapon* durian = nullptr;
};

TEST_F(DurianTest, TheAuraComesUpOnTheFirstHeldFrameAndResizesAtEveryUpgrade) {
    durian->Upgrade();
    durian->Upgrade();
    EXPECT_FALSE(durian->m_bullet) << "an upgrade before the first attack leaves the aura to it";
    RunFrames(1);
    ASSERT_TRUE(durian->m_bullet);
    DurianBullet* aura = durian->m_bullet.get();
    const float range = durian->weaponInfo.Range;
    EXPECT_NEAR(aura->gameObject()->localScale.x, range, 1e-5f);
    EXPECT_EQ(durian->shots, 1);

    // The rate is added to the range rather than multiplied: a Range of 2 would give a scale of
    // 2.5. The upgrade below must bring it in.
    stats().BallisticRangeRate = 0.5f;
    const int level = durian->weaponInfo.Level;
    durian->Upgrade();
    EXPECT_NEAR(aura->gameObject()->localScale.x, durian->weaponInfo.Range + 0.5f, 1e-5f) << "at once, level " << level + 1;
    RunSeconds(3);
    EXPECT_EQ(durian->m_bullet.get(), aura) << "one aura for the run";
    EXPECT_EQ(durian->shots, 1);

    PlacePlayer({4, -2});
    RunFrames(1);
    EXPECT_NEAR(aura->gameObject()->Position().x, 4, 1e-4f);
    EXPECT_NEAR(aura->gameObject()->Position().y, -2, 1e-4f);
}

TEST_F(DurianTest, AnEnemyInsideIsHitOncePerCooldownEvenIfItLeavesAndComesBack) {
    durian->Upgrade();
    durian->weaponInfo.CoolDownTime = 1;
    RunFrames(1);
    DurianBullet* aura = durian->m_bullet.get();
    ASSERT_NE(aura, nullptr);
    Enemy* stays = Dummy({0.5f, 0});
    Enemy* returns = Dummy({-0.5f, 0});
    aura->OnContactEnter(ContactWith(returns));
    EXPECT_LT(returns->enemyInfo.HP, 100000);
    // Read after the first touch has already hurt the returning enemy, so returnsHits counts later
    // hits alone.
    int staysHits = 0, returnsHits = 0, staysHp = stays->enemyInfo.HP, returnsHp = returns->enemyInfo.HP;
    for (int frame = 0; frame < 150; ++frame) {  // 2.5 s
        aura->OnContactStay(ContactWith(stays));
        // Hit at 0 and gone at once; back in at 0.6 s, leaves again at 0.8 s.
        if (frame == 36) aura->OnContactEnter(ContactWith(returns));
        // Frames 36 to 47 fall within the second that began with the hit at 0, so the cooldown
        // must outlive the contact.
        if (frame > 36 && frame < 48) aura->OnContactStay(ContactWith(returns));
        RunFrames(1);
        if (stays->enemyInfo.HP != staysHp) ++staysHits, staysHp = stays->enemyInfo.HP;
        if (returns->enemyInfo.HP != returnsHp) ++returnsHits, returnsHp = returns->enemyInfo.HP;
    }
    EXPECT_EQ(staysHits, 3) << "at 0, 1 and 2 s";
    EXPECT_EQ(returnsHits, 0) << "re-entering within the second adds no hit";
}

TEST_F(DurianTest, TheAuraTurnsAndItsAlphaSwingsBetweenHalfAndFull) {
    durian->Upgrade();
    RunFrames(1);
    DurianBullet* aura = durian->m_bullet.get();
    ASSERT_NE(aura, nullptr);
    const float turn0 = aura->gameObject()->Rotation();
    // Both start outside the expected range of 0.5 to 1, so the first sample replaces them.
    float lo = 2, hi = 0;
    for (int frame = 0; frame < 240; ++frame) {
        RunFrames(1);
        lo = std::min(lo, aura->alphaNum);
        hi = std::max(hi, aura->alphaNum);
    }
    EXPECT_NEAR(lo, 0.5f, 0.02f);
    EXPECT_NEAR(hi, 1.0f, 0.02f);
    // 240 frames are 4 s, and 4 times 15 is 60 degrees.
    EXPECT_NEAR(aura->gameObject()->Rotation() - turn0, 60, 0.5f) << "15° a second counter-clockwise";
    // The colour holds alpha as 0 to 255; the tolerance of 0.01 is wider than one step of 1/255.
    for (SpriteRenderer* sr : aura->spriteRenderers) EXPECT_NEAR(sr->color.a / 255.0f, aura->alphaNum, 0.01f);
}

TEST_F(DurianTest, TheAuraStandsInTheRealSceneAndLeavesWithTheRun) {
    durian->Upgrade();
    // Unlike Dummy, this enemy keeps its body collider, so the physics must find the touch.
    Enemy* e = Spawn(EnemyType::Zombie_1, {0.6f, 0});
    e->enemyInfo.HP = 100000;
    RunSeconds(1.5f);
    EXPECT_LT(e->enemyInfo.HP, 100000);
    EXPECT_GT(durian->damage, 0);
    // A handle instead of a raw pointer, because the new battle removes the object and the handle
    // must then read null.
    ObjectHandle aura(durian->m_bullet->gameObject());
    StartBattle();
    RunFrames(1);
    EXPECT_FALSE(aura.get()) << "the next run starts without it";
}

TEST(DurianRun, ADurianGuardRunDealsDamage) {
    // The durian guard starts with the durian alone.
    const char* save = R"({"isGuidedLevelUp":true,"roleid":7,"unlockedRoleDic":{"keys":[0,7],"values":[true,true]}})";
    // CloseRangeRunDamage returns -1 when the run gives no state or the weapon is not held, so
    // those cases fail here too.
    EXPECT_GT(CloseRangeRunDamage(save, "durian", "Garlic"), 0);
}
}  // namespace
