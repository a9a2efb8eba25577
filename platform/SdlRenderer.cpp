#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Archive.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/SdlImageInfo.h"
#include "platform/SdlRenderer.h"
#include "platform/SdlText.h"
#include "platform/SdlTextureCache.h"

namespace {
constexpr SDL_Color kLetterbox{12, 12, 14, 255};
constexpr size_t kSpriteBudget = 256u << 20;
constexpr size_t kTextBudget = 64u << 20;
constexpr size_t kExactBudget = 64u << 20;
/// A size must be asked for this often before it gets a texture of its own: sizes that change
/// every frame (a sprite being scaled by a tween) keep being stretched from their raster.
constexpr int kExactAfterRequests = 2;
/// Flash strengths baked into sprite copies come in these steps (a step is under 2 % of the tint).
constexpr int kFlashSteps = 64;
/// So do fades baked into them: a fading flame then meets copies made for its neighbours.
constexpr int kFadeSteps = 64;
/// Opaque pictures at least this big are copied without blending. Small ones gain nothing: the
/// blender passes opaque pixels through nearly as fast, and a sprite switching modes between
/// copies costs the software renderer a new blit set-up each time.
constexpr int kOpaqueMinPixels = 256 * 256;
/// Opaque copies held back at the start of a frame while deciding whether its fill shows at all.
constexpr size_t kMaxHeldCopies = 32;
constexpr int kMinRasterSide = 16;
constexpr int kMaxRasterSide = 2048;
constexpr int kMaxExactSide = 4096;

// Angles to a tenth of a degree: a flying projectile keeps its angle, so its copy is made once.
int AngleTenths(float deg) { return int(std::lround(deg * 10)) % 3600; }

// Cache keys are built for every copy in kept buffers: numbers go in without a temporary string.
void AppendNumber(std::string& key, long v) {
    char digits[24];
    key.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
}

/// How far (target px) a turned copy's farthest pixel may sit from where the exact turn puts it.
constexpr float kTurnSlackPx = 0.5f;
constexpr int kMaxTurnStepTenths = 30;

/// The turn rounded to the nearest step that moves the sprite's farthest pixel from its pivot by
/// kTurnSlackPx: a spinning sprite then meets turned copies made before instead of needing a new
/// one (or the renderer's far dearer turn) on every frame. Whole tenths of a degree.
float SnappedTurn(float deg, int w, int h, Vec2 pivot) {
    const float reach = std::hypot(std::max(pivot.x, 1 - pivot.x) * float(w), std::max(pivot.y, 1 - pivot.y) * float(h));
    const int step = std::clamp(int(kTurnSlackPx / std::max(1.0f, reach) * kRad2Deg * 10), 1, kMaxTurnStepTenths);
    return float(std::lround(float(AngleTenths(deg)) / float(step)) * step) / 10;
}

constexpr int kMaxFontPx = 512;

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

/// Cuts the fully transparent border off a copy about to become a texture: blending those pixels
/// changes nothing, yet the software blender pays for every one (half of a battle frame's).
/// Returns the part kept, in the surface's pixels; empty when nothing shows at all.
SDL_Rect CutClearBorder(SurfacePtr& surface) {
    SDL_Surface* s = surface.get();
    SDL_LockSurface(s);
    auto row = [s](int y) { return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch); };
    auto rowClear = [&](int y) {
        const uint32_t* r = row(y);
        for (int x = 0; x < s->w; ++x)
            if (r[x] >> 24) return false;
        return true;
    };
    int y0 = 0, y1 = s->h;
    while (y0 < y1 && rowClear(y0)) ++y0;
    while (y1 > y0 && rowClear(y1 - 1)) --y1;
    int x0 = s->w, x1 = 0;
    for (int y = y0; y < y1; ++y) {
        const uint32_t* r = row(y);
        int a = 0, b = s->w;
        while (a < x0 && !(r[a] >> 24)) ++a;
        while (b > x1 && !(r[b - 1] >> 24)) --b;
        x0 = std::min(x0, a), x1 = std::max(x1, b);
    }
    SDL_UnlockSurface(s);
    if (y0 >= y1 || x0 >= x1) return {0, 0, 0, 0};
    const SDL_Rect kept{x0, y0, x1 - x0, y1 - y0};
    if (kept.w == s->w && kept.h == s->h) return kept;
    SurfacePtr cut(SDL_CreateRGBSurfaceWithFormat(0, kept.w, kept.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!cut) return {0, 0, s->w, s->h};
    SDL_Rect from = kept;
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(s, &from, cut.get(), nullptr);
    surface = std::move(cut);
    return kept;
}

/// One row of straight-alpha "over", in the very arithmetic of SDL's 32-bit blender on x86 (a
/// clear pixel leaves the target, an opaque one replaces it, the rest mix per channel in two
/// truncated halves), so a frame blended here is the frame SDL would make, four pixels a step.
void BlendRow(const uint32_t* src, uint32_t* dst, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i ff = _mm_set1_epi16(0xFF);
    const __m128i alphaWords = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m128i opaque = _mm_set1_epi32(0xFF);
    auto half = [&](__m128i s, __m128i d, __m128i a) {
        const __m128i sa = _mm_or_si128(a, alphaWords), da = _mm_xor_si128(a, ff);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, sa), 8), _mm_srli_epi16(_mm_mullo_epi16(d, da), 8));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i none = _mm_cmpeq_epi32(a, zero);
        if (_mm_movemask_epi8(none) == 0xFFFF) continue;
        const __m128i full = _mm_cmpeq_epi32(a, opaque);
        if (_mm_movemask_epi8(full) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i mixed = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a2, a2)),
                                               half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a2, a2)));
        __m128i out = _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, mixed));
        out = _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < n; ++i) {
        const uint32_t s = src[i], a = s >> 24;
        if (a == 0) continue;
        if (a == 255) {
            dst[i] = s;
            continue;
        }
        const uint32_t d = dst[i];
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
            const uint32_t sk = shift == 24 ? 255 : a;
            out |= (((sc * sk) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
        }
        dst[i] = out;
    }
}

/// Where the kept part of a copy goes, so that it lands on the very pixels it held in the whole
/// copy: the renderer truncates each scaled edge, so the whole copy's edge is found first and the
/// cut moves it by whole pixels.
SDL_FRect KeptPart(const SDL_FRect& whole, const SDL_Rect& kept, float sx, float sy) {
    auto edge = [](float v, float scale, int by) {
        const int px = int(v * scale) + by;
        return (float(px) + (px >= 0 ? 0.25f : -0.25f)) / scale;
    };
    return {edge(whole.x, sx, kept.x), edge(whole.y, sy, kept.y), (float(kept.w) + 0.25f) / sx, (float(kept.h) + 0.25f) / sy};
}

/// Rasterisation size for a longer side of `need` pixels: steps of 1.25x so that a sprite being
/// scaled by an animation re-rasterises only now and then.
int RasterBucket(float need) {
    int side = kMinRasterSide;
    while (side < need && side < kMaxRasterSide) side = std::max(side + 1, int(std::ceil(side * 1.25f)));
    return std::min(side, kMaxRasterSide);
}

/// Screen point of a sprite-local point (design px relative to the pivot), rotated
/// counter-clockwise on screen by the angle whose cos/sin are given.
SDL_FPoint Place(Vec2 origin, float lx, float ly, float c, float s) {
    return {origin.x + lx * c + ly * s, origin.y - lx * s + ly * c};
}

SDL_Color ToSdl(Color c) { return {c.r, c.g, c.b, c.a}; }

/// Multiplies two alphas (0..255) and a 0..1 factor.
uint8_t MulAlpha(uint8_t a, uint8_t b, float k = 1) {
    return uint8_t(std::clamp(std::lround(a * b / 255.0f * k), 0l, 255l));
}

class SdlRendererImpl final : public Renderer, public SdlRendererAccess {
public:
    SdlRendererImpl() : m_sprites(kSpriteBudget), m_exact(kExactBudget), m_texts(kTextBudget) {}
    ~SdlRendererImpl() override;

    bool Init(const RendererConfig& config, std::string* error);

