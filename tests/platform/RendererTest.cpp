#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>
#include <unistd.h>

#include "platform/Archive.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/SdlRenderer.h"
#include "platform/SdlTextureCache.h"

namespace {
constexpr Color kBackground{20, 40, 60, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};

std::string TempPng(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("verdant_render_" + name + "_" + std::to_string(getpid()) + ".png")).string();
}

/// The renderer's screenshot read back as RGBA bytes, row after row.
std::vector<uint8_t> ShotBytes(Renderer& renderer, const std::string& name) {
    const std::string path = TempPng(name);
    EXPECT_TRUE(renderer.SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    std::vector<uint8_t> bytes;
    if (rgba)
        for (int y = 0; y < rgba->h; ++y)
            bytes.insert(bytes.end(), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                         static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + rgba->w * 4);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
    return bytes;
}

/// A screenshot read back from its PNG; pixels are looked up in design coordinates.
class Shot {
public:
    Shot(const std::string& path, float scale) : m_scale(scale) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded) m_surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Shot() { SDL_FreeSurface(m_surface); }
    bool Ok() const { return m_surface != nullptr; }
    int Width() const { return m_surface->w; }
    int Height() const { return m_surface->h; }
    Color AtWindow(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    Color At(float designX, float designY) const { return AtWindow(int(designX * m_scale), int(designY * m_scale)); }

private:
    SDL_Surface* m_surface = nullptr;
    float m_scale;
};

bool Near(Color a, Color b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(Color c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + ")";
}

#define EXPECT_COLOR(shot, x, y, expected) \
    EXPECT_TRUE(Near((shot).At(x, y), expected)) << "at " << (x) << "," << (y) << " got " << Describe((shot).At(x, y))

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(Archive::Open(std::string(VERDANT_SOURCE_DIR) + "/tests/fixtures/render"));
        std::string error;
        RendererConfig config;
        config.headless = true;
        renderer = Renderer::Create(config, &error);
        ASSERT_TRUE(renderer) << error;
        renderer->BeginFrame(kBackground);
    }
    void TearDown() override {
        renderer.reset();
        Archive::Close();
    }

    /// Presents the frame and reads it back (the surface is 540x960: half the design size).
    std::unique_ptr<Shot> Capture(const std::string& name) {
        renderer->Present();
        std::string path = TempPng(name);
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        auto shot = std::make_unique<Shot>(path, 0.5f);
        EXPECT_TRUE(shot->Ok()) << path;
        return shot;
    }

    SpriteDraw Sprite(const char* name, Vec2 position, Vec2 size) {
        SpriteDraw d;
        d.sprite = name;
        d.position = position;
        d.size = size;
        return d;
    }

    std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererTest, SpritesRectAndTextLandWhereDrawn) {
    renderer->DrawSprite(Sprite("red", {300, 300}, {400, 200}));  // spans 100..500 x 200..400
    SpriteDraw png = Sprite("blue", {700, 300}, {160, 80});
    png.pivot = {0, 0};  // top-left at 700,300
    renderer->DrawSprite(png);
    renderer->DrawRect({100, 600, 300, 100}, Color{0, 255, 0, 255});
    TextDraw text;
    text.text = "中文 Verdant";
    text.box = {100, 900, 880, 200};
    text.fontSize = 80;
    renderer->DrawText(text);
    auto shot = Capture("basic");
    ASSERT_TRUE(shot->Ok());
    EXPECT_EQ(shot->Width(), 540);
    EXPECT_EQ(shot->Height(), 960);

    EXPECT_COLOR(*shot, 300, 300, kRed);
    EXPECT_COLOR(*shot, 120, 220, kRed);
    EXPECT_COLOR(*shot, 300, 150, kBackground);
    EXPECT_COLOR(*shot, 550, 300, kBackground);
    EXPECT_COLOR(*shot, 780, 340, kBlue);
    EXPECT_COLOR(*shot, 680, 340, kBackground);
    EXPECT_COLOR(*shot, 780, 420, kBackground);
    EXPECT_COLOR(*shot, 250, 650, (Color{0, 255, 0, 255}));
    EXPECT_COLOR(*shot, 250, 750, kBackground);

    int textPixels = 0, strayPixels = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            Color c = shot->AtWindow(x, y);
            bool bright = c.r > 200 && c.g > 200 && c.b > 200;
            bool inBox = x >= 50 && x < 490 && y >= 450 && y < 550;
            (inBox ? textPixels : strayPixels) += bright;
        }
    EXPECT_GT(textPixels, 200);
    EXPECT_EQ(strayPixels, 0);
}

