/*
 * Checks how screens are created, placed, hidden and shown again, how control is locked while they
 * open, and how the refresh list and the flying coins behave. A small canvas is built for each
 * test, with one registered screen whose component counts its showings. Time moves only through
 * RunFrames and RunSeconds, so the state right after a call can be told apart from the state once
 * the animation is over.
 */
#include "TestWorld.h"
#include "core/GameMain.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/ScreenKit.h"
#include "ui/FlyGoldUI.h"
#include "ui/UIManager.h"

namespace {
// Stands in for a real screen. Its flags are static, so they can be read without finding the
// component.
class CountingUI : public BaseUI {
public:
    static inline int shows = 0;
    // Starts as true, so reading false later proves that OnShow ran and found the node still
    // directly under the scene root.
    static inline bool parentedWhenShown = true;
    void OnShow(const UIArgs& args) override {
        ++shows;
        parentedWhenShown = gameObject()->parent() != &Scene::Root();
        BaseUI::OnShow(args);
    }
};

class ScreenManager : public TestWorld {
protected:
    // UIManager keeps static state, so it is reset before each test as well as after. The node
    // names matter too: the tests look the layer up as "MainCanvas/UI".
    void SetUp() override {
        TestWorld::SetUp();
        UIManager::Reset();
        SceneObject* canvas = Scene::Create("MainCanvas");
        canvas->EnsureRect().Stretch();
        canvas->AddChild("UI")->EnsureRect().Stretch();
        Templates::Register("RoleUI", [] {
            auto root = ScreenKit::NewScreen("RoleUI");
            root->AddComponent<CountingUI>();
            return root;
        });
        FlyGoldUI::RegisterTemplate();
        CountingUI::shows = 0;
    }
    void TearDown() override {
        UIManager::Reset();
        TestWorld::TearDown();
    }
};

TEST_F(ScreenManager, FirstShowCreatesThenParentsAndLaterShowsReuseAndReplay) {
    UIManager::ShowUI("RoleUI", UIManager::UI, {});
    SceneObject* screen = UIManager::GetUI("RoleUI");
    ASSERT_TRUE(screen);
    EXPECT_EQ(CountingUI::shows, 1);
    EXPECT_FALSE(CountingUI::parentedWhenShown);  // OnShow runs before the node is placed
    EXPECT_EQ(screen->parent(), Scene::Find("MainCanvas/UI"));
    EXPECT_FALSE(GameConfig::Controllable);
    RunFrames(12);  // 0.2 s
    EXPECT_TRUE(GameConfig::Controllable);
    EXPECT_FLOAT_EQ(screen->Find("actNode")->localScale.x, 1);

    UIManager::HideUI("RoleUI");
    // One frame more than the 12 that make 0.2 s, so the closing has finished.
    RunFrames(13);
    EXPECT_FALSE(screen->activeSelf());
    UIManager::ShowUI("RoleUI", UIManager::UI, {});
    EXPECT_EQ(UIManager::GetUI("RoleUI"), screen);
    EXPECT_EQ(CountingUI::shows, 2);
    // No frame has run since ShowUI, so a scale of 0 shows that the opening was restarted on the
    // reused node.
    EXPECT_FLOAT_EQ(screen->Find("actNode")->localScale.x, 0);  // replayed from 0
}

TEST_F(ScreenManager, ShowingAgainDuringTheCloseKeepsTheScreen) {
    UIManager::ShowUI("RoleUI", UIManager::UI, {});
    RunFrames(13);
    UIManager::HideUI("RoleUI");
    // Stops partway through the closing. The 30 frames after the new showing run well past the
    // point where the old closing would have switched the screen off.
    RunFrames(5);
    UIManager::ShowUI("RoleUI", UIManager::UI, {});
    RunFrames(30);
    EXPECT_TRUE(UIManager::GetUI("RoleUI")->activeSelf());
    EXPECT_TRUE(GameConfig::Controllable);
}

TEST_F(ScreenManager, UnknownNamesLogAndChangeNothing) {
    UIManager::HideUI("SigninUI");
    EXPECT_TRUE(Log::HistoryContains("不存在 SigninUI"));
    EXPECT_EQ(UIManager::GetUI("SigninUI"), nullptr);
    EXPECT_TRUE(Log::HistoryContains("ui 未创建"));
    EXPECT_TRUE(GameConfig::Controllable);
}

TEST_F(ScreenManager, EventListRemovesTheNewestMatchingEntryAndRaisesInOrder) {
    std::vector<int> calls;
    int a = 0, b = 0;
    UpdateUI list;
    list.Raise();  // empty: nothing happens
    list.Add(&a, "Refresh", [&] { calls.push_back(1); });
    list.Add(&b, "Refresh", [&] { calls.push_back(2); });
    list.Add(&a, "Refresh", [&] { calls.push_back(3); });
    // Two entries match this owner and name, and the later one, 3, goes. Raising then gives 1, 2.
    list.Remove(&a, "Refresh");
    list.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // The callback takes its own entry off the list while Raise is still going through it. The
    // first Raise adds 1, 2, 4 and the second only 1, 2.
    list.Add(&a, "Self", [&] { list.Remove(&a, "Self"); calls.push_back(4); });
    list.Raise();
    list.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 2, 4, 1, 2}));
}

TEST_F(ScreenManager, FlyGoldMakesTenIndexedCoinsThatAllVanishInTime) {
    UIManager::ShowFlyGold(10, RectF{900, 100, 100, 60});
    SceneObject* ui = Scene::Find("MainCanvas/UI");
    int coins = 0;
    for (auto& c : ui->children()) coins += c->GetComponent<FlyGoldUI>() ? 1 : 0;
    EXPECT_EQ(coins, 10);
    RunSeconds(1.0f);
    coins = 0;
    for (auto& c : ui->children()) coins += c->GetComponent<FlyGoldUI>() ? 1 : 0;
    EXPECT_EQ(coins, 9);  // coin 0 lives 1 s, coin i 1 + 0.05 i s
    // This makes 1.5 s in all; the last coin, number 9, lives 1 + 0.05 * 9 = 1.45 s.
    RunSeconds(0.5f);
    EXPECT_EQ(ui->childCount(), 0u);
}
}  // namespace