    void BeginFrame(Color clear) override;
    void DrawSprite(const SpriteDraw& draw) override;
    void DrawSliced(std::string_view sprite, const RectF& rect, float border, float borderScale, Color color) override;
    void DrawRect(const RectF& rect, Color color, float angleDeg) override;
    void DrawText(const TextDraw& draw) override;
    Vec2 MeasureText(std::string_view text, float fontSize, float wrapWidth) override;
    Vec2 MeasureText(std::string_view text, float fontSize, float wrapWidth, FontFace face) override;
    void SetClip(const std::optional<RectF>& rect) override;
    void Present() override;
    bool SaveScreenshot(const std::string& path) override;
    bool HasSprite(std::string_view sprite) override;
    Vec2 SpriteSize(std::string_view sprite) override;
    void ToggleFullscreen() override;
    void SetCopyLog(std::vector<CopyRecord>* log) override { m_copyLog = log; }
    void ReplayCopies(const std::vector<CopyRecord>& copies) override;
    Vec2 WindowToDesign(Vec2 windowPixel) const override;
    SDL_Window* Window() const override { return m_window; }

private:
    enum class SpriteKind { Missing, Svg, Png };
    struct SpriteInfo {
        SpriteKind kind = SpriteKind::Missing;
        Vec2 natural;
        bool warned = false;
    };
    struct SpriteTexture {
        TexturePtr texture;
        TexturePtr silhouette;  // white copy for flashes, made on first use
        SurfacePtr pixels;      // the raster as ARGB8888, to make exact-size copies from
        int w = 0, h = 0;
    };
    /// A sprite at exactly the target pixel size it is drawn at, mirrored or whitened as drawn:
    /// the software renderer then copies it without stretching, flipping or blending a temporary.
    struct ExactTexture {
        TexturePtr texture;   // the kept part only; null when nothing shows or until a copy needs it
        SurfacePtr pixels;    // the kept part's pixels, blended straight into the target
        int w = 0, h = 0;     // the whole copy, target px
        SDL_Rect kept{};      // the part with pixels in it, within the whole copy
        bool opaque = false;  // every pixel opaque: drawn without blending when not faded
        bool rotated = false; // turned already; offset is its top left from the pivot, target px
        Vec2 offset;
    };
    /// How an exact copy is made: target pixel size, mirroring, a whitened silhouette in a tint,
    /// and a turn about the pivot (0..1 of the mirrored sprite).
    struct ExactLook {
        int w = 0, h = 0;
        bool flipX = false, flipY = false, silhouette = false;
        Color tint = Color::White();
        int flashSteps = 0;  // of kFlashSteps: the sprite's colours this far towards the tint
        uint8_t alpha = 255;  // multiplied into the copy's own alpha
        float angleDeg = 0;
        Vec2 pivot{0.5f, 0.5f};
    };
    struct TextLine {
        TexturePtr fill, outline;
        SurfacePtr fillPixels, outlinePixels;  // white glyphs, to bake coloured copies from
        TexturePtr baked;                      // outline and fill in their colours, one copy to draw
        SDL_Rect bakedKept{};                  // the part of the baked line with pixels in it
        SurfacePtr bakedPixels;                // its pixels, blended straight into the target; the
                                               // texture is made from them only when needed
        Color bakedFill, bakedOutline;
        float designWidth = 0;
    };
    struct TextBlock {
        std::vector<TextLine> lines;
        float lineSkip = 0;   // design px
        float scale = 1;      // window px per design px the textures were made at
        int outlinePx = 0;    // window px
        Vec2 size;            // design px
    };

    bool InitHeadless(const RendererConfig& config, std::string* error);
    bool InitWindowed(const RendererConfig& config, std::string* error);
    float PixelScale() const;
    bool ShowsBars() const;  // the design area leaves part of the target uncovered
    void Fill(Color clear);  // the design area in one colour
    /// The frame's fill, unless the opaque copies held since BeginFrame cover the whole target,
    /// then those copies. Runs before anything else is drawn.
    void ReleaseFill();
    bool HeldCopiesCover() const;
    bool ReadWindow();  // window pixels, bars included, into m_lastFrame

    SpriteInfo& Info(std::string_view sprite);
    SurfacePtr LoadSurface(const std::string& name, const SpriteInfo& info, int bucket);
    SpriteTexture* Texture(const std::string& name, const SpriteInfo& info, int bucket, bool silhouette);
    void DrawTextured(SDL_Texture* texture, int texW, int texH, const SpriteDraw& d, Color mod);
    const std::string& ExactKey(const std::string& name, int bucket, const ExactLook& look);
    ExactTexture* Exact(const std::string& name, int bucket, SpriteTexture& raster, const ExactLook& look);
    /// A copy already made a pixel off in width or height (look then holds its size), or null.
    ExactTexture* Near(const std::string& name, int bucket, ExactLook& look);
    static SurfacePtr Rotate(SDL_Surface* src, Vec2 pivot, float angleDeg, Vec2* offset);
    bool DrawExact(const std::string& name, int bucket, SpriteTexture& raster, const SpriteDraw& d);
    void DrawExactTexture(ExactTexture& tex, const SpriteDraw& d, Vec2 pivot, float angleDeg, Color mod);
    void DrawRadial(SDL_Texture* texture, const SpriteDraw& d, Vec2 size, Vec2 pivot, Color mod);

    // Every textured copy goes through these, so the copy log sees them all.
    void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst);
    void CopyEx(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double angle, const SDL_FPoint* centre,
                SDL_RendererFlip flip);
    void LogCopy(SDL_Texture* texture, const SDL_FRect& dst);
    /// Blends an unscaled, untinted copy of `pixels` (the texture's own) straight into the target
    /// surface instead of through the renderer; false when this copy cannot go that way.
    bool BlendDirect(SDL_Texture* texture, SDL_Surface* pixels, const SDL_FRect& dst);
    SDL_Surface* DirectTarget();
    bool DirectTargetWorks();

    TTF_Font* Font(int px, int outline, FontFace face = FontFace::Cjk);
    /// The face a text is drawn in: the Latin one only when it has every character.
    FontFace Pick(std::string_view text, FontFace asked);
    std::vector<std::string> Lines(std::string_view text, int designPx, float wrapWidth, FontFace face);
    TextBlock* Text(std::string_view text, float fontSize, float outlineWidth, float wrapWidth, FontFace face);
    SurfacePtr RenderLine(TTF_Font* font, const std::string& line);
    /// Bakes the line in these colours (pixels on a direct target, else a texture); false if it cannot.
    bool Bake(TextLine& line, Color fill, Color outline, int outlinePx);
    /// The texture of a copy kept as pixels, made on first need (a clipped or letterboxed frame).
    SDL_Texture* TextureOf(TexturePtr& texture, const SurfacePtr& pixels);
    /// A finished copy kept as pixels (blended directly) or, otherwise, made a texture now.
    bool Keep(SurfacePtr made, bool asPixels, TexturePtr& texture, SurfacePtr& pixels);

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_target = nullptr;   // headless only
    SurfacePtr m_lastFrame;            // windowed: the last presented frame, read back
    bool m_presented = false;          // headless: a frame has been presented
    bool m_inFrame = false;            // between BeginFrame and Present
    struct HeldCopy {
        SDL_Texture* texture;
        SDL_FRect dst;
    };
    std::optional<Color> m_heldFill;   // the frame's fill, not drawn yet
    std::vector<HeldCopy> m_held;      // opaque whole-texture copies drawn since, not drawn yet
    bool m_captureWindow = false;      // windowed: read back every frame once a screenshot was asked
    bool m_direct = false;             // the target's pixels are ours to blend into (software only)
    SDL_Surface* m_directTarget = nullptr;  // this frame's, when the design area fills it and nothing clips
    bool m_clipped = false;
    bool m_videoInit = false, m_ttfInit = false;
    int m_outputW = 0, m_outputH = 0;  // drawable size the letterbox was last fitted to

    Fonts::FontFile m_fontFile;
    Fonts::FontFile m_latinFile;  ///< empty: English is drawn in the CJK face
    std::map<std::tuple<int, int, FontFace>, TTF_Font*> m_fonts;
    std::unordered_set<std::string> m_badFonts;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, SpriteInfo, NameHash, std::equal_to<>> m_infos;
    SdlTextureCache<SpriteTexture> m_sprites;
    SdlTextureCache<ExactTexture> m_exact;
    std::unordered_map<std::string, int> m_exactRequests;  // sizes asked for that have no texture yet
    std::string m_exactKey;
    // Kept buffers for the other per-draw keys and names, for the same reason.
    std::string m_textureKey, m_textKey, m_spriteName;
    SdlTextureCache<TextBlock> m_texts;
    std::unordered_map<std::string, Vec2> m_measures;
    std::vector<CopyRecord>* m_copyLog = nullptr;
    bool m_fast = true;
};

// ---- set-up ---------------------------------------------------------------------------------