TEST_F(RendererTest, ColourRotationAndFlash) {
    SpriteDraw tinted = Sprite("ui/square", {200, 200}, {200, 200});
    tinted.color = Color{0, 128, 0, 255};  // green sprite, half green
    renderer->DrawSprite(tinted);

    SpriteDraw turned = Sprite("red", {600, 400}, {400, 200});
    turned.pivot = {0, 0.5f};
    turned.angleDeg = 90;  // counter-clockwise: from the pivot it now reaches up, x 500..700, y 0..400
    renderer->DrawSprite(turned);

    SpriteDraw flashed = Sprite("blue", {300, 800}, {200, 100});
    flashed.flashColor = Color{255, 255, 0, 255};
    flashed.flashAmount = 1;
    renderer->DrawSprite(flashed);

    SpriteDraw faded = Sprite("red", {800, 800}, {200, 100});
    faded.color = Color::White().WithAlpha(0);
    faded.flashAmount = 1;
    renderer->DrawSprite(faded);

    auto shot = Capture("tint");
    EXPECT_COLOR(*shot, 200, 200, (Color{0, 128, 0, 255}));
    EXPECT_COLOR(*shot, 600, 50, kRed);
    EXPECT_COLOR(*shot, 600, 350, kRed);
    EXPECT_COLOR(*shot, 750, 300, kBackground);
    EXPECT_COLOR(*shot, 600, 500, kBackground);
    EXPECT_COLOR(*shot, 300, 800, (Color{255, 255, 0, 255}));
    EXPECT_COLOR(*shot, 800, 800, kBackground);
}

struct FillCase {
    const char* label;
    FillMethod fill;
    float amount;
    Vec2 shown[2];   // points that must be red
    Vec2 hidden[2];  // points that must stay background
};

TEST_F(RendererTest, FillShowsTheRightPart) {
    // The sprite is drawn at 540,960 with size 400x400: spans 340..740 x 760..1160.
    const FillCase cases[] = {
        {"horizontal half", FillMethod::Horizontal, 0.5f, {{400, 960}, {520, 800}}, {{560, 960}, {700, 1100}}},
        {"vertical half", FillMethod::Vertical, 0.5f, {{540, 1100}, {380, 1000}}, {{540, 820}, {700, 900}}},
        {"radial quarter", FillMethod::Radial360, 0.25f, {{640, 860}, {700, 800}}, {{440, 860}, {640, 1060}}},
        {"radial three quarters", FillMethod::Radial360, 0.75f, {{440, 1060}, {640, 1060}}, {{440, 860}, {380, 800}}},
        {"full", FillMethod::Horizontal, 1.0f, {{360, 780}, {720, 1140}}, {{300, 960}, {780, 960}}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.label);
        renderer->BeginFrame(kBackground);
        SpriteDraw d = Sprite("red", {540, 960}, {400, 400});
        d.fill = c.fill;
        d.fillAmount = c.amount;
        renderer->DrawSprite(d);
        auto shot = Capture("fill");
        for (Vec2 p : c.shown) EXPECT_COLOR(*shot, p.x, p.y, kRed);
        for (Vec2 p : c.hidden) EXPECT_COLOR(*shot, p.x, p.y, kBackground);
    }
}

