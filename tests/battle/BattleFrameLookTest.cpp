/*
 * Draws the same frame through differently configured headless renderers, saves each result as a
 * PNG and compares the files pixel by pixel. Shoot renders and saves, Compare measures, and the
 * two Expect helpers pair them: one allows small differences between plain and fast copies, the
 * other demands equality between SDL's blending and direct blending. The frames come from a
 * hand-made set of draws and from a real battle that has run for a while. The battle is not
 * stepped between shots, so both pictures show the same state.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <functional>
#include <string>
#include <unistd.h>

#include "BattleFixture.h"
#include "platform/Renderer.h"
#include "platform/Rng.h"

// The fast copies (exact-size, pre-mirrored, baked text) must look like the plain stretched ones.
namespace {
struct Difference {
    double mean = 0;       ///< mean absolute channel difference, 0..255
    double farShare = 0;   ///< share of pixels with a channel off by more than 48
    bool ok = false;
};

// Measures red, green and blue only; alpha is left out. If either image fails to load or the sizes
// differ, ok stays false and the zero figures mean nothing, so callers must assert ok before
// reading them.
Difference Compare(const std::string& a, const std::string& b) {
    Difference d;
    SDL_Surface* la = IMG_Load(a.c_str());
    SDL_Surface* lb = IMG_Load(b.c_str());
    // Both images are brought to one layout of four bytes per pixel, red first, so the loops below
    // can index x * 4 + c whatever format the loader returned.
    SDL_Surface* sa = la ? SDL_ConvertSurfaceFormat(la, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_Surface* sb = lb ? SDL_ConvertSurfaceFormat(lb, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (sa && sb && sa->w == sb->w && sa->h == sb->h) {
        double sum = 0;
        long far = 0;
        for (int y = 0; y < sa->h; ++y) {
            // Rows are stepped by pitch, not by width, because SDL may pad the end of a row.
            const auto* pa = static_cast<const uint8_t*>(sa->pixels) + y * sa->pitch;
            const auto* pb = static_cast<const uint8_t*>(sb->pixels) + y * sb->pitch;
            for (int x = 0; x < sa->w; ++x) {
                int worst = 0;
                for (int c = 0; c < 3; ++c) {
                    int diff = std::abs(int(pa[x * 4 + c]) - int(pb[x * 4 + c]));
                    sum += diff;
                    worst = std::max(worst, diff);
                }
                // A pixel counts once, by its worst channel: differences of 10, 60 and 0 add 70 to
                // sum and 1 to far.
                far += worst > 48;
            }
        }
        double pixels = double(sa->w) * sa->h;
        d.mean = sum / (pixels * 3);
        d.farShare = double(far) / pixels;
        d.ok = true;
    }
    // SDL_FreeSurface ignores null, so this one loop also cleans up after a failed load.
    for (SDL_Surface* s : {la, lb, sa, sb}) SDL_FreeSurface(s);
    return d;
}

// The process id keeps test processes running side by side from overwriting each other's pictures.
std::string TempPng(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("verdant_look_" + name + "_" + std::to_string(getpid()) + ".png")).string();
}

/// Draws `frame` three times (so sizes seen again get their cached copies) and saves the last.
std::string Shoot(bool fast, int w, int h, const std::function<void(Renderer&)>& frame, const std::string& name,
                  bool direct = true) {
    RendererConfig config;
    config.headless = true;
    config.windowWidth = w;
    config.windowHeight = h;
    config.fastCopies = fast;
    config.directBlending = direct;
    std::string error;
    auto renderer = Renderer::Create(config, &error);
    EXPECT_TRUE(renderer) << error;
    // ASSERT_TRUE cannot be used in a function that returns a value. The empty path makes the load
    // in Compare fail, so the caller's check of ok stops the test there.
    if (!renderer) return "";
    for (int i = 0; i < 3; ++i) {
        renderer->BeginFrame(Color::Hex(0x3d6b35));
        frame(*renderer);
        renderer->Present();
    }
    // Both switches are part of the name, because the two shots of one comparison must not land in
    // the same file: "kinds_fast_540" against "kinds_fast_sdl_540".
    std::string path = TempPng(name + (fast ? "_fast" : "_plain") + (direct ? "" : "_sdl") + "_" + std::to_string(w));
    EXPECT_TRUE(renderer->SaveScreenshot(path));
    return path;
}

void ExpectSameLook(int w, int h, const std::function<void(Renderer&)>& frame, const std::string& name) {
    SCOPED_TRACE(name + " at " + std::to_string(w) + "x" + std::to_string(h));
    Difference d = Compare(Shoot(false, w, h, frame, name), Shoot(true, w, h, frame, name));
    ASSERT_TRUE(d.ok);
    EXPECT_LT(d.mean, 2.0);
    EXPECT_LT(d.farShare, 0.01);
}

// Blending straight into the target must give SDL's own pixels, not merely similar ones.
void ExpectSamePixelsAsSdl(int w, int h, const std::function<void(Renderer&)>& frame, const std::string& name) {
    SCOPED_TRACE(name + " blended directly at " + std::to_string(w) + "x" + std::to_string(h));
    // Fast copies are on in both shots, so the blending route is the only setting that differs.
    Difference d = Compare(Shoot(true, w, h, frame, name, false), Shoot(true, w, h, frame, name, true));
    ASSERT_TRUE(d.ok);
    // The mean is a sum of absolute differences, so it is zero only when every compared channel is
    // equal; farShare needs no check of its own.
    EXPECT_EQ(0.0, d.mean);
}

class BattleFrameLookTest : public BattleFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Must be set before the base SetUp, which starts the battle and reads this flag to switch
        // the spawner on or off.
        withEnemies = true;
        BattleFixture::SetUp();
    }
};

// The cases the fast path treats apart: mirrored either way, flashing, faded, rotated and
// mirrored, the opaque ground faded and not, outlined text opaque and faded.
TEST_F(BattleFrameLookTest, EachKindOfDrawLooksTheSame) {
    auto frame = [](Renderer& r) {
        auto sprite = [&](const char* name, Vec2 at, Vec2 size) {
            SpriteDraw d;
            d.sprite = name;
            d.position = at;
            d.size = size;
            return d;
        };
        SpriteDraw ground = sprite("map/tile", {540, 500}, {1300, 1086});
        r.DrawSprite(ground);
        ground.position = {540, 1500};
        ground.color = Color::White().WithAlpha(200);
        r.DrawSprite(ground);
        struct Case {
            Vec2 at;
            bool flipX, flipY;
            float angle, flash;
            uint8_t alpha;
        };
        const Case cases[] = {{{200, 300}, false, false, 0, 0, 255},  {{450, 300}, true, false, 0, 0, 255},
                              {{700, 300}, false, true, 0, 0, 255},   {{950, 300}, true, true, 0, 0, 255},
                              {{200, 700}, false, false, 0, 0.6f, 255}, {{450, 700}, true, false, 0, 1, 255},
                              {{700, 700}, false, false, 0, 0, 120},  {{950, 700}, true, false, 35, 0, 255},
                              {{200, 1100}, false, true, -70, 0.5f, 200}};
        for (const Case& c : cases) {
            SpriteDraw d = sprite("enemy/Big_Halfhuman", c.at, {190, 0});
            // Height follows from the sprite's own proportions: a 200 by 300 sprite drawn 190 wide
            // becomes 285 high. The max keeps a sprite of zero width from causing a division by
            // zero.
            d.size.y = 190 * r.SpriteSize(d.sprite).y / std::max(1.0f, r.SpriteSize(d.sprite).x);
            d.flipX = c.flipX;
            d.flipY = c.flipY;
            d.angleDeg = c.angle;
            d.flashAmount = c.flash;
            d.flashColor = Color{255, 60, 60, 255};
            d.color = Color::White().WithAlpha(c.alpha);
            r.DrawSprite(d);
        }
        // Here the mirroring is asked for by a negative width instead of flipX, so that form is
        // compared as well.
        SpriteDraw mirrored = sprite("drop/gem_0", {500, 1150}, {-90, 90});
        r.DrawSprite(mirrored);
        TextDraw t;
        t.text = "1234";
        t.box = {300, 1300, 480, 120};
        t.fontSize = 61;
        t.outlineColor = Color::Black();
        t.outlineWidth = 5;
        r.DrawText(t);
        t.box.y += 150;
        t.color = Color{255, 103, 103, 140};
        r.DrawText(t);
        t.box.y += 150;
        t.angleDeg = 20;
        t.color = Color::White();
        r.DrawText(t);
    };
    ExpectSameLook(540, 960, frame, "kinds");
    ExpectSameLook(702, 1248, frame, "kinds");  // an odd scale
    ExpectSamePixelsAsSdl(540, 960, frame, "kinds");
    ExpectSamePixelsAsSdl(702, 1248, frame, "kinds");
    // 540x960 and 702x1248 are both 9:16; 640x960 is wider than that, which brings in the bars.
    ExpectSamePixelsAsSdl(640, 960, frame, "kinds");  // letterboxed: every copy goes through SDL
}

TEST_F(BattleFrameLookTest, SeededBattleFrameLooksTheSame) {
    // Seeding comes before the run so that the random draws made during it repeat from one test
    // run to the next.
    Rng::Global().Seed(5);
    player().SetInvincibleTime(1e9f);
    RunSeconds(15);
    auto frame = [](Renderer& r) { WorldRender::Draw(r, nullptr); };
    ExpectSameLook(540, 960, frame, "battle");
    ExpectSameLook(1080, 1920, frame, "battle");
    ExpectSamePixelsAsSdl(540, 960, frame, "battle");
    ExpectSamePixelsAsSdl(1080, 1920, frame, "battle");
}
}  // namespace