SdlRendererImpl::~SdlRendererImpl() {
    m_exact.Clear();
    m_sprites.Clear();
    m_texts.Clear();
    for (auto& [key, font] : m_fonts) TTF_CloseFont(font);
    m_fonts.clear();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_target) SDL_FreeSurface(m_target);
    m_lastFrame.reset();
    if (m_ttfInit) TTF_Quit();
    if (m_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlRendererImpl::Init(const RendererConfig& config, std::string* error) {
    m_fast = config.fastCopies;
    m_fontFile = Fonts::FindCjkFont();
    if (m_fontFile.path.empty()) {
        *error = "no CJK font found, install the Debian package fonts-wqy-microhei";
        return false;
    }
    if (config.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = SdlError("SDL video init failed");
        return false;
    }
    m_videoInit = true;
    if (!(config.headless ? InitHeadless(config, error) : InitWindowed(config, error))) return false;
    if (config.directBlending) {
        SDL_RendererInfo info{};
        m_direct = m_target || (SDL_GetRendererInfo(m_renderer, &info) == 0 && std::string_view(info.name) == "software" &&
                                DirectTargetWorks());
        if (!m_target) Log::Debug(std::string("renderer: ") + (m_direct ? "blending plain copies into the window surface" : "copies through SDL"));
    }
    if (SDL_RenderSetLogicalSize(m_renderer, int(kDesignWidth), int(kDesignHeight)) != 0) {
        *error = SdlError("SDL_RenderSetLogicalSize failed");
        return false;
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);

    int imgFlags = IMG_INIT_PNG;
    if ((IMG_Init(imgFlags) & imgFlags) != imgFlags) {
        *error = std::string("SDL_image PNG support missing: ") + IMG_GetError();
        return false;
    }
    if (TTF_Init() != 0) {
        *error = std::string("SDL_ttf init failed: ") + TTF_GetError();
        return false;
    }
    m_ttfInit = true;
    if (!Font(40, 0)) {
        *error = "cannot open the CJK font " + m_fontFile.path + ", install the Debian package fonts-wqy-microhei";
        return false;
    }
    m_latinFile = Fonts::FindLatinFont();
    if (!m_latinFile.path.empty() && !Font(40, 0, FontFace::Latin)) m_latinFile = {};
    if (m_latinFile.path.empty())
        Log::Warning("renderer: no Latin face found (install the Debian package fonts-comfortaa); English uses the CJK face");
    Log::Debug("renderer: font " + m_fontFile.path + (m_latinFile.path.empty() ? "" : " and " + m_latinFile.path) + ", " +
               (m_window ? "window" : "headless surface"));
    return true;
}

bool SdlRendererImpl::InitHeadless(const RendererConfig& config, std::string* error) {
    m_target = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, config.windowWidth), std::max(1, config.windowHeight), 32,
                                              config.windowPixelFormat ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888);
    if (!m_target) {
        *error = SdlError("cannot create the offscreen surface");
        return false;
    }
    m_renderer = SDL_CreateSoftwareRenderer(m_target);
    if (!m_renderer) {
        *error = SdlError("cannot create the software renderer");
        return false;
    }
    return true;
}

namespace {
/// Whether OpenGL here runs on a real GPU: a hidden window's context names its renderer. Mesa's and
/// others' software rasterisers draw a GL window's frame on the CPU, several times what a plain
/// window surface costs.
bool HasHardwareGl() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return false;
    bool hardware = false;
    if (SDL_GLContext gl = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
        if (name) {
            std::string lower(reinterpret_cast<const char*>(name));
            for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
            hardware = true;
            for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader", "gdi generic", "basic render"})
                if (lower.find(soft) != std::string::npos) hardware = false;
            Log::Debug("renderer: OpenGL renderer \"" + std::string(reinterpret_cast<const char*>(name)) + "\"");
        }
        SDL_GL_DeleteContext(gl);
    }
    SDL_DestroyWindow(probe);
    return hardware;
}
}  // namespace

bool SdlRendererImpl::InitWindowed(const RendererConfig& config, std::string* error) {
    // Without a real GPU the software renderer draws into a plain window surface: SDL would
    // otherwise back that surface with OpenGL on the CPU too. A driver or framebuffer named in the
    // environment wins over both choices.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool softwareAsked = driver && std::string_view(driver) == "software";
    const bool gpu = !softwareAsked && HasHardwareGl();
    if (!gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, config.windowWidth), std::max(1, config.windowHeight),
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        *error = SdlError("cannot create the window");
        return false;
    }
    if (gpu || (driver && !softwareAsked))
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer) {
        if (gpu) Log::Warning(SdlError("renderer: no accelerated renderer, using software"));
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) {
        *error = SdlError("cannot create a renderer");
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) == 0) {
        const SDL_Surface* surface = std::string_view(info.name) == "software" ? SDL_GetWindowSurface(m_window) : nullptr;
        Log::Debug(std::string("renderer: ") + info.name + (surface ? std::string(" into a ") +
                   SDL_GetPixelFormatName(surface->format->format) + " window surface" : std::string()));
    }
    return true;
}

// ---- frame ----------------------------------------------------------------------------------

float SdlRendererImpl::PixelScale() const {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    return std::max(0.05f, std::min(sx, sy));
}

void SdlRendererImpl::BeginFrame(Color clear) {
    m_inFrame = true;
    // Fit the letterbox again whenever the drawable changed size: without a window manager a
    // full-screen toggle may arrive with no resize event, leaving a cropped, zoomed view.
    int w = 0, h = 0;
    if (m_window && SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0 && (w != m_outputW || h != m_outputH)) {
        m_outputW = w;
        m_outputH = h;
        SDL_RenderSetLogicalSize(m_renderer, int(kDesignWidth), int(kDesignHeight));
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipped = false;
    m_held.clear();
    m_directTarget = nullptr;
    // Clear covers the whole target, bars included; the fill covers only the design area. Without
    // bars the fill covers it all, and a second pass over every pixel is a millisecond wasted.
    if (ShowsBars()) {
        SDL_SetRenderDrawColor(m_renderer, kLetterbox.r, kLetterbox.g, kLetterbox.b, kLetterbox.a);
        SDL_RenderClear(m_renderer);
        Fill(clear);
        return;
    }
    // The battle's opaque ground hides the fill entirely: it waits to see what the first copies cover.
    m_heldFill = clear;
    m_directTarget = DirectTarget();
}

SDL_Surface* SdlRendererImpl::DirectTarget() {
    if (!m_direct) return nullptr;
    SDL_Surface* s = m_target ? m_target : SDL_GetWindowSurface(m_window);
    if (!s || s->format->BytesPerPixel != 4) return nullptr;
    const Uint32 f = s->format->format;
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888 ? s : nullptr;
}

// A software window renders into the window's own surface; a pixel written there must read back
// through the renderer, or no copy is blended directly.
bool SdlRendererImpl::DirectTargetWorks() {
    SDL_Surface* s = SDL_GetWindowSurface(m_window);
    if (!s || s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return false;
    auto* first = static_cast<uint32_t*>(s->pixels);
    const uint32_t kept = *first, probe = 0xFF5A3C1Eu;
    *first = probe;
    SDL_UnlockSurface(s);
    uint32_t read = 0;
    SDL_Rect corner{0, 0, 1, 1};
    const bool ok = SDL_RenderReadPixels(m_renderer, &corner, s->format->format, &read, 4) == 0 &&
                    (read & 0x00FFFFFFu) == (probe & 0x00FFFFFFu);
    *first = kept;
    return ok;
}

void SdlRendererImpl::Fill(Color clear) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_FRect all{0, 0, kDesignWidth, kDesignHeight};
    SDL_RenderFillRectF(m_renderer, &all);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

bool SdlRendererImpl::HeldCopiesCover() const {
    int w = 0, h = 0;
    if (m_held.empty() || SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    // Target pixels as the renderer truncates them, less a pixel all round to be sure of them.
    std::vector<SDL_Rect> rects;
    std::vector<int> edges{0, h};
    for (const HeldCopy& c : m_held) {
        const int x = int(c.dst.x * sx), y = int(c.dst.y * sy);
        SDL_Rect r{x + 1, y + 1, int(c.dst.w * sx) - 2, int(c.dst.h * sy) - 2};
        if (r.w <= 0 || r.h <= 0) continue;
        rects.push_back(r);
        edges.push_back(std::clamp(r.y, 0, h));
        edges.push_back(std::clamp(r.y + r.h, 0, h));
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<std::pair<int, int>> spans;
    for (size_t band = 0; band + 1 < edges.size(); ++band) {
        spans.clear();
        for (const SDL_Rect& r : rects)
            if (r.y <= edges[band] && r.y + r.h >= edges[band + 1]) spans.push_back({r.x, r.x + r.w});
        std::sort(spans.begin(), spans.end());
        int reached = 0;
        for (auto [x0, x1] : spans)
            if (x0 <= reached) reached = std::max(reached, x1);
        if (reached < w) return false;
    }
    return true;
}

void SdlRendererImpl::ReleaseFill() {
    if (!m_heldFill) return;
    const Color clear = *m_heldFill;
    m_heldFill.reset();
    if (!HeldCopiesCover()) Fill(clear);
    // Drawn as they were asked for: opaque and untinted, whatever the texture was set to since.
    for (const HeldCopy& c : m_held) {
        Uint8 r = 255, g = 255, b = 255, a = 255;
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetTextureColorMod(c.texture, &r, &g, &b);
        SDL_GetTextureAlphaMod(c.texture, &a);
        SDL_GetTextureBlendMode(c.texture, &mode);
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(m_renderer, c.texture, nullptr, &c.dst);
        SDL_SetTextureColorMod(c.texture, r, g, b);
        SDL_SetTextureAlphaMod(c.texture, a);
        SDL_SetTextureBlendMode(c.texture, mode);
    }
    m_held.clear();
}

bool SdlRendererImpl::ShowsBars() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0) return true;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    SDL_Rect vp{};
    SDL_RenderGetViewport(m_renderer, &vp);
    return vp.x != 0 || vp.y != 0 || int(kDesignWidth * sx) < w || int(kDesignHeight * sy) < h;
}

void SdlRendererImpl::Present() {
    ReleaseFill();
    m_inFrame = false;
    if (m_target) {
        // The surface keeps the frame until the next one begins: a screenshot reads it from there,
        // rather than every frame paying a copy of the whole surface.
        SDL_RenderPresent(m_renderer);  // flushes queued draws into the surface
        m_presented = true;
        return;
    }
    if (m_captureWindow && !ReadWindow()) Log::Warning(SdlError("renderer: frame read-back failed"));
    SDL_RenderPresent(m_renderer);
}

bool SdlRendererImpl::ReadWindow() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    if (!m_lastFrame || m_lastFrame->w != w || m_lastFrame->h != h)
        m_lastFrame.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!m_lastFrame) return false;
    // Reading with the logical size set would return only the letterboxed area.
    SDL_RenderSetLogicalSize(m_renderer, 0, 0);
    SDL_RenderSetViewport(m_renderer, nullptr);
    bool ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, m_lastFrame->pixels, m_lastFrame->pitch) == 0;
    SDL_RenderSetLogicalSize(m_renderer, int(kDesignWidth), int(kDesignHeight));
    return ok;
}