TEST_F(RendererTest, FillZeroDrawsNothing) {
    SpriteDraw d = Sprite("red", {540, 960}, {400, 400});
    d.fill = FillMethod::Radial360;
    d.fillAmount = 0;
    renderer->DrawSprite(d);
    auto shot = Capture("fill0");
    EXPECT_COLOR(*shot, 540, 960, kBackground);
    EXPECT_COLOR(*shot, 600, 800, kBackground);
}

TEST_F(RendererTest, MissingSpriteDrawsNothingAndWarnsOnce) {
    Log::SetQuiet(true);
    Log::ClearHistory();
    for (int i = 0; i < 3; ++i) renderer->DrawSprite(Sprite("no/such", {540, 960}, {400, 400}));
    Log::SetQuiet(false);
    int warnings = 0;
    for (const Log::Line& line : Log::History())
        warnings += line.level == Log::Level::Warning && line.text.find("missing sprite no/such") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(renderer->HasSprite("no/such"));
    auto shot = Capture("missing");
    EXPECT_COLOR(*shot, 540, 960, kBackground);
}

TEST_F(RendererTest, SpriteSizeIsTheNaturalSize) {
    EXPECT_EQ(renderer->SpriteSize("red"), (Vec2{64, 32}));         // viewBox
    EXPECT_EQ(renderer->SpriteSize("ui/square"), (Vec2{50, 40}));   // width/height
    EXPECT_EQ(renderer->SpriteSize("blue"), (Vec2{16, 8}));         // PNG pixels
    EXPECT_EQ(renderer->SpriteSize("no/such"), (Vec2{0, 0}));
    EXPECT_TRUE(renderer->HasSprite("ui/square"));
    EXPECT_TRUE(renderer->HasSprite("blue"));
}

TEST_F(RendererTest, ClipLimitsLaterDrawsUntilCleared) {
    renderer->SetClip(RectF{200, 200, 200, 200});
    renderer->DrawRect({0, 0, 1080, 1920}, kRed);
    renderer->SetClip(std::nullopt);
    renderer->DrawRect({0, 1500, 1080, 100}, kBlue);
    auto shot = Capture("clip");
    EXPECT_COLOR(*shot, 300, 300, kRed);
    EXPECT_COLOR(*shot, 100, 300, kBackground);
    EXPECT_COLOR(*shot, 300, 500, kBackground);
    EXPECT_COLOR(*shot, 540, 1550, kBlue);
}

// The frame's fill waits until opaque copies show whether it would be seen: where they leave a
// gap the fill shows, not what the frame before left there.
TEST_F(RendererTest, FillShowsOnlyWhereOpaqueCopiesLeaveAGap) {
    constexpr Color kGreen{0, 255, 0, 255};
    renderer->Present();
    auto frame = [&](Color clear, Vec2 at, Vec2 size) {
        renderer->BeginFrame(clear);
        renderer->DrawSprite(Sprite("red", at, size));
    };
    for (int i = 0; i < 3; ++i) {  // from the third frame on, the sprite's opaque copy is cached
        frame(kGreen, {540, 960}, {1200, 2000});
        renderer->Present();
    }
    frame(kBlue, {540, 960}, {1200, 2000});
    auto covered = Capture("fill_covered");
    EXPECT_COLOR(*covered, 2, 2, kRed);
    EXPECT_COLOR(*covered, 1076, 1916, kRed);

    for (int i = 0; i < 3; ++i) {
        frame(kGreen, {540, 500}, {1200, 1000});  // covers the top half
        renderer->Present();
    }
    frame(kBlue, {540, 500}, {1200, 1000});
    auto gap = Capture("fill_gap");
    EXPECT_COLOR(*gap, 540, 500, kRed);
    EXPECT_COLOR(*gap, 540, 1500, kBlue);
    EXPECT_COLOR(*gap, 4, 1916, kBlue);
}

