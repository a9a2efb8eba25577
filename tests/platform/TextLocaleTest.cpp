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

TEST_F(TextLocaleTest, ATranslationLongerThanItsBoxShrinksToFitAndAuthoredTextKeepsItsSize) {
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
    EXPECT_LE(r.MeasureText(r.strings[1], r.texts[1].fontSize, 0).x, 200.0f);
    EXPECT_GT(r.texts[1].fontSize, 40 * 0.45f - 0.01f);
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

// The player's text size grows a label as far as its box allows; one that already had to
// shrink at the authored size keeps that size rather than overflow.
TEST_F(TextLocaleTest, ALargerTextSizeGrowsLabelsOnlyAsFarAsTheirBoxes) {
    struct Case {
        float width;
        const char* text;
        float expected;
    };
    const Case cases[] = {
        {400, "abcd", 60},          // room for all of 150 %
        {100, "abcd", 48},          // fits at 100 %, grows until the box is full (96 px of room)
        {200, "abcdefghij", 38.4f}, // already shrunk at 100 %: stays at what fits
    };
    Label::textScale = 1.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" in ") + std::to_string(int(c.width)));
        Scene::Reset();
        canvas_ = Scene::Create("MainCanvas");
        canvas_->EnsureRect().Stretch();
        LabelIn({c.width, 80}, c.text);
        r.texts.clear();
        r.strings.clear();
        UISystem::Draw(r, canvas_);
        ASSERT_EQ(r.texts.size(), 1u);
        EXPECT_NEAR(r.texts[0].fontSize, c.expected, 0.01f);
    }
    Label::textScale = 1;
}