bool SdlRendererImpl::SaveScreenshot(const std::string& path) {
    if (m_target) {
        if (!m_presented) {
            Log::Error("renderer: no frame to save as " + path);
            return false;
        }
        if (m_inFrame) Log::Warning("renderer: screenshot " + path + " asked mid-frame holds the frame drawn so far");
        SDL_RenderFlush(m_renderer);
        if (IMG_SavePNG(m_target, path.c_str()) != 0) {
            Log::Error("renderer: cannot save screenshot " + path + ": " + IMG_GetError());
            return false;
        }
        return true;
    }
    if (!m_captureWindow) {
        // From now on every frame is read back before presenting; this first one reads what
        // the back buffer still holds, which most drivers keep.
        m_captureWindow = true;
        if (!ReadWindow()) m_lastFrame.reset();
    }
    if (!m_lastFrame) {
        Log::Error("renderer: no frame to save as " + path);
        return false;
    }
    if (IMG_SavePNG(m_lastFrame.get(), path.c_str()) != 0) {
        Log::Error("renderer: cannot save screenshot " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

void SdlRendererImpl::SetClip(const std::optional<RectF>& rect) {
    ReleaseFill();
    m_clipped = rect.has_value();
    if (!rect) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    int x0 = int(std::floor(rect->x)), y0 = int(std::floor(rect->y));
    int x1 = int(std::ceil(rect->x + std::max(0.0f, rect->w))), y1 = int(std::ceil(rect->y + std::max(0.0f, rect->h)));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};  // an empty clip must hide everything, not nothing
    SDL_RenderSetClipRect(m_renderer, &r);
}

void SdlRendererImpl::ToggleFullscreen() {
    if (!m_window) return;
    bool full = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(SdlError("renderer: fullscreen toggle failed"));
}

Vec2 SdlRendererImpl::WindowToDesign(Vec2 p) const {
    int w = 0, h = 0;
    if (m_window)
        SDL_GetWindowSize(m_window, &w, &h);
    else if (m_target)
        w = m_target->w, h = m_target->h;
    if (w <= 0 || h <= 0) return p;
    float scale = std::min(w / kDesignWidth, h / kDesignHeight);
    Vec2 offset{(w - kDesignWidth * scale) * 0.5f, (h - kDesignHeight * scale) * 0.5f};
    return (p - offset) / scale;
}

void SdlRendererImpl::DrawRect(const RectF& rect, Color color, float angleDeg) {
    if (color.a == 0 || rect.w <= 0 || rect.h <= 0) return;
    ReleaseFill();
    if (angleDeg == 0) {
        SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
        SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderFillRectF(m_renderer, &r);
        return;
    }
    float c = std::cos(angleDeg * kDeg2Rad), s = std::sin(angleDeg * kDeg2Rad);
    Vec2 centre = rect.Center();
    float hw = rect.w * 0.5f, hh = rect.h * 0.5f;
    SDL_Color col = ToSdl(color);
    SDL_Vertex v[4] = {{Place(centre, -hw, -hh, c, s), col, {0, 0}}, {Place(centre, hw, -hh, c, s), col, {1, 0}},
                       {Place(centre, hw, hh, c, s), col, {1, 1}}, {Place(centre, -hw, hh, c, s), col, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, nullptr, v, 4, idx, 6);
}

// ---- sprites --------------------------------------------------------------------------------

SdlRendererImpl::SpriteInfo& SdlRendererImpl::Info(std::string_view sprite) {
    auto it = m_infos.find(sprite);
    if (it != m_infos.end()) return it->second;
    std::string name(sprite);
    SpriteInfo info;
    if (auto svg = Archive::ReadText("sprites/" + name + ".svg")) {
        info.kind = SpriteKind::Svg;
        info.natural = SdlImageInfo::SvgNaturalSize(*svg);
    } else if (auto png = Archive::ReadBytes("sprites/" + name + ".png")) {
        info.kind = SpriteKind::Png;
        info.natural = SdlImageInfo::PngNaturalSize(*png);
    }
    return m_infos.emplace(name, info).first->second;
}

bool SdlRendererImpl::HasSprite(std::string_view sprite) { return Info(sprite).kind != SpriteKind::Missing; }

Vec2 SdlRendererImpl::SpriteSize(std::string_view sprite) { return Info(sprite).natural; }

SurfacePtr SdlRendererImpl::LoadSurface(const std::string& name, const SpriteInfo& info, int bucket) {
    bool svg = info.kind == SpriteKind::Svg;
    std::string path = "sprites/" + name + (svg ? ".svg" : ".png");
    auto bytes = Archive::ReadBytes(path);
    if (!bytes || bytes->empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = nullptr;
    if (svg) {
        // Both sides get the bucket: the drawing keeps its aspect and fits the longer side.
        surface = IMG_LoadSizedSVG_RW(rw, bucket, bucket);
        SDL_RWclose(rw);
    } else {
        surface = IMG_Load_RW(rw, 1);
    }
    if (!surface) Log::Warning("renderer: cannot decode " + path + ": " + IMG_GetError());
    return SurfacePtr(surface);
}

SdlRendererImpl::SpriteTexture* SdlRendererImpl::Texture(const std::string& name, const SpriteInfo& info, int bucket,
                                                         bool silhouette) {
    std::string& key = m_textureKey;
    key.assign(name);
    key += '@';
    AppendNumber(key, bucket);
    SpriteTexture* entry = m_sprites.Find(key);
    if (!entry) {
        SurfacePtr surface = LoadSurface(name, info, bucket);
        if (!surface) return nullptr;
        SpriteTexture made;
        made.texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
        if (!made.texture) {
            Log::Warning(SdlError(("renderer: cannot upload sprite " + name).c_str()));
            return nullptr;
        }
        made.w = surface->w;
        made.h = surface->h;
        made.pixels.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
        entry = &m_sprites.Insert(key, std::move(made), size_t(surface->w) * surface->h * 8);
    }
    if (silhouette && !entry->silhouette) {
        // Rebuilt from the file rather than kept around: few sprites ever flash.
        SurfacePtr surface = LoadSurface(name, info, bucket);
        if (!surface) return entry;
        SurfacePtr white(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!white) return entry;
        SDL_LockSurface(white.get());
        for (int y = 0; y < white->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(white->pixels) + y * white->pitch);
            for (int x = 0; x < white->w; ++x) row[x] |= 0x00FFFFFFu;
        }
        SDL_UnlockSurface(white.get());
        entry->silhouette.reset(SDL_CreateTextureFromSurface(m_renderer, white.get()));
        if (entry->silhouette) SDL_SetTextureBlendMode(entry->silhouette.get(), SDL_BLENDMODE_BLEND);
        m_sprites.Resize(key, size_t(entry->w) * entry->h * 12);
    }
    return entry;
}

void SdlRendererImpl::DrawSprite(const SpriteDraw& d) {
    SpriteInfo& info = Info(d.sprite);
    if (info.kind == SpriteKind::Missing) {
        if (!info.warned) Log::Warning("missing sprite " + std::string(d.sprite));
        info.warned = true;
        return;
    }
    if (d.size.x == 0 || d.size.y == 0) return;
    if (d.fill != FillMethod::None && d.fillAmount <= 0) return;
    if (d.color.a == 0) return;

    int bucket = 0;
    if (info.kind == SpriteKind::Svg) {
        Vec2 natural = info.natural.x > 0 ? info.natural : Vec2{1, 1};
        float stretch = std::max(std::abs(d.size.x) / natural.x, std::abs(d.size.y) / natural.y);
        bucket = RasterBucket(stretch * std::max(natural.x, natural.y) * PixelScale());
    }
    const std::string& name = m_spriteName.assign(d.sprite);
    bool flash = d.flashAmount > 0;
    SpriteTexture* tex = Texture(name, info, bucket, flash);
    if (!tex) return;
    if (m_fast && DrawExact(name, bucket, *tex, d)) return;
    DrawTextured(tex->texture.get(), tex->w, tex->h, d, d.color);
    if (flash && tex->silhouette)
        DrawTextured(tex->silhouette.get(), tex->w, tex->h, d,
                     d.flashColor.WithAlpha(MulAlpha(d.color.a, d.flashColor.a, Clamp01(d.flashAmount))));
}

void SdlRendererImpl::DrawSliced(std::string_view sprite, const RectF& rect, float border, float borderScale,
                                 Color color) {
    SpriteInfo& info = Info(sprite);
    if (info.kind == SpriteKind::Missing) {
        if (!info.warned) Log::Warning("missing sprite " + std::string(sprite));
        info.warned = true;
        return;
    }
    if (rect.w <= 0 || rect.h <= 0 || color.a == 0) return;
    Vec2 natural = info.natural.x > 0 ? info.natural : Vec2{1, 1};
    // Corners may not take more than half the rect.
    float b = std::min({border * borderScale, rect.w / 2, rect.h / 2});
    float k = border > 0 ? b / border : borderScale;
    int bucket = info.kind == SpriteKind::Svg ? RasterBucket(std::max(natural.x, natural.y) * k * PixelScale()) : 0;
    SpriteTexture* tex = Texture(std::string(sprite), info, bucket, false);
    if (!tex) return;
    float tb = border * float(tex->w) / natural.x;  // border in texture pixels
    float sx[4] = {0, tb, float(tex->w) - tb, float(tex->w)};
    float sy[4] = {0, tb, float(tex->h) - tb, float(tex->h)};
    // Edges on whole window pixels, shared by neighbouring slices, so no seam shows between them.
    float ps = PixelScale();
    auto snap = [ps](float v) { return std::round(v * ps) / ps; };
    float dx[4] = {snap(rect.x), snap(rect.x + b), snap(rect.x + rect.w - b), snap(rect.x + rect.w)};
    float dy[4] = {snap(rect.y), snap(rect.y + b), snap(rect.y + rect.h - b), snap(rect.y + rect.h)};
    SDL_SetTextureColorMod(tex->texture.get(), color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex->texture.get(), color.a);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{int(std::lround(sx[col])), int(std::lround(sy[row])), 0, 0};
            src.w = int(std::lround(sx[col + 1])) - src.x;
            src.h = int(std::lround(sy[row + 1])) - src.y;
            SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            Copy(tex->texture.get(), &src, dst);
        }
}

void SdlRendererImpl::DrawTextured(SDL_Texture* texture, int texW, int texH, const SpriteDraw& d, Color mod) {
    // Negative sizes mirror, like flips; mirroring turns about the pivot.
    bool flipX = d.flipX != (d.size.x < 0), flipY = d.flipY != (d.size.y < 0);
    Vec2 size{std::abs(d.size.x), std::abs(d.size.y)};
    Vec2 pivot{flipX ? 1 - d.pivot.x : d.pivot.x, flipY ? 1 - d.pivot.y : d.pivot.y};
    float amount = Clamp01(d.fillAmount);
    if (d.fill == FillMethod::Radial360 && amount < 1) {
        DrawRadial(texture, d, size, pivot, mod);
        return;
    }
    // Visible part in display units (0..1, left→right, top→bottom).
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (d.fill == FillMethod::Horizontal) u1 = amount;
    if (d.fill == FillMethod::Vertical) v0 = 1 - amount;
    float tu0 = flipX ? 1 - u1 : u0, tu1 = flipX ? 1 - u0 : u1;
    float tv0 = flipY ? 1 - v1 : v0, tv1 = flipY ? 1 - v0 : v1;
    SDL_Rect src{int(std::lround(tu0 * texW)), int(std::lround(tv0 * texH)), 0, 0};
    src.w = std::max(1, int(std::lround(tu1 * texW)) - src.x);
    src.h = std::max(1, int(std::lround(tv1 * texH)) - src.y);
    SDL_FRect dst{d.position.x + (u0 - pivot.x) * size.x, d.position.y + (v0 - pivot.y) * size.y, (u1 - u0) * size.x,
                  (v1 - v0) * size.y};
    SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(texture, mod.a);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (d.angleDeg == 0 && flip == 0) {
        Copy(texture, &src, dst);
        return;
    }
    SDL_FPoint centre{(pivot.x - u0) * size.x, (pivot.y - v0) * size.y};
    CopyEx(texture, &src, dst, -d.angleDeg, &centre, SDL_RendererFlip(flip));
}

const std::string& SdlRendererImpl::ExactKey(const std::string& name, int bucket, const ExactLook& look) {
    const int w = look.w, h = look.h;
    const int tenths = AngleTenths(look.angleDeg);
    // Built in a kept buffer: this runs for every sprite drawn, and allocating shows.
    std::string& key = m_exactKey;
    key.assign(name);
    auto put = [&key](char tag, long v) {
        key += tag;
        AppendNumber(key, v);
    };
    put('@', bucket);
    put('#', w);
    put('x', h);
    if (look.flipX) key += 'h';
    if (look.flipY) key += 'v';
    if (look.silhouette || look.flashSteps > 0) {
        put(look.silhouette ? 's' : 'f', look.flashSteps);
        put('/', look.tint.r);
        put(',', look.tint.g);
        put(',', look.tint.b);
    }
    if (look.alpha != 255) put('a', look.alpha);
    if (tenths != 0) {
        put('r', tenths);
        put('/', std::lround(look.pivot.x * 1000));
        put(',', std::lround(look.pivot.y * 1000));
    }
    return key;
}

SdlRendererImpl::ExactTexture* SdlRendererImpl::Near(const std::string& name, int bucket, ExactLook& look) {
    const int w = look.w, h = look.h;
    for (int dh : {0, -1, 1})
        for (int dw : {0, -1, 1}) {
            if (dw == 0 && dh == 0) continue;
            look.w = w + dw;
            look.h = h + dh;
            if (look.w <= 0 || look.h <= 0) continue;
            if (ExactTexture* found = m_exact.Find(ExactKey(name, bucket, look))) return found;
        }
    look.w = w;
    look.h = h;
    return nullptr;
}

SdlRendererImpl::ExactTexture* SdlRendererImpl::Exact(const std::string& name, int bucket, SpriteTexture& raster,
                                                       const ExactLook& look) {
    const int w = look.w, h = look.h;
    const int tenths = AngleTenths(look.angleDeg);
    const std::string& key = ExactKey(name, bucket, look);
    if (ExactTexture* found = m_exact.Find(key)) return found;
    if (!raster.pixels) return nullptr;
    // A turned copy is made at once: the renderer turning the upright copy costs more than making
    // it, and snapped turns come round again.
    if (tenths == 0) {
        int& asked = m_exactRequests[key];
        if (++asked < kExactAfterRequests) {
            if (m_exactRequests.size() > 4096) m_exactRequests.clear();
            return nullptr;
        }
        m_exactRequests.erase(key);
    }
    const std::string made_key = key;  // the buffer is reused by the next lookup
    // The same linear stretch the renderer would do on every copy, done once.
    SurfacePtr sized(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!sized) return nullptr;
    if (w == raster.pixels->w && h == raster.pixels->h)
        SDL_BlitSurface(raster.pixels.get(), nullptr, sized.get(), nullptr);
    else if (SDL_SoftStretchLinear(raster.pixels.get(), nullptr, sized.get(), nullptr) != 0)
        return nullptr;
    SDL_LockSurface(sized.get());
    // Opaque inside its outermost ring of pixels, which a stretch leaves part-covered: two wide
    // when enlarging (the ground past the largest raster), where an edge pixel spreads over two.
    bool opaque = true;
    const int ringX = w > raster.pixels->w ? 2 : 1, ringY = h > raster.pixels->h ? 2 : 1;
    const uint32_t tint = uint32_t(look.tint.r) << 16 | uint32_t(look.tint.g) << 8 | look.tint.b;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sized->pixels) + y * sized->pitch);
        if (look.flipX) std::reverse(row, row + w);
        const bool ring = y < ringY || y >= h - ringY;
        for (int x = 0; x < w; ++x) {
            opaque = opaque && ((row[x] >> 24) == 0xFF || ring || x < ringX || x >= w - ringX);
            if (look.alpha != 255) row[x] = (row[x] & 0x00FFFFFFu) | uint32_t(MulAlpha(uint8_t(row[x] >> 24), look.alpha)) << 24;
            if (look.silhouette) row[x] = (row[x] & 0xFF000000u) | tint;
            if (look.flashSteps > 0) {
                auto lerp = [&](int shift, uint8_t to) {
                    int from = int((row[x] >> shift) & 0xFF);
                    return uint32_t(from + ((int(to) - from) * look.flashSteps + kFlashSteps / 2) / kFlashSteps) << shift;
                };
                row[x] = (row[x] & 0xFF000000u) | lerp(16, look.tint.r) | lerp(8, look.tint.g) | lerp(0, look.tint.b);
            }
        }
    }
    if (look.flipY)
        for (int y = 0; y < h / 2; ++y) {
            auto* a = static_cast<uint8_t*>(sized->pixels) + y * sized->pitch;
            auto* b = static_cast<uint8_t*>(sized->pixels) + (h - 1 - y) * sized->pitch;
            std::swap_ranges(a, a + w * 4, b);
        }
    // A large opaque picture (the ground) is drawn without blending: its ring is made solid too,
    // so what shows there is its own edge colour, as neighbouring tiles overlap it anyway.
    opaque = opaque && look.alpha == 255 && w * h >= kOpaqueMinPixels;
    if (opaque)
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sized->pixels) + y * sized->pitch);
            for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
        }
    SDL_UnlockSurface(sized.get());
    ExactTexture made;
    if (tenths != 0) {
        sized = Rotate(sized.get(), look.pivot, float(tenths) / 10, &made.offset);
        if (!sized) return nullptr;
        made.rotated = true;
        opaque = false;
    }
    made.w = sized->w;
    made.h = sized->h;
    made.kept = opaque ? SDL_Rect{0, 0, made.w, made.h} : CutClearBorder(sized);
    if (made.kept.w > 0 && !Keep(std::move(sized), m_direct && !opaque, made.texture, made.pixels)) return nullptr;
    made.opaque = opaque;
    ReleaseFill();  // making room may evict a held copy's texture
    return &m_exact.Insert(made_key, std::move(made), size_t(std::max(1, made.kept.w * made.kept.h)) * 4 + 64);
}