TEST_F(RendererTest, RotatedRectTurnsAboutItsCentre) {
    renderer->DrawRect({340, 910, 400, 100}, kRed, 90);  // becomes 100 wide, 400 tall about 540,960
    auto shot = Capture("rotrect");
    EXPECT_COLOR(*shot, 540, 800, kRed);
    EXPECT_COLOR(*shot, 540, 1120, kRed);
    EXPECT_COLOR(*shot, 380, 960, kBackground);
    EXPECT_COLOR(*shot, 700, 960, kBackground);
}

TEST_F(RendererTest, MeasureTextWrapsChineseAnywhereAndLatinAtSpaces) {
    const char* chinese = "植物守护者在竞技场中抵御一波又一波的怪物";
    Vec2 oneLine = renderer->MeasureText(chinese, 40);
    ASSERT_GT(oneLine.x, 0);
    ASSERT_GT(oneLine.y, 0);
    Vec2 wrapped = renderer->MeasureText(chinese, 40, 200);
    EXPECT_LE(wrapped.x, 200);
    EXPECT_GE(wrapped.y, oneLine.y * 3);

    Vec2 latin = renderer->MeasureText("plant keeper", 40);
    Vec2 latinWrapped = renderer->MeasureText("plant keeper", 40, latin.x * 0.8f);
    EXPECT_FLOAT_EQ(latinWrapped.y, latin.y * 2);
    EXPECT_LT(latinWrapped.x, latin.x * 0.6f);  // the longer word alone, not a split word

    EXPECT_FLOAT_EQ(renderer->MeasureText("a\nb\n", 40).y, latin.y * 3);
    EXPECT_GT(renderer->MeasureText("中", 80).x, renderer->MeasureText("中", 40).x);
}

TEST_F(RendererTest, TextAlignsInItsBoxWithOutline) {
    TextDraw text;
    text.text = "中中";
    text.box = {0, 0, 1080, 400};
    text.fontSize = 100;
    text.color = kRed;
    text.halign = HAlign::Right;
    text.valign = VAlign::Bottom;
    text.outlineColor = kBlue;
    text.outlineWidth = 6;
    renderer->DrawText(text);
    auto shot = Capture("align");
    int redLeft = 540, redRight = 0, redTop = 960, blue = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 540; ++x) {
            Color c = shot->AtWindow(x, y);
            if (Near(c, kRed, 40)) redLeft = std::min(redLeft, x), redRight = std::max(redRight, x), redTop = std::min(redTop, y);
            blue += Near(c, kBlue, 40);
        }
    EXPECT_GT(redLeft, 400);   // right-aligned: the two glyphs sit near the right edge
    EXPECT_GT(redRight, 500);
    EXPECT_GT(redTop, 130);    // bottom-aligned in a 200 px tall (window) box
    EXPECT_GT(blue, 50);
}

TEST(RendererLetterbox, WideSurfaceGetsDarkBarsAndMapsBack) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    RendererConfig config;
    config.headless = true;
    config.windowWidth = 800;  // design area 540 wide in the middle
    config.windowHeight = 960;
    std::string error;
    auto renderer = Renderer::Create(config, &error);
    ASSERT_TRUE(renderer) << error;
    renderer->BeginFrame(Color::White());
    renderer->Present();
    std::string path = TempPng("letterbox");
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    Shot shot(path, 1);
    ASSERT_TRUE(shot.Ok());
    EXPECT_EQ(shot.Width(), 800);
    Color bar = shot.AtWindow(50, 480), inside = shot.AtWindow(400, 480);
    EXPECT_LT(bar.r + bar.g + bar.b, 100) << Describe(bar);
    EXPECT_TRUE(Near(inside, Color::White())) << Describe(inside);

    Vec2 topLeft = renderer->WindowToDesign({130, 0});
    Vec2 centre = renderer->WindowToDesign({400, 480});
    EXPECT_NEAR(topLeft.x, 0, 0.5f);
    EXPECT_NEAR(topLeft.y, 0, 0.5f);
    EXPECT_NEAR(centre.x, 540, 0.5f);
    EXPECT_NEAR(centre.y, 960, 0.5f);
}

