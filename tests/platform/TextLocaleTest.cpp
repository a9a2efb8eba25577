#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/TextLocale.h"
#include "platform/UI.h"

namespace {
// Measures every character as half the font size wide, one line as 1.2 sizes tall (wrapping at
// spaces), and keeps the text draws.
class TextRecorder : public Renderer {
public:
    std::vector<TextDraw> texts;
    std::vector<std::string> strings;
    void BeginFrame(Color) override {}
    void DrawSprite(const SpriteDraw&) override {}
    void DrawSliced(std::string_view, const RectF&, float, float, Color) override {}
    void DrawRect(const RectF&, Color, float) override {}
    void DrawText(const TextDraw& d) override {
        texts.push_back(d);
        strings.emplace_back(d.text);
    }
    Vec2 MeasureText(std::string_view t, float size, float wrap) override {
        float w = float(t.size()) * size * 0.5f;
        int lines = wrap > 0 ? int(std::ceil(w / wrap)) : 1;
        return {wrap > 0 ? std::min(w, wrap) : w, float(std::max(lines, 1)) * size * 1.2f};
    }
    void SetClip(const std::optional<RectF>&) override {}
    void Present() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    bool HasSprite(std::string_view) override { return true; }
    Vec2 SpriteSize(std::string_view) override { return {8, 8}; }
    void ToggleFullscreen() override {}
    Vec2 WindowToDesign(Vec2 p) const override { return p; }
};

class TextLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Reset();
        canvas_ = Scene::Create("MainCanvas");
        canvas_->EnsureRect().Stretch();
    }
    void TearDown() override {
        TextLocale::Reset();
        Scene::Reset();
    }
    Label* LabelIn(Vec2 size, const std::string& text, bool wrap = false) {
        Label* l = UIBuild::AddLabel(UIBuild::Node(canvas_, "l", {0.5f, 0.5f}, {0, 0}, size), text, 40);
        l->wrap = wrap;
        return l;
    }
    static void English() {
        TextLocale::Set([](const std::string& s) { return s == "开始" ? std::string("Start the adventure") : s; },
                        FontFace::Latin);
    }
    SceneObject* canvas_ = nullptr;
    TextRecorder r;
};
}  // namespace

TEST_F(TextLocaleTest, ATranslationLongerThanItsBoxShrinksToTheReadableMinimumAndAuthoredTextKeepsItsSize) {
    LabelIn({200, 60}, "开始");  // 19 characters at 40 px need 380 px
    UISystem::Draw(r, canvas_);
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_EQ(r.strings[0], "开始");
    EXPECT_FLOAT_EQ(r.texts[0].fontSize, 40);
    EXPECT_EQ(r.texts[0].face, FontFace::Cjk);

    English();
    UISystem::Draw(r, canvas_);
    ASSERT_EQ(r.texts.size(), 2u);
    EXPECT_EQ(r.strings[1], "Start the adventure");
    EXPECT_EQ(r.texts[1].face, FontFace::Latin);
    // It would fit at 20 px; it stops at the minimum and overflows, which the layout check reports.
    EXPECT_FLOAT_EQ(r.texts[1].fontSize, kMinReadableFontSize);

    r.texts.clear();
    r.strings.clear();
    canvas_->GetChild(0)->rect()->sizeDelta = {260, 60};
    UISystem::Draw(r, canvas_);
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_LE(r.MeasureText(r.strings[0], r.texts[0].fontSize, 0).x, 260.0f);
    EXPECT_GT(r.texts[0].fontSize, kMinReadableFontSize);
}

TEST_F(TextLocaleTest, AWrappedTranslationShrinksUntilItsLinesFitTheBoxHeight) {
    Label* l = LabelIn({200, 100}, "开始", /*wrap=*/true);
    English();
    UISystem::Draw(r, canvas_);
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_LE(r.MeasureText(r.strings[0], r.texts[0].fontSize, 200).y, 100.5f);
    // A text set later is translated on the next frame; a switch back restores the authored one.
    l->text = "暂停";
    TextLocale::Reset();
    UISystem::Draw(r, canvas_);
    EXPECT_EQ(r.strings.back(), "暂停");
    EXPECT_FLOAT_EQ(r.texts.back().fontSize, 40);
}

// The player's text size grows small print as far as its box allows, never past the size of a
// heading, never taller than its box and never breaking a word; one that already had to shrink
// at the authored size keeps that size rather than overflow, and the logo keeps its own.
TEST_F(TextLocaleTest, ALargerTextSizeGrowsLabelsOnlyAsFarAsTheirBoxes) {
    struct Case {
        Vec2 box;
        const char* text;
        float fontSize;
        float expected;
        bool wrap = false;
        bool keep = false;
    };
    const Case cases[] = {
        {{400, 80}, "abcd", 40, 60},             // room for all of 150 %
        {{100, 80}, "abcd", 40, 48},             // fits at 100 %, grows until the box is full (96 px of room)
        {{200, 80}, "abcdefghij", 40, 38.4f},    // already shrunk at 100 %: stays at what fits
        {{900, 200}, "abcd", 30, 45},            // small print: all of 150 %
        {{900, 200}, "abcd", 50, 60},            // up to a heading's size, no further
        {{900, 200}, "abcd", 80, 80},            // a heading reads already
        {{400, 36}, "abcd", 40, 40},             // its line already overhangs the box: no taller
        {{130, 200}, "abcde fgh", 40, 46.72f, true},  // 60 px would break "abcde" across two lines
        {{400, 80}, "abcd", 40, 40, false, true},     // the logo's lettering
    };
    Label::textScale = 1.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" at ") + std::to_string(int(c.fontSize)) + " in " + std::to_string(int(c.box.x)) +
                     "x" + std::to_string(int(c.box.y)));
        Scene::Reset();
        canvas_ = Scene::Create("MainCanvas");
        canvas_->EnsureRect().Stretch();
        Label* l = LabelIn(c.box, c.text, c.wrap);
        l->fontSize = c.fontSize;
        l->keepSize = c.keep;
        r.texts.clear();
        r.strings.clear();
        UISystem::Draw(r, canvas_);
        ASSERT_EQ(r.texts.size(), 1u);
        EXPECT_NEAR(r.texts[0].fontSize, c.expected, 0.01f);
        // The layout check reads the same size the frame draws.
        UINodeFrame f;
        ASSERT_TRUE(UISystem::NodeFrame(l->gameObject(), f));
        EXPECT_NEAR(l->Layout(r, f).designSize, c.expected, 0.01f);
    }
    Label::textScale = 1;
}