SurfacePtr SdlRendererImpl::Rotate(SDL_Surface* src, Vec2 pivot, float angleDeg, Vec2* offset) {
    // Turned counter-clockwise on screen about the pivot, sampled bilinearly with premultiplied
    // alpha so edges do not darken. offset: where the result's top left lies from the pivot.
    const float c = std::cos(angleDeg * kDeg2Rad), s = std::sin(angleDeg * kDeg2Rad);
    const float px = pivot.x * float(src->w), py = pivot.y * float(src->h);
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (auto [lx, ly] : {std::pair{-px, -py}, {src->w - px, -py}, {-px, src->h - py}, {src->w - px, src->h - py}}) {
        SDL_FPoint p = Place({0, 0}, lx, ly, c, s);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    x0 = std::floor(x0), y0 = std::floor(y0);
    const int w = std::max(1, int(std::ceil(x1 - x0))), h = std::max(1, int(std::ceil(y1 - y0)));
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    auto texel = [src](int x, int y) -> uint32_t {
        if (x < 0 || y < 0 || x >= src->w || y >= src->h) return 0;
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch)[x];
    };
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            const float dx = x0 + float(x) + 0.5f, dy = y0 + float(y) + 0.5f;
            const float u = dx * c - dy * s + px - 0.5f, v = dx * s + dy * c + py - 0.5f;
            // Floor by truncating from above zero: this loop runs for every pixel of every turn.
            const int iu = int(u + 65536.0f) - 65536, iv = int(v + 65536.0f) - 65536;
            const float fu = u - float(iu), fv = v - float(iv);
            float acc[4] = {0, 0, 0, 0};  // a, r·a, g·a, b·a
            const float weights[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
            const uint32_t texels[4] = {texel(iu, iv), texel(iu + 1, iv), texel(iu, iv + 1), texel(iu + 1, iv + 1)};
            for (int k = 0; k < 4; ++k) {
                const float a = float(texels[k] >> 24) * weights[k];
                acc[0] += a;
                acc[1] += float((texels[k] >> 16) & 0xFF) * a;
                acc[2] += float((texels[k] >> 8) & 0xFF) * a;
                acc[3] += float(texels[k] & 0xFF) * a;
            }
            if (acc[0] < 0.5f) {
                row[x] = 0;
                continue;
            }
            const float inv = 1.0f / acc[0];
            auto channel = [inv](float v) { return uint32_t(std::min(255.0f, v * inv + 0.5f)); };
            row[x] = uint32_t(std::min(255.0f, acc[0] + 0.5f)) << 24 | channel(acc[1]) << 16 | channel(acc[2]) << 8 | channel(acc[3]);
        }
    }
    *offset = {x0, y0};
    return out;
}