TEST(RendererCreate, ScreenshotBeforeAnyFrameFails) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    RendererConfig config;
    config.headless = true;
    std::string error;
    auto renderer = Renderer::Create(config, &error);
    ASSERT_TRUE(renderer) << error;
    Log::SetQuiet(true);
    EXPECT_FALSE(renderer->SaveScreenshot(TempPng("none")));
    Log::SetQuiet(false);
}

TEST(TextureCache, EvictsLeastRecentlyUsedBeyondBudget) {
    SdlTextureCache<std::unique_ptr<int>> cache(100);
    cache.Insert("a", std::make_unique<int>(1), 40);
    cache.Insert("b", std::make_unique<int>(2), 40);
    ASSERT_NE(cache.Find("a"), nullptr);  // a is now newer than b
    cache.Insert("c", std::make_unique<int>(3), 40);
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_NE(cache.Find("a"), nullptr);
    EXPECT_EQ(cache.Bytes(), 80u);

    cache.Resize("a", 70);  // grew past the budget: the other entry goes
    EXPECT_EQ(cache.Find("c"), nullptr);
    cache.Insert("huge", std::make_unique<int>(4), 500);  // alone over budget, still kept
    ASSERT_NE(cache.Find("huge"), nullptr);
    EXPECT_EQ(**cache.Find("huge"), 4);
    EXPECT_EQ(cache.Count(), 1u);
}

TEST(KeyNames, MapCaseInsensitively) {
    const std::pair<const char*, Key> cases[] = {
        {"W", Key::W},         {"a", Key::A},       {"S", Key::S},           {"d", Key::D},
        {"U", Key::U},         {"up", Key::Up},     {"DOWN", Key::Down},     {"Left", Key::Left},
        {"Right", Key::Right}, {"space", Key::Space}, {"Escape", Key::Escape}, {"return", Key::Return},
        {"f11", Key::F11},     {"P", Key::P},       {"Enter", Key::None},    {"", Key::None},
    };
    for (auto [name, key] : cases) EXPECT_EQ(KeyFromName(name), key) << name;
}

/// A real (dummy-driver) window: SDL maps mouse and touch to design pixels through the
/// logical size, and the event source turns them into pointer events.
TEST(EventSourceTest, TranslatesPointerKeysAndQuit) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    RendererConfig config;
    config.windowWidth = 800;  // letterboxed: the design area spans window x 130..670
    config.windowHeight = 960;
    std::string error;
    Log::SetQuiet(true);  // no accelerated renderer on the dummy driver
    auto renderer = Renderer::Create(config, &error);
    Log::SetQuiet(false);
    ASSERT_TRUE(renderer) << error;
    auto events = EventSource::Create(*renderer);
    std::vector<InputEvent> out;
    events->Poll(out);  // drop start-up events
    out.clear();

    SDL_Window* window = SDL_GetWindowFromID(1);
    Uint32 windowId = window ? SDL_GetWindowID(window) : 1;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 270;
    e.button.y = 240;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.windowID = windowId;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    SDL_PushEvent(&e);
    e.tfinger.fingerId = 8;  // a second finger is ignored
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_x;  // not a game key
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);

    events->Poll(out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].type, InputEvent::Type::PointerDown);
    EXPECT_NEAR(out[0].position.x, 280, 3);
    EXPECT_NEAR(out[0].position.y, 480, 3);
    EXPECT_EQ(out[1].type, InputEvent::Type::PointerDown);
    EXPECT_NEAR(out[1].position.x, 140, 3);
    EXPECT_NEAR(out[1].position.y, 960, 3);
    EXPECT_EQ(out[2].type, InputEvent::Type::KeyDown);
    EXPECT_EQ(out[2].key, Key::F11);
    EXPECT_EQ(out[3].type, InputEvent::Type::Quit);
}
}  // namespace

