/*
 * Drives the UI system without a window: each test builds a small node tree under one stretched
 * canvas, feeds it pointer events through the real input path and checks rectangles, clicks,
 * toggles or scroll offsets. A gesture is a series of single-event ticks, so a click takes one
 * tick for the press and another for the lift. Positions are in a 1080 by 1920 space with y
 * growing downwards, which puts a centred node at (540, 960).
 */
#include "TestWorld.h"
#include "platform/UI.h"

namespace {
class Screens : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // UISystem keeps its state in statics, so it is reset before the new canvas is built.
        UISystem::Reset();
        canvas = Scene::Create("MainCanvas");
        canvas->EnsureRect().Stretch();
    }
    void Press(Vec2 p) { Pointer(InputEvent::Type::PointerDown, p); }
    void Drag(Vec2 p) { Pointer(InputEvent::Type::PointerMove, p); }
    void Lift(Vec2 p) { Pointer(InputEvent::Type::PointerUp, p); }
    void Pointer(InputEvent::Type type, Vec2 p) {
        // The order matters: the event has to be in GameInput before HandlePointer reads it, and
        // the scene ticks last so that it runs after the UI has reacted.
        GameInput::BeginTick();
        InputEvent e;
        e.type = type;
        e.position = p;
        GameInput::Apply(e);
        UISystem::HandlePointer(canvas);
        Scene::Tick(1 / 60.f, 1 / 60.f);
    }
    SceneObject* canvas = nullptr;
};

TEST_F(Screens, AnchorsPivotsAndScaleGiveScreenRects) {
    SceneObject* panel = UIBuild::Node(canvas, "panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
    // Centred: x = 540 - 400 / 2 = 340 and y = 960 - 200 / 2 = 860.
    EXPECT_EQ(UISystem::ScreenRect(panel), (RectF{340, 860, 400, 200}));
    SceneObject* corner = UIBuild::Node(panel, "corner", {1, 0}, {-10, 10}, {20, 20});
    corner->rect()->pivot = {1, 0};
    // The anchor is the panel's top right (740, 860); the offset moves it to (730, 870), and the
    // pivot puts the node's own right edge there, so x = 730 - 20 = 710.
    EXPECT_EQ(UISystem::ScreenRect(corner), (RectF{710, 870, 20, 20}));
    panel->localScale = {0.5f, 1, 1};  // the opening zoom squeezes about the pivot
    RectF squeezed = UISystem::ScreenRect(corner);
    EXPECT_FLOAT_EQ(squeezed.x, 540 + (710 - 540) * 0.5f);
    EXPECT_FLOAT_EQ(squeezed.w, 10);
}

// The later sibling lies on top: b covers x 490 to 590 inside a, which covers 390 to 690, so a
// press at 420 reaches only a.
TEST_F(Screens, APressAndLiftInsideClicksTheTopmostButtonOnly) {
    int below = 0, above = 0;
    SceneObject* a = UIBuild::Node(canvas, "a", {0.5f, 0.5f}, {0, 0}, {300, 300});
    UIBuild::AddImage(a, "");
    UIBuild::AddButton(a)->AddListener([&] { ++below; });
    SceneObject* b = UIBuild::Node(canvas, "b", {0.5f, 0.5f}, {0, 0}, {100, 100});
    UIBuild::AddImage(b, "");
    UIBuild::AddButton(b)->AddListener([&] { ++above; });

    Press({540, 960});
    EXPECT_TRUE(b->GetComponent<Button>()->pressed);
    EXPECT_TRUE(UISystem::PointerOverUI());
    Lift({540, 960});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    Press({420, 960});  // only the big one is here
    Lift({420, 960});
    EXPECT_EQ(below, 1);

    Press({540, 960});  // sliding off before lifting cancels
    Lift({100, 100});
    EXPECT_EQ(above, 1);

    b->GetComponent<Button>()->interactable = false;
    Press({540, 960});
    Lift({540, 960});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);  // a disabled button still blocks what is below it
}

TEST_F(Screens, InactiveNodesAndLabelsAreNotHit) {
    int clicks = 0;
    SceneObject* a = UIBuild::Node(canvas, "a", {0.5f, 0.5f}, {0, 0}, {300, 300});
    UIBuild::AddImage(a, "");
    UIBuild::AddButton(a)->AddListener([&] { ++clicks; });
    SceneObject* text = UIBuild::Node(canvas, "text", {0.5f, 0.5f}, {0, 0}, {300, 300});
    UIBuild::AddLabel(text, "hello", 40);  // labels let presses through
    Press({540, 960});
    Lift({540, 960});
    EXPECT_EQ(clicks, 1);
    a->SetActive(false);
    Press({540, 960});
    Lift({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(UISystem::PointerOverUI());
}

TEST_F(Screens, TogglesFlipAndTellListenersOnlyOnChange) {
    SceneObject* t = UIBuild::Node(canvas, "t", {0.5f, 0.5f}, {0, 0}, {200, 100});
    UIBuild::AddImage(t, "");
    auto* toggle = t->AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->AddListener([&](bool on) { seen.push_back(on); });
    Press({540, 960});
    Lift({540, 960});
    toggle->SetIsOn(false);
    toggle->SetIsOnWithoutNotify(true);
    // The toggle starts on, so the click reports false; SetIsOn(false) then changes nothing, and
    // the last call turns it on silently.
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(Screens, DraggingAScrollViewScrollsWithinItsContentAndCancelsThePress) {
    SceneObject* view = UIBuild::Node(canvas, "view", {0.5f, 0.5f}, {0, 0}, {600, 400});
    UIBuild::AddImage(view, "");
    auto* sv = view->AddComponent<ScrollView>();
    SceneObject* content = UIBuild::Node(view, "content", {0.5f, 0}, {0, 0}, {600, 1000});
    content->rect()->pivot = {0.5f, 0};
    int clicks = 0;
    SceneObject* item = UIBuild::Node(content, "item", {0.5f, 0}, {0, 100}, {600, 200});
    UIBuild::AddImage(item, "");
    UIBuild::AddButton(item)->AddListener([&] { ++clicks; });

    Press({540, 860});
    Drag({540, 800});
    Drag({540, 300});
    Lift({540, 300});
    // The item begins at y 760 + 100 = 860, so the press did land on its button; the drag took the
    // click away.
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(sv->scroll, 560);  // 1000 - 400 caps it at 600; dragged 560
    Press({540, 1100});
    Drag({540, 500});
    Lift({540, 500});
    // Another 600 on top of 560 would be 1160, which the cap cuts to 600.
    EXPECT_FLOAT_EQ(sv->scroll, 600);
}
}  // namespace