bool SdlRendererImpl::DrawExact(const std::string& name, int bucket, SpriteTexture& raster, const SpriteDraw& d) {
    if (d.fill != FillMethod::None && d.fillAmount < 1) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    // The renderer truncates a scaled destination size to whole pixels; that is the size to match.
    ExactLook look;
    look.w = int(std::abs(d.size.x) * sx);
    look.h = int(std::abs(d.size.y) * sy);
    if (look.w <= 0 || look.h <= 0 || look.w > kMaxExactSide || look.h > kMaxExactSide) return false;
    look.flipX = d.flipX != (d.size.x < 0);
    look.flipY = d.flipY != (d.size.y < 0);
    look.pivot = {look.flipX ? 1 - d.pivot.x : d.pivot.x, look.flipY ? 1 - d.pivot.y : d.pivot.y};
    look.angleDeg = SnappedTurn(d.angleDeg, look.w, look.h, look.pivot);
    // A faded sprite's alpha is baked into its copy: the blender's fast path takes no fading. A
    // flash's silhouette is laid over at the fade, so a flashing sprite keeps its alpha apart.
    Color mod = d.color;
    if (d.color.a < 255 && d.flashAmount <= 0) {
        look.alpha = uint8_t(std::lround(std::lround(d.color.a / 255.0f * kFadeSteps) * 255.0f / kFadeSteps));
        mod.a = 255;
    }
    // An opaque sprite's flash is baked into its copy: one plain copy instead of a tinted second.
    bool bakeFlash = d.flashAmount > 0 && d.color.a == 255;
    if (bakeFlash) {
        look.tint = d.flashColor;
        look.flashSteps = int(std::lround(MulAlpha(255, d.flashColor.a, Clamp01(d.flashAmount)) / 255.0f * kFlashSteps));
    }
    // A size not seen before (a sprite squashing in a tween) takes a copy a pixel off, when there is
    // one, rather than the renderer's stretch of the raster.
    ExactTexture* plain = Exact(name, bucket, raster, look);
    if (!plain && look.angleDeg == 0) plain = Near(name, bucket, look);
    if (!plain && look.alpha != 255) {
        // A fade seen once (a sprite fading out) keeps the renderer's fading of the plain copy.
        look.alpha = 255;
        mod.a = d.color.a;
        plain = Exact(name, bucket, raster, look);
        if (!plain && look.angleDeg == 0) plain = Near(name, bucket, look);
    }
    // Should a turned copy fail, the upright one is turned by the renderer.
    bool turnedByRenderer = !plain && look.angleDeg != 0;
    const float turn = look.angleDeg;
    if (turnedByRenderer) {
        look.angleDeg = 0;
        plain = Exact(name, bucket, raster, look);
    }
    if (!plain) return false;
    ExactTexture* white = nullptr;
    if (d.flashAmount > 0 && !bakeFlash) {
        look.silhouette = true;
        look.tint = d.flashColor;
        white = Exact(name, bucket, raster, look);
        if (!white && look.angleDeg == 0) white = Near(name, bucket, look);
        if (!white) return false;
    }
    DrawExactTexture(*plain, d, look.pivot, turn, mod);
    if (white)
        DrawExactTexture(*white, d, look.pivot, turn, Color::White().WithAlpha(MulAlpha(d.color.a, d.flashColor.a, Clamp01(d.flashAmount))));
    return true;
}

bool SdlRendererImpl::Keep(SurfacePtr made, bool asPixels, TexturePtr& texture, SurfacePtr& pixels) {
    pixels = std::move(made);
    if (asPixels) return true;
    const bool ok = TextureOf(texture, pixels) != nullptr;
    pixels.reset();
    return ok;
}