namespace {
TEST_F(RendererTest, NineSliceKeepsBordersAndLeavesNoSeams) {
    // A blue frame 10 units thick round a red middle, stretched wide with corners at 2 px/unit.
    renderer->DrawSliced("framed", {100, 100, 800, 200}, 10, 2, Color::White());
    auto shot = Capture("sliced");
    ASSERT_TRUE(shot->Ok());
    EXPECT_COLOR(*shot, 110, 200, kBlue);   // left border, 20 px wide
    EXPECT_COLOR(*shot, 890, 200, kBlue);   // right border
    EXPECT_COLOR(*shot, 500, 110, kBlue);   // top border
    EXPECT_COLOR(*shot, 500, 200, kRed);    // stretched middle
    EXPECT_COLOR(*shot, 140, 200, kRed);    // the middle starts right after the 20 px border
    for (float y = 104; y < 300; y += 2) EXPECT_COLOR(*shot, 104, y, kBlue);  // no gap between slices
}
}  // namespace

namespace {
/// A sprite holding every alpha in many colours, written where an archive folder can serve it.
std::string GradientArchive() {
    const auto dir = std::filesystem::temp_directory_path() / ("verdant_fade_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "sprites");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] =
                uint32_t((x * 4 + y) & 255) << 24 | uint32_t(x * 37 & 255) << 16 | uint32_t(y * 53 & 255) << 8 | uint32_t((x ^ y) * 11 & 255);
    EXPECT_EQ(0, IMG_SavePNG(s, (dir / "sprites" / "gradient.png").c_str()));
    SDL_FreeSurface(s);
    return dir.string();
}

/// Faded copies of one sprite, overlapping, at fades each seen once (so none has a baked copy yet),
/// into a target of w × h pixels (letterboxed unless 9:16).
std::vector<uint8_t> FadedFrame(bool direct, bool windowFormat, int w = 540, int h = 960) {
    RendererConfig config;
    config.headless = true;
    config.directBlending = direct;
    config.windowPixelFormat = windowFormat;
    config.windowWidth = w;
    config.windowHeight = h;
    std::string error;
    auto renderer = Renderer::Create(config, &error);
    EXPECT_TRUE(renderer) << error;
    if (!renderer) return {};
    renderer->BeginFrame(kBackground);
    SpriteDraw d;
    d.sprite = "gradient";
    d.size = {128, 128};  // 64 target px: the raster's own size
    for (int i = 0; i < 2; ++i) {
        d.position = {100.0f + 150 * i, 100};
        renderer->DrawSprite(d);  // the second makes the exact copy the fades start from
    }
    for (int i = 0; i < 40; ++i) {
        d.position = {58.0f + 40 * float(i % 10), 300.0f + 40 * float(i / 10)};  // the first column cut by the edge
        d.color = Color::White().WithAlpha(uint8_t(3 + i * 6));
        renderer->DrawSprite(d);
    }
    renderer->Present();
    return ShotBytes(*renderer, std::string("fades_") + (direct ? "direct" : "sdl") + (windowFormat ? "_window" : "") + std::to_string(w));
}
}  // namespace

// A faded copy blended straight into the target gives SDL's own pixels, alpha byte included,
// into a surface with an alpha byte and into one without (a window's), and behind bars on either
// side (full screen on a landscape display) with the letterbox's odd offsets and scales.
TEST(RendererFades, DirectFadesMatchSdlBitForBit) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::string dir = GradientArchive();
    ASSERT_TRUE(Archive::Open(dir));
    for (auto [w, h] : {std::pair{540, 960}, {777, 1000}, {540, 1111}})
    for (bool windowFormat : {false, true}) {
        SCOPED_TRACE((windowFormat ? "window format " : "with alpha ") + std::to_string(w) + "x" + std::to_string(h));
        const std::vector<uint8_t> sdl = FadedFrame(false, windowFormat, w, h), direct = FadedFrame(true, windowFormat, w, h);
        ASSERT_FALSE(sdl.empty());
        ASSERT_EQ(sdl.size(), direct.size());
        size_t differing = 0;
        for (size_t i = 0; i < sdl.size(); ++i) differing += sdl[i] != direct[i];
        EXPECT_EQ(0u, differing);
    }
    Archive::Close();
    std::filesystem::remove_all(dir);
}

