/*
 * Builds small screens by hand under MainCanvas/UI and runs the layout check on them through a
 * headless renderer. Each test places labels, buttons or panels, calls Check, and looks for
 * findings by path and wording. Several tests also hold a near miss that must not be reported, so
 * a check that grows too strict fails as well as one that misses faults. Creation order matters,
 * because later siblings are drawn over earlier ones.
 */
#include "TestWorld.h"
#include "app/LayoutCheck.h"
#include "platform/Renderer.h"
#include "platform/UI.h"

// The layout check on small screens made for it: each fault it must name, and a clean screen.
namespace {
class LayoutFixture : public TestWorld {
protected:
    void SetUp() override {
        // The base class resets the scene, so it must run before the canvas is created or the
        // canvas would be lost.
        TestWorld::SetUp();
        RendererConfig config;
        config.headless = true;
        std::string error;
        renderer = Renderer::Create(config, &error);
        ASSERT_TRUE(renderer) << error;
        SceneObject* canvas = Scene::Create("MainCanvas");
        canvas->EnsureRect().Stretch();
        screens = UIBuild::Stretch(canvas, "UI");
        // The check is given the parent, and this child's name is what a finding reports as its
        // screen; paths start below it, as in "title".
        screen = UIBuild::Stretch(screens, "FixtureUI");
    }
    void TearDown() override {
        renderer.reset();
        TestWorld::TearDown();
    }
    Label* At(const std::string& name, Vec2 pos, Vec2 size, const std::string& text, float fontSize = 40) {
        // pos is the box's centre, from the screen's top-left corner.
    return UIBuild::AddLabel(UIBuild::Node(screen, name, {0, 0}, pos, size), text, fontSize);
    }
    std::vector<LayoutCheck::Finding> Check() { return LayoutCheck::Check(*renderer, screens); }
    std::unique_ptr<Renderer> renderer;
    SceneObject* screens = nullptr;
    SceneObject* screen = nullptr;
};

// No findings give an empty text, so comparing with "" both demands a clean screen and prints the
// faults when it is not.
std::string Dump(const std::vector<LayoutCheck::Finding>& found) {
    std::string s;
    for (const auto& f : found) s += f.path + " \"" + f.text + "\" " + f.problem + "\n";
    return s;
}

bool Names(const std::vector<LayoutCheck::Finding>& found, const std::string& path, const std::string& problem) {
    // Screen and path must match exactly, but the problem only has to contain the wording, so a
    // test can leave out measured numbers.
    for (const auto& f : found)
        if (f.screen == "FixtureUI" && f.path == path && f.problem.find(problem) != std::string::npos) return true;
    return false;
}

TEST_F(LayoutFixture, ALabelWiderThanItsBoxIsFound) {
    At("title", {480, 100}, {120, 60}, "A caption far too long for its box");
    auto found = Check();
    // Exactly one finding: the same fault must not be reported twice or under a second rule.
    ASSERT_EQ(found.size(), 1u) << Dump(found);
    EXPECT_TRUE(Names(found, "title", "overflows its box"));
    EXPECT_EQ(found[0].text, "A caption far too long for its box");
}

TEST_F(LayoutFixture, TwoLabelsOverlappingAreFoundAndApartAreClean) {
    // The boxes span x 150 to 450 and 300 to 600 at the same height, so they share 150 px.
    At("left", {300, 300}, {300, 60}, "Move Speed");
    At("right", {450, 300}, {300, 60}, "Pickup Range");
    EXPECT_TRUE(Names(Check(), "left", "overlaps the label right"));
    // Moved 120 px down, the 60 px tall boxes are 60 px apart and the same two labels are clean.
    screen->Find("right")->rect()->anchoredPosition.y = 420;
    EXPECT_EQ(Dump(Check()), "");
}

TEST_F(LayoutFixture, SmallTextOffScreenTextAndTextOnAButtonNotItsOwnAreFound) {
    At("tiny", {300, 500}, {300, 60}, "Luck", 18);
    // The box is centred at 1000 and 300 wide, so it reaches x 1150.
    At("edge", {1000, 700}, {300, 60}, "Achievements");
    SceneObject* btn = UIBuild::Node(screen, "okBtn", {0, 0}, {300, 900}, {300, 120});
    UIBuild::AddImage(btn, "");
    UIBuild::AddButton(btn);
    UIBuild::AddLabel(UIBuild::Node(btn, "label", {0.5f, 0.5f}, {0, 0}, {280, 100}), "OK", 40);  // its own
    // This box covers x 350 to 650 and the button x 150 to 450, yet the label is a sibling of the
    // button, not its child; the label above belongs to the button and must pass.
    At("stray", {500, 920}, {300, 60}, "Upgrade Cost");
    auto found = Check();
    EXPECT_TRUE(Names(found, "tiny", "under the 24 px minimum"));
    EXPECT_TRUE(Names(found, "edge", "leaves the screen"));
    EXPECT_TRUE(Names(found, "stray", "overlaps the button okBtn"));
    EXPECT_FALSE(Names(found, "okBtn/label", "overlaps the button")) << Dump(found);
}

TEST_F(LayoutFixture, AChineseScreenWithAnEnglishWordIsFound) {
    At("both", {540, 300}, {900, 60}, "继续上局 / Resume run");
    // "Lv." beside Chinese text must be tolerated, or level captions would be reported.
    At("lv", {540, 500}, {300, 60}, "Lv.8 仙人掌");
    auto found = LayoutCheck::Check(*renderer, screens, /*chinese=*/true);
    EXPECT_TRUE(Names(found, "both", "reads English"));
    EXPECT_FALSE(Names(found, "lv", "reads English")) << Dump(found);
    // The same screen checked without the Chinese flag gives no such finding, so the rule depends
    // on the argument.
    EXPECT_FALSE(Names(Check(), "both", "reads English"));
}

// Fingertip-sized buttons: a small one, two too close, and what is not a fault: a badge on its
// own card, a row with gaps, a button under a panel drawn over it, an unmarked button.
TEST_F(LayoutFixture, ButtonsUnderAFingertipOrTooCloseAreFound) {
    auto button = [&](SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color c = Color::White()) {
        SceneObject* b = UIBuild::Node(parent, name, {0, 0}, pos, size);
        UIBuild::AddImage(b, "", c);
        UIBuild::AddButton(b);
        return b;
    };
    // Wide enough at 300, but its height of 110 is below the 126 px limit: the smaller side
    // counts.
    button(screen, "smallBtn", {200, 200}, {300, 110});
    button(screen, "leftBtn", {200, 500}, {200, 200});
    button(screen, "rightBtn", {408, 500}, {200, 200});  // 8 px apart
    button(screen, "farBtn", {640, 500}, {200, 200});    // 32 px from its neighbour
    SceneObject* card = button(screen, "card", {540, 900}, {900, 300});
    // The badge is placed inside the card and is 130 px a side, just above the limit, so neither
    // its size nor touching its parent is a fault.
    button(card, "badgeBtn", {800, 200}, {130, 130});
    // Far below the limit, but its clear image leaves nothing to see, and it must not be reported.
    button(screen, "secretBtn", {100, 1800}, {60, 60}, Color::Clear());
    button(screen, "underBtn", {300, 1400}, {60, 60});
    // Added after underBtn and covering y 1250 to 1550, so it hides that button; created before
    // it, the panel would leave a 60 px button exposed.
    UIBuild::AddImage(UIBuild::Node(screen, "panel", {0, 0}, {540, 1400}, {1080, 300}), "");
    auto found = Check();
    EXPECT_TRUE(Names(found, "smallBtn", "is a 300x110 button, under the 126 px a finger needs")) << Dump(found);
    EXPECT_TRUE(Names(found, "leftBtn", "is 8 px from the button rightBtn"));
    // The count is what proves that the badge, the clear button, the covered one and the 32 px gap
    // were all passed over.
    EXPECT_EQ(found.size(), 2u) << Dump(found);
    // Without touch, both the size and the spacing rule are off, and the same screen is clean.
    EXPECT_EQ(Dump(LayoutCheck::Check(*renderer, screens, false, /*touch=*/false)), "");
}

TEST_F(LayoutFixture, TextUnderAPanelDrawnOverItIsNotSeen) {
    At("below", {300, 300}, {300, 60}, "Hidden words");
    SceneObject* panel = UIBuild::Node(screen, "panel", {0, 0}, {540, 400}, {1080, 600});
    UIBuild::AddImage(panel, "");
    // The panel's top-left corner is at 0,100, so this label lands at 300,300, right on the hidden
    // one; the two would be reported as overlapping if covered text still counted.
    UIBuild::AddLabel(UIBuild::Node(panel, "above", {0, 0}, {300, 200}, {300, 60}), "On top", 40);
    EXPECT_EQ(Dump(Check()), "");
}
}  // namespace