SDL_Texture* SdlRendererImpl::TextureOf(TexturePtr& texture, const SurfacePtr& pixels) {
    if (!texture && pixels) {
        texture.reset(SDL_CreateTextureFromSurface(m_renderer, pixels.get()));
        if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    return texture.get();
}

void SdlRendererImpl::DrawExactTexture(ExactTexture& tex, const SpriteDraw& d, Vec2 pivot, float angleDeg, Color mod) {
    Vec2 size{std::abs(d.size.x), std::abs(d.size.y)};
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    // A quarter pixel over the texture size, so the truncated size is the texture's, exactly.
    SDL_FRect dst{d.position.x - pivot.x * size.x, d.position.y - pivot.y * size.y, (float(tex.w) + 0.25f) / sx,
                  (float(tex.h) + 0.25f) / sy};
    // A copy a pixel off in size shares the difference out about the pivot.
    dst.x -= pivot.x * float(tex.w - int(size.x * sx)) / sx;
    dst.y -= pivot.y * float(tex.h - int(size.y * sy)) / sy;
    if (tex.rotated) {
        dst.x = d.position.x + tex.offset.x / sx;
        dst.y = d.position.y + tex.offset.y / sy;
    }
    if (!tex.texture && !tex.pixels) return;  // nothing but clear pixels
    const SDL_FRect kept = KeptPart(dst, tex.kept, sx, sy);
    // A turn snapped to none (a parent's turn undone to a rounding error) has the upright copy as
    // its own: turning that by the renderer costs a rotated blit for no visible turn.
    bool turn = AngleTenths(angleDeg) != 0 && !tex.rotated;
    if (!turn && tex.pixels && mod == Color::White() && BlendDirect(tex.texture.get(), tex.pixels.get(), kept)) return;
    SDL_Texture* t = TextureOf(tex.texture, tex.pixels);
    if (!t) return;
    SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(t, mod.a);
    SDL_SetTextureBlendMode(t, tex.opaque && mod.a == 255 && !turn ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!turn) {
        Copy(t, nullptr, kept);
        return;
    }
    // Turned about the same point: the cut border held nothing to turn.
    SDL_FPoint centre{pivot.x * size.x - (kept.x - dst.x), pivot.y * size.y - (kept.y - dst.y)};
    CopyEx(t, nullptr, kept, -angleDeg, &centre, SDL_FLIP_NONE);
}

void SdlRendererImpl::DrawRadial(SDL_Texture* texture, const SpriteDraw& d, Vec2 size, Vec2 pivot, Color mod) {
    // A fan from the centre, clockwise from the top, with a vertex at every square corner passed
    // so each triangle stays on one edge.
    float sweep = Clamp01(d.fillAmount) * 360.0f;
    std::vector<float> angles{0};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
        if (corner < sweep) angles.push_back(corner);
    angles.push_back(sweep);

    float c = std::cos(d.angleDeg * kDeg2Rad), s = std::sin(d.angleDeg * kDeg2Rad);
    bool flipX = d.flipX != (d.size.x < 0), flipY = d.flipY != (d.size.y < 0);
    SDL_Color col = ToSdl(mod);
    auto vertex = [&](float u, float v) {
        SDL_Vertex vx;
        vx.position = Place(d.position, (u - pivot.x) * size.x, (v - pivot.y) * size.y, c, s);
        vx.color = col;
        vx.tex_coord = {flipX ? 1 - u : u, flipY ? 1 - v : v};
        return vx;
    };
    std::vector<SDL_Vertex> verts{vertex(0.5f, 0.5f)};
    for (float a : angles) {
        float dx = std::sin(a * kDeg2Rad), dy = -std::cos(a * kDeg2Rad);
        float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
        verts.push_back(vertex(0.5f + dx * t, 0.5f + dy * t));
    }
    std::vector<int> idx;
    for (int i = 1; i + 1 < int(verts.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    ReleaseFill();
    SDL_RenderGeometry(m_renderer, texture, verts.data(), int(verts.size()), idx.data(), int(idx.size()));
    if (m_copyLog) {
        float x0 = verts[0].position.x, x1 = x0, y0 = verts[0].position.y, y1 = y0;
        for (const SDL_Vertex& v : verts) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        LogCopy(texture, SDL_FRect{x0, y0, x1 - x0, y1 - y0});
    }
}

void SdlRendererImpl::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst) {
    if (m_heldFill) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureColorMod(texture, &r, &g, &b);
        SDL_GetTextureAlphaMod(texture, &a);
        SDL_GetTextureBlendMode(texture, &mode);
        if (!src && mode == SDL_BLENDMODE_NONE && (r & g & b & a) == 255 && m_held.size() < kMaxHeldCopies) {
            m_held.push_back({texture, dst});
            if (m_copyLog) LogCopy(texture, dst);
            return;
        }
        ReleaseFill();
    }
    SDL_RenderCopyF(m_renderer, texture, src, &dst);
    if (m_copyLog) LogCopy(texture, dst);
}

bool SdlRendererImpl::BlendDirect(SDL_Texture* texture, SDL_Surface* pixels, const SDL_FRect& dst) {
    if (!m_directTarget || m_clipped || !m_fast) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    // Where the renderer would put it: each scaled edge truncated, as SDL does with no viewport offset.
    const int x = int(dst.x * sx), y = int(dst.y * sy);
    if (int(dst.w * sx) != pixels->w || int(dst.h * sy) != pixels->h) return false;
    SDL_Surface* target = m_directTarget;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(target->w, x + pixels->w), y1 = std::min(target->h, y + pixels->h);
    ReleaseFill();
    // Whatever the renderer still holds is drawn first, so the order of copies stays.
    SDL_RenderFlush(m_renderer);
    if (m_copyLog) {
        const size_t before = m_copyLog->size();
        LogCopy(texture, dst);
        if (m_copyLog->size() > before) m_copyLog->back().pixels = pixels;
    }
    if (x0 >= x1 || y0 >= y1) return true;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    for (int row = y0; row < y1; ++row) {
        const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels->pixels) +
                                                             (row - y) * pixels->pitch) + (x0 - x);
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + row * target->pitch) + x0;
        BlendRow(from, to, x1 - x0);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

void SdlRendererImpl::CopyEx(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                             const SDL_FPoint* centre, SDL_RendererFlip flip) {
    ReleaseFill();
    SDL_RenderCopyExF(m_renderer, texture, src, &dst, angle, centre, flip);
    if (m_copyLog) LogCopy(texture, dst);
}

void SdlRendererImpl::LogCopy(SDL_Texture* texture, const SDL_FRect& dst) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    SDL_Rect vp{};
    SDL_RenderGetViewport(m_renderer, &vp);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    CopyRecord c;
    c.x = int((vp.x + dst.x) * sx);
    c.y = int((vp.y + dst.y) * sy);
    c.w = int(dst.w * sx);
    c.h = int(dst.h * sy);
    c.blended = mode != SDL_BLENDMODE_NONE;
    c.texture = texture;
    if (c.w > 0 && c.h > 0) m_copyLog->push_back(c);
}

void SdlRendererImpl::ReplayCopies(const std::vector<CopyRecord>& copies) {
    ReleaseFill();
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    SDL_Rect vp{};
    SDL_RenderGetViewport(m_renderer, &vp);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, kLetterbox.r, kLetterbox.g, kLetterbox.b, kLetterbox.a);
    SDL_RenderClear(m_renderer);
    m_clipped = false;
    m_directTarget = ShowsBars() ? nullptr : DirectTarget();
    for (const CopyRecord& c : copies) {
        auto* t = static_cast<SDL_Texture*>(const_cast<void*>(c.texture));
        // The plainest copy this renderer has: a blended one goes the direct way if it went so.
        if (auto* pixels = static_cast<SDL_Surface*>(const_cast<void*>(c.pixels))) {
            SDL_FRect dst{(float(c.x) + 0.25f) / sx - float(vp.x), (float(c.y) + 0.25f) / sy - float(vp.y),
                          (float(pixels->w) + 0.25f) / sx, (float(pixels->h) + 0.25f) / sy};
            if (BlendDirect(t, pixels, dst)) continue;
        }
        int tw = 0, th = 0;
        if (!t || SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0) continue;
        SDL_Rect src{0, 0, std::min(c.w, tw), std::min(c.h, th)};
        // Back to design units, a quarter pixel over, so the copy lands on the same whole pixels.
        SDL_FRect dst{(float(c.x) + 0.25f) / sx - float(vp.x), (float(c.y) + 0.25f) / sy - float(vp.y),
                      (float(src.w) + 0.25f) / sx, (float(src.h) + 0.25f) / sy};
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, c.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(m_renderer, t, &src, &dst);
    }
    Present();
}

// ---- text -----------------------------------------------------------------------------------

TTF_Font* SdlRendererImpl::Font(int px, int outline, FontFace face) {
    px = std::clamp(px, 1, kMaxFontPx);
    if (face == FontFace::Latin && m_latinFile.path.empty()) face = FontFace::Cjk;
    auto key = std::make_tuple(px, outline, face);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    const Fonts::FontFile& file = face == FontFace::Latin ? m_latinFile : m_fontFile;
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), px, file.index);
    if (!font) {
        std::string what = file.path + " at " + std::to_string(px) + "px";
        if (m_badFonts.insert(what).second) Log::Error("renderer: cannot open font " + what + ": " + TTF_GetError());
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    m_fonts[key] = font;
    return font;
}

FontFace SdlRendererImpl::Pick(std::string_view text, FontFace asked) {
    if (asked == FontFace::Cjk || m_latinFile.path.empty()) return FontFace::Cjk;
    TTF_Font* probe = Font(40, 0, FontFace::Latin);
    if (!probe) return FontFace::Cjk;
    for (const SdlText::Glyph& g : SdlText::DecodeUtf8(text))
        if (g.code != '\n' && g.code != '\r' && !TTF_GlyphIsProvided32(probe, g.code)) return FontFace::Cjk;
    return FontFace::Latin;
}

std::vector<std::string> SdlRendererImpl::Lines(std::string_view text, int designPx, float wrapWidth, FontFace face) {
    TTF_Font* font = Font(designPx, 0, face);
    if (!font) return {};
    return SdlText::BreakLines(font, text, wrapWidth > 0 ? std::max(1, int(wrapWidth)) : 0);
}

Vec2 SdlRendererImpl::MeasureText(std::string_view text, float fontSize, float wrapWidth) {
    return MeasureText(text, fontSize, wrapWidth, FontFace::Cjk);
}