namespace {
/// A windowed (dummy-driver) frame of a few sprites and a rect, read back as RGBA bytes; `grow`
/// resizes the window to 1080x1920 after a first frame and draws `frames` more.
std::vector<uint8_t> WindowFrame(int w, int h, bool grow, int frames, std::vector<uint8_t>* firstGrown = nullptr) {
    RendererConfig config;
    config.windowWidth = w;
    config.windowHeight = h;
    std::string error;
    Log::SetQuiet(true);  // no accelerated renderer on the dummy driver
    auto renderer = Renderer::Create(config, &error);
    Log::SetQuiet(false);
    EXPECT_TRUE(renderer) << error;
    if (!renderer) return {};
    auto read = [&](const std::string& name) { return ShotBytes(*renderer, name); };
    auto frame = [&] {
        renderer->BeginFrame(kBackground);
        SpriteDraw d;
        d.sprite = "red";
        d.position = {300, 300};
        d.size = {400, 200};
        renderer->DrawSprite(d);
        d.sprite = "framed";
        d.position = {700, 1200};
        d.size = {300, 300};
        d.angleDeg = 30;
        renderer->DrawSprite(d);
        renderer->DrawRect({100, 1600, 300, 100}, Color{0, 255, 0, 255});
        renderer->Present();
    };
    frame();
    if (!grow) return read("window_frame");
    read("window_before");  // from now on every frame is read back
    auto* access = dynamic_cast<SdlRendererAccess*>(renderer.get());
    EXPECT_TRUE(access && access->Window());
    if (!access || !access->Window()) return {};
    SDL_SetWindowSize(access->Window(), 1080, 1920);
    frame();
    if (firstGrown) *firstGrown = read("window_first_grown");
    for (int i = 0; i < frames; ++i) frame();
    return read("window_grown");
}

Color PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const uint8_t* p = rgba.data() + (size_t(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}
}  // namespace

// A window that grows (F11) shows its first frames at the old scale, stretched, and once the new
// scale's sprites are made draws exactly what a window of that size from the start draws.
TEST(RendererRescale, GrownWindowStretchesThenMatchesANewWindow) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(Archive::Open(std::string(VERDANT_SOURCE_DIR) + "/tests/fixtures/render"));
    std::vector<uint8_t> first;
    const std::vector<uint8_t> grown = WindowFrame(540, 960, true, 150, &first), fresh = WindowFrame(1080, 1920, false, 0);
    Archive::Close();
    ASSERT_EQ(size_t(1080 * 1920 * 4), fresh.size());
    ASSERT_EQ(fresh.size(), first.size());
    ASSERT_EQ(fresh.size(), grown.size());
    for (auto [x, y, c] : {std::tuple{300, 300, kRed}, {120, 220, kRed}, {300, 150, kBackground}, {550, 300, kBackground},
                           {250, 1650, Color{0, 255, 0, 255}}, {250, 1750, kBackground}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_TRUE(Near(PixelAt(first, 1080, x, y), c)) << Describe(PixelAt(first, 1080, x, y));
    }
    size_t differing = 0;
    for (size_t i = 0; i < fresh.size(); ++i) differing += grown[i] != fresh[i];
    EXPECT_EQ(0u, differing);
}
