/*
 * Checks how touch, keys and stick become the player's velocity and facing, and how the camera and
 * the map tiles follow the player. Input events go into the shared GameInput state, and the next
 * frame turns them into movement. The direction is rounded to two decimals per axis and multiplied
 * by 2.75 and the move speed rate. Screen y grows downwards and world y upwards, so a finger moved
 * to a smaller y means walking up.
 */
#include "BattleFixture.h"
#include "battle/BattleMath.h"
#include "battle/MapController.h"
#include "platform/GameInput.h"
#include "platform/UI.h"

namespace {
class MovementTest : public BattleFixture {
protected:
    // Each helper runs one frame after its event, so the velocity can be read right after the
    // call.
    void Press(Vec2 px) {
        GameInput::Apply({InputEvent::Type::PointerDown, px});
        RunFrames(1);
    }
    void MoveTo(Vec2 px) {
        GameInput::Apply({InputEvent::Type::PointerMove, px});
        RunFrames(1);
    }
    Vec2 velocity() { return player().Velocity(); }
    bool facesRight() { return panel->playerparent->localScale.x > 0; }
};

TEST(BattleMathTest, RoundsToTwoDecimalsWithHalvesToEven) {
    // 0.125 and 0.375 are exact in binary, so they are true halves: 12.5 goes to the even 12 and
    // 37.5 to the even 38. Plain rounding away from zero would give 0.13 for the first.
    struct Case {
        float in, out;
    } cases[] = {{0.125f, 0.12f}, {0.375f, 0.38f}, {-0.125f, -0.12f}, {0.7071f, 0.71f}, {1, 1}, {0, 0}, {0.005f, 0.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(BattleMath::Round2(c.in), c.out) << c.in;
}

TEST_F(MovementTest, FirstTouchOnlyRecordsTheCentreThenDirectionAloneSetsTheVelocity) {
    Press({500, 1000});
    EXPECT_TRUE(panel->moveController->isDown);
    EXPECT_EQ(velocity(), Vec2{}) << "no movement in the first frame of a drag";
    struct Case {
        Vec2 finger;
        Vec2 velocity;
        bool right;
    } cases[] = {
        {{500, 700}, {0, 2.75f}, false},      // straight up: x is 0, so the figure faces left
        {{501, 1000}, {2.75f, 0}, true},      // one pixel right: full speed
        {{400, 1100}, {-0.71f * 2.75f, -0.71f * 2.75f}, false},
        {{500, 1000}, {0, 0}, false},         // back on the centre: standing, still walking
    };
    // All cases belong to one drag whose centre stays at (500, 1000). For (400, 1100) the offset
    // is 100 left and 100 down, so each axis is 0.7071, rounded to 0.71, and 0.71 * 2.75 = 1.9525.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y);
        MoveTo(c.finger);
        EXPECT_NEAR(velocity().x, c.velocity.x, 1e-5f);
        EXPECT_NEAR(velocity().y, c.velocity.y, 1e-5f);
        EXPECT_EQ(facesRight(), c.right);
        // Holds in the last case too, where the velocity is zero: the state follows the held
        // finger, and Idle comes only with the release.
        EXPECT_EQ(player().playerState, PlayerState::Walk);
    }
    GameInput::Apply({InputEvent::Type::PointerUp, {500, 1000}});
    RunFrames(1);
    EXPECT_FALSE(panel->moveController->isDown);
    EXPECT_EQ(player().playerState, PlayerState::Idle);
}

TEST_F(MovementTest, SpeedFollowsThePreparedMoveSpeedRateAndTheCameraFollows) {
    // Written to the prepared record while the run is on, and the run must use it: 2.75 * 1.1 =
    // 3.025 units in a second.
    stats().MoveSpeedRate = 1.1f;
    Press({500, 1000});
    MoveTo({900, 1000});
    // Read after MoveTo, whose own frame has already moved the player.
    const float x0 = panel->playerNode->Position().x;
    RunSeconds(1);
    EXPECT_NEAR(panel->playerNode->Position().x - x0, 2.75f * 1.1f, 0.01f);
    Vec3 cam = Camera::main()->gameObject()->localPosition;
    EXPECT_FLOAT_EQ(cam.x, panel->playerNode->Position().x);
    EXPECT_FLOAT_EQ(cam.z, -8);
}

TEST_F(MovementTest, KeysAndStickSteerOnlyWithoutADrag) {
    GameInput::keysHeld[int(Key::D)] = true;
    GameInput::keysHeld[int(Key::W)] = true;
    RunFrames(1);
    EXPECT_NEAR(velocity().x, 0.71f * 2.75f, 1e-5f);
    EXPECT_NEAR(velocity().y, 0.71f * 2.75f, 1e-5f);
    EXPECT_TRUE(facesRight());
    Press({500, 1000});
    // The finger is 200 pixels below the centre while D and W are still held. Any influence of the
    // keys would lift the y value above -2.75.
    MoveTo({500, 1200});
    EXPECT_NEAR(velocity().y, -2.75f, 1e-5f) << "the drag wins over the keys";
    // Clears the held keys and the drag, since either would hide what the stick does.
    GameInput::Reset();
    GameInput::stick = {-0.1f, 0.1f};
    RunFrames(1);
    EXPECT_EQ(velocity(), Vec2{}) << "a resting stick's drift does not steer";
    // A tilt of 0.6 already gives the full 2.75, so past the resting zone the stick sets the
    // direction and not the speed.
    GameInput::stick = {-0.6f, 0};
    RunFrames(1);
    EXPECT_NEAR(velocity().x, -2.75f, 1e-5f);
}

TEST_F(MovementTest, AFingerOnAScreenButtonDoesNotSteer) {
    SceneObject* canvas = Scene::Create("TestCanvas");
    canvas->EnsureRect().Stretch();
    SceneObject* node = UIBuild::Node(canvas, "btn", {0, 0}, {100, 100}, {200, 200});
    UIBuild::AddImage(node, "");
    int clicks = 0;
    UIBuild::AddButton(node)->AddListener([&] { ++clicks; });
    // The order matters: the UI handles the pointer before the battle's frame runs, so a press on
    // the button is taken before steering could use it.
    auto frame = [&](InputEvent::Type type, Vec2 p) {
        GameInput::BeginTick();
        GameInput::Apply({type, p});
        UISystem::HandlePointer(canvas);
        RunFrames(1);
    };
    frame(InputEvent::Type::PointerDown, {100, 100});
    frame(InputEvent::Type::PointerMove, {150, 100});
    EXPECT_EQ(velocity(), Vec2{});
    // The finger slid 50 pixels but is still on the button, so the release counts as a click.
    frame(InputEvent::Type::PointerUp, {150, 100});
    EXPECT_EQ(clicks, 1);
    frame(InputEvent::Type::PointerDown, {600, 1000});  // open field: a drag
    frame(InputEvent::Type::PointerMove, {700, 1000});
    EXPECT_NEAR(velocity().x, 2.75f, 1e-5f);
}

TEST_F(MovementTest, PausedTouchDoesNothing) {
    GameConfig::IsPause = true;
    Press({500, 1000});
    MoveTo({900, 1000});
    EXPECT_FALSE(panel->moveController->isDown);
    GameConfig::IsPause = false;
    // No new event is sent. The finger still held is enough to begin a drag, centred where it is
    // now, at 900, and not where it was pressed, at 500.
    RunFrames(1);
    EXPECT_TRUE(panel->moveController->isDown);
    EXPECT_EQ(panel->moveController->touchStartPos, (Vec2{900, 1000})) << "the held finger starts a new drag";
}

TEST_F(MovementTest, MapBlockJumpsWhenThePlayerCrossesATileMiddle) {
    // The position snaps to multiples of 12 across and 10.02 up, changing at half a tile. A middle
    // belongs to the higher tile, so 6 gives 12 while -6 gives 0.
    ASSERT_EQ(MapController::BlockPosition({5.9f, 0}).x, 0);
    ASSERT_EQ(MapController::BlockPosition({6.0f, 0}).x, 12);
    EXPECT_FLOAT_EQ(MapController::BlockPosition({0, 5.0f}).y, 0);
    EXPECT_FLOAT_EQ(MapController::BlockPosition({0, 5.02f}).y, 10.02f);
    EXPECT_FLOAT_EQ(MapController::BlockPosition({-6.0f, -5.02f}).x, 0);
    PlacePlayer({6.0f, 0});
    RunFrames(1);
    EXPECT_FLOAT_EQ(panel->mapController->mapParent->localPosition.x, 12);
}

TEST_F(MovementTest, EveryRunLaysExactlyTwentyTilesAndBossLevelsHaveNoBarriers) {
    // Repeated starts must replace the tiles. If they were added to the old ones, the count would
    // grow past twenty.
    StartBattle();
    StartBattle();
    RunFrames(1);
    SceneObject* tiles = panel->mapController->mapParent;
    ASSERT_EQ(tiles->childCount(), 20u);
    Dx_Config::isBossLevel = true;
    // Lays the tiles again, now with the boss flag set. The children of a tile are its barriers,
    // which remain in place but inactive.
    panel->mapController->Init();
    RunFrames(1);
    ASSERT_EQ(tiles->childCount(), 20u);
    for (auto& t : tiles->children())
        for (auto& b : t->children()) EXPECT_FALSE(b->activeSelf());
    Dx_Config::isBossLevel = false;
}
}  // namespace
