/*
 * Checks how the carambola's fruits change direction at the edge of the view and on barriers, how
 * a volley is aimed, and what a hit does to an enemy. Most tests take a single fruit from the pool
 * through OneFruit and call its bounce or contact method directly, so position and heading are
 * known exactly. The view box is centred on the player, and the remaining tests let frames run to
 * see the same rules at work in flight.
 */
#include <cmath>

#include "HeldWeaponFixture.h"
#include "weapons/CarambolaBullet.h"
#include "weapons/CarambolaWeapon.h"

namespace {
class CarambolaTest : public HeldWeaponFixture {
protected:
    // The base has to be set up first, and a weapon that could not be held stops the test before
    // the pointer is used.
    void SetUp() override {
        HeldWeaponFixture::SetUp();
        carambola = Hold<CarambolaWeapon>(WeaponType::Laser);
        ASSERT_NE(carambola, nullptr);
    }
    // Skips the weapon's own firing. Position and heading are written after Init so that the
    // values of the test are the ones that stand. Returns null when the pool gives no fruit.
    CarambolaBullet* OneFruit(Vec2 at, Vec2 dir) {
        SceneObject* obj = ObjectPool::GetInstance()->GetObject(Dx_Config::BULLET_CARAMBOLA);
        auto* f = obj ? obj->GetComponent<CarambolaBullet>() : nullptr;
        if (!f) return nullptr;
        f->Init(carambola, {1});
        obj->SetPosition(at);
        f->orientation = dir;
        return f;
    }
    CarambolaWeapon* carambola = nullptr;
};

TEST_F(CarambolaTest, AFruitTurnsBackIntoTheViewAroundThePlayer) {
    // The centre is away from the origin, so a bounce measured from the world's origin would fail.
    // The box covers x from 17 to 23 and y from -10 to 0.
    const Vec2 c{20, -5}, half{3, 5};
    struct Case {
        const char* what;
        Vec2 at, dir, expected;
    } cases[] = {
        {"inside", {1, 1}, {0.6f, 0.8f}, {0.6f, 0.8f}},
        {"reaches the right edge moving right", {3, 0}, {1, 0}, {-1, 0}},
        {"still beyond it a frame later, moving left", {3.05f, 0}, {-1, 0}, {-1, 0}},
        {"beyond the left edge heading in", {-3.2f, 1}, {0.6f, 0.8f}, {0.6f, 0.8f}},
        {"reaches the top", {0, 5}, {0.6f, 0.8f}, {0.6f, -0.8f}},
        {"reaches the bottom", {1, -5.1f}, {-0.6f, -0.8f}, {-0.6f, 0.8f}},
        {"the top right corner", {3.1f, 5.1f}, {0.6f, 0.8f}, {-0.6f, -0.8f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CarambolaBullet* f = OneFruit(c + k.at, k.dir);
        ASSERT_NE(f, nullptr);
        f->BounceOffView(c, half);
        EXPECT_EQ(f->orientation, k.expected);
        f->OnDesObj();
    }
}

TEST_F(CarambolaTest, InFlightTheViewBoxFollowsThePlayer) {
    home = {50, 0};
    PlacePlayer(home);
    // Starts 0.01 inside the right edge, so a single frame of flight takes it to the edge and
    // turns it.
    CarambolaBullet* f = OneFruit(home + Vec2{GameConfig::ViewWidth - 0.01f, 0}, {1, 0});
    RunFrames(1);
    EXPECT_EQ(f->orientation, (Vec2{-1, 0}));
    RunFrames(10);
    EXPECT_LT(f->gameObject()->Position().x, home.x + GameConfig::ViewWidth);
}

TEST_F(CarambolaTest, AFruitGlancesOffTheSideOrTheTopOfABarrierBox) {
    SceneObject* rock = Scene::Create("rock");
    rock->tag = "Barrier";
    rock->SetPosition(Vec2{0, 0.15f});
    auto* box = rock->AddComponent<BoxCollider2D>();
    box->size = {1, 0.6f};
    // The offset cancels the height of the node, which centres the box on the origin with half
    // sizes 0.5 and 0.3. Measured from the node instead, the box would reach up to 0.45 and the
    // point at y 0.4 would no longer lie above it.
    box->offset = {0, -0.15f};
    RunFrames(1);
    struct Case {
        const char* what;
        Vec2 at, dir, expected;
    } cases[] = {
        {"right side, moving in", {0.6f, 0}, {-0.8f, 0.6f}, {0.8f, 0.6f}},
        {"left side, moving in", {-0.6f, 0.1f}, {0.8f, -0.6f}, {-0.8f, -0.6f}},
        {"right side, already moving away", {0.6f, 0}, {0.8f, 0.6f}, {0.8f, -0.6f}},
        {"top, moving in", {0.1f, 0.4f}, {0.6f, -0.8f}, {0.6f, 0.8f}},
        {"bottom, moving in", {-0.2f, -0.4f}, {0.6f, 0.8f}, {0.6f, -0.8f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CarambolaBullet* f = OneFruit(k.at, k.dir);
        ASSERT_NE(f, nullptr);
        f->OnContactEnter(Collision2D{rock, box, "Barrier"});
        EXPECT_EQ(f->orientation, k.expected);
        f->OnDesObj();
    }
}

TEST_F(CarambolaTest, TheFirstFruitOfAVolleyAimsTheOthersFlyAnywhere) {
    player().orientation = {0, 1};
    carambola->weaponInfo.Count = 4;
    carambola->Attack();
    // One interval for each of the four fruits, plus a margin.
    RunSeconds(4 * carambola->weaponInfo.AtkInterval + 0.1f);
    auto fruits = Live<CarambolaBullet>();
    ASSERT_EQ(fruits.size(), 4u);
    EXPECT_EQ(carambola->shots, 4);
    EXPECT_EQ(fruits[0]->orientation, (Vec2{0, 1})) << "no enemy near: the facing";
    for (size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(fruits[i]->orientation.Length(), 1, 1e-4f);
        EXPECT_NE(fruits[i]->orientation, fruits[i - 1]->orientation);
    }
}

TEST_F(CarambolaTest, AHitPushesTheEnemyAwayFromThePlayerNotFromTheFruit) {
    Enemy* e = Dummy({2, 0});
    // The fruit is above the enemy and moving down, so a push from the fruit would show in y. The
    // velocity must point along +x, away from the player.
    CarambolaBullet* f = OneFruit({2, 0.5f}, {0, -1});
    f->OnContactEnter(ContactWith(e));
    const float atk = carambola->weaponInfo.ATK * BaseWeapon::Stats().PowerRate;
    // Damage may vary by a fifth either way around attack times power rate, rounded down at both
    // ends.
    EXPECT_GE(Lost(e), int(std::floor(atk * 0.8f)));
    EXPECT_LE(Lost(e), int(std::floor(atk * 1.2f)));
    RunFrames(1);
    const Vec2 v = e->rigidbody->velocity();
    EXPECT_GT(v.x, 0.01f);
    EXPECT_NEAR(v.y, 0, 1e-4f);
    EXPECT_TRUE(f->isAlive) << "pierces";
}
}  // namespace