Vec2 SdlRendererImpl::MeasureText(std::string_view text, float fontSize, float wrapWidth, FontFace face) {
    face = Pick(text, face);
    int px = std::max(1, int(std::lround(fontSize)));
    std::string key = std::to_string(px) + '/' + std::to_string(int(std::max(0.0f, wrapWidth))) + '/' +
                      std::to_string(int(face)) + '|' + std::string(text);
    if (auto it = m_measures.find(key); it != m_measures.end()) return it->second;
    TTF_Font* font = Font(px, 0, face);
    if (!font) return {};
    Vec2 size;
    std::vector<std::string> lines = Lines(text, px, wrapWidth, face);
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) size.x = std::max(size.x, float(w));
    }
    size.y = float(lines.size() * TTF_FontLineSkip(font));
    if (m_measures.size() > 8192) m_measures.clear();
    m_measures.emplace(std::move(key), size);
    return size;
}

SurfacePtr SdlRendererImpl::RenderLine(TTF_Font* font, const std::string& line) {
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surface) {
        Log::Warning(std::string("renderer: cannot render text: ") + TTF_GetError());
        return nullptr;
    }
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

bool SdlRendererImpl::Bake(TextLine& line, Color fill, Color outline, int outlinePx) {
    if ((line.baked || line.bakedPixels) && line.bakedFill == fill && line.bakedOutline == outline) return true;
    line.baked.reset();
    line.bakedPixels.reset();
    if (!line.fillPixels) return false;
    // Straight-alpha "over" of the fill on its outline: drawing the result once blends like
    // drawing the outline and then the fill.
    SDL_Surface* under = line.outlinePixels ? line.outlinePixels.get() : line.fillPixels.get();
    int ox = line.outlinePixels ? outlinePx : 0;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, under->w, under->h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return false;
    auto px = [](SDL_Surface* s, int x, int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
    };
    SDL_Surface* top = line.fillPixels.get();
    for (int y = 0; y < out->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            float ad = 0, as = 0;
            if (line.outlinePixels) ad = float(px(under, x, y) >> 24) / 255.0f * outline.a / 255.0f;
            int fx = x - ox, fy = y - ox;
            if (fx >= 0 && fy >= 0 && fx < top->w && fy < top->h) as = float(px(top, fx, fy) >> 24) / 255.0f * fill.a / 255.0f;
            float a = as + ad * (1 - as);
            if (a <= 0) {
                row[x] = 0;
                continue;
            }
            auto mix = [&](uint8_t s, uint8_t d) { return uint32_t(std::lround((s * as + d * ad * (1 - as)) / a)); };
            row[x] = uint32_t(std::lround(a * 255)) << 24 | mix(fill.r, outline.r) << 16 | mix(fill.g, outline.g) << 8 |
                     mix(fill.b, outline.b);
        }
    }
    line.bakedKept = CutClearBorder(out);
    if (line.bakedKept.w == 0) return false;  // a line of spaces: drawn the plain way, as nothing
    if (!Keep(std::move(out), m_direct, line.baked, line.bakedPixels)) return false;
    line.bakedFill = fill;
    line.bakedOutline = outline;
    return true;
}

SdlRendererImpl::TextBlock* SdlRendererImpl::Text(std::string_view text, float fontSize, float outlineWidth,
                                                  float wrapWidth, FontFace face) {
    // Layout happens at the design size, so it does not change with the window; glyphs are drawn
    // at the window's pixel size, so they stay sharp.
    float scale = PixelScale();
    int designPx = std::max(1, int(std::lround(fontSize)));
    int renderPx = std::max(1, int(std::lround(fontSize * scale)));
    int outlinePx = outlineWidth > 0 ? std::max(1, int(std::lround(outlineWidth * scale))) : 0;
    int wrap = wrapWidth > 0 ? std::max(1, int(wrapWidth)) : 0;
    std::string& key = m_textKey;
    key.clear();
    auto put = [&key](long v, char after) {
        AppendNumber(key, v);
        key += after;
    };
    put(designPx, '/');
    put(renderPx, '/');
    put(outlinePx, '/');
    put(wrap, '/');
    put(int(face), '|');
    key.append(text);
    if (TextBlock* found = m_texts.Find(key)) return found;

    TTF_Font* design = Font(designPx, 0, face);
    TTF_Font* fill = Font(renderPx, 0, face);
    TTF_Font* outline = outlinePx ? Font(renderPx, outlinePx, face) : nullptr;
    if (!design || !fill) return nullptr;
    TextBlock block;
    block.scale = float(renderPx) / float(designPx);
    block.outlinePx = outline ? outlinePx : 0;
    block.lineSkip = float(TTF_FontLineSkip(design));
    size_t bytes = 0;
    for (const std::string& lineText : Lines(text, designPx, wrapWidth, face)) {
        TextLine line;
        int w = 0, h = 0;
        if (!lineText.empty()) {
            if (TTF_SizeUTF8(design, lineText.c_str(), &w, &h) == 0) line.designWidth = float(w);
            line.fillPixels = RenderLine(fill, lineText);
            if (outline) line.outlinePixels = RenderLine(outline, lineText);
            for (auto [surface, texture] : {std::pair{line.fillPixels.get(), &line.fill}, std::pair{line.outlinePixels.get(), &line.outline}}) {
                if (!surface) continue;
                texture->reset(SDL_CreateTextureFromSurface(m_renderer, surface));
                if (*texture) SDL_SetTextureBlendMode(texture->get(), SDL_BLENDMODE_BLEND);
                bytes += size_t(surface->w) * surface->h * 12;  // pixels, texture and a baked copy
            }
        }
        block.size.x = std::max(block.size.x, line.designWidth);
        block.lines.push_back(std::move(line));
    }
    block.size.y = block.lineSkip * float(block.lines.size());
    return &m_texts.Insert(key, std::move(block), bytes + 256);
}

void SdlRendererImpl::DrawText(const TextDraw& d) {
    if (d.text.empty() || (d.color.a == 0 && d.outlineColor.a == 0)) return;
    bool outlined = d.outlineColor.a > 0 && d.outlineWidth > 0;
    TextBlock* block = Text(d.text, d.fontSize, outlined ? d.outlineWidth : 0, d.wrap ? d.box.w : 0, Pick(d.text, d.face));
    if (!block) return;
    float top = d.box.y;
    if (d.valign == VAlign::Middle) top += (d.box.h - block->size.y) * 0.5f;
    if (d.valign == VAlign::Bottom) top += d.box.h - block->size.y;
    Vec2 centre = d.box.Center();
    float inv = 1.0f / block->scale;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    // kept: for a baked line, the part of the whole line its cut texture holds.
    auto draw = [&](SDL_Texture* t, float x, float y, Color c, const SDL_Rect* kept = nullptr) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        // Fast copies: glyphs at their own pixel size (within a pixel of the layout), unstretched.
        SDL_FRect dst = m_fast ? SDL_FRect{x, y, (float(w) + 0.25f) / sx, (float(h) + 0.25f) / sy}
                               : SDL_FRect{x, y, w * inv, h * inv};
        if (kept) dst = KeptPart(dst, *kept, sx, sy);
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        if (d.angleDeg == 0) {
            Copy(t, nullptr, dst);
            return;
        }
        SDL_FPoint pivot{centre.x - dst.x, centre.y - dst.y};
        CopyEx(t, nullptr, dst, -d.angleDeg, &pivot, SDL_FLIP_NONE);
    };
    float outlineShift = block->outlinePx * inv;
    // Opaque colours: outline and fill baked into one copy without colour modulation.
    bool bake = m_fast && d.color.a == 255 && (!block->outlinePx || d.outlineColor.a == 255);
    for (size_t i = 0; i < block->lines.size(); ++i) {
        TextLine& line = block->lines[i];
        if (!line.fill) continue;
        float x = d.box.x;
        if (d.halign == HAlign::Center) x += (d.box.w - line.designWidth) * 0.5f;
        if (d.halign == HAlign::Right) x += d.box.w - line.designWidth;
        float y = top + block->lineSkip * float(i);
        if (bake && Bake(line, d.color, d.outlineColor, block->outlinePx)) {
            const float bx = x - outlineShift, by = y - outlineShift;
            if (d.angleDeg == 0 && line.bakedPixels &&
                BlendDirect(line.baked.get(), line.bakedPixels.get(), KeptPart({bx, by, 0, 0}, line.bakedKept, sx, sy)))
                continue;
            if (SDL_Texture* baked = TextureOf(line.baked, line.bakedPixels)) draw(baked, bx, by, Color::White(), &line.bakedKept);
            continue;
        }
        if (line.outline) draw(line.outline.get(), x - outlineShift, y - outlineShift, d.outlineColor);
        if (d.color.a > 0) draw(line.fill.get(), x, y, d.color);
    }
}
}  // namespace

std::unique_ptr<Renderer> Renderer::Create(const RendererConfig& config, std::string* error) {
    std::string reason;
    auto renderer = std::make_unique<SdlRendererImpl>();
    if (!renderer->Init(config, &reason)) {
        Log::Error("renderer: " + reason);
        if (error) *error = reason;
        return nullptr;
    }
    return renderer;
}
