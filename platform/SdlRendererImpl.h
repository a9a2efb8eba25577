#pragma once
// Internals shared by the SDL renderer's pieces: set-up and frame, sprites, copies, text.
#include <SDL.h>
#include <SDL_ttf.h>

#include <charconv>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Fonts.h"
#include "platform/Renderer.h"
#include "platform/SdlRenderer.h"
#include "platform/SdlTextureCache.h"

namespace SdlRendering {
constexpr SDL_Color kLetterbox{12, 12, 14, 255};
constexpr size_t kSpriteBudget = 256u << 20;
constexpr size_t kTextBudget = 64u << 20;
/// Exact copies grow with the target: a late battle's squashing, flipped and flashing enemies need
/// about 35 MB of them at 540x960 and four times that at 1080x1920. A budget short of that remakes
/// several large copies every frame.
constexpr size_t kExactBudget = 64u << 20;
constexpr int kExactBudgetPixels = 540 * 960;
constexpr int kMaxExactBudgetScale = 4;
/// Flash strengths baked into sprite copies come in these steps (a step is under 2 % of the tint).
constexpr int kFlashSteps = 64;
/// So do fades baked into them: a fading flame then meets copies made for its neighbours.
constexpr int kFadeSteps = 64;
/// A fade must be asked for this often before it gets a copy of its own: a sprite fading out asks
/// for each step once, and the blender fades the plain copy nearly as cheaply.
constexpr int kFadeAfterRequests = 2;
/// Opaque pictures at least this big are copied without blending. Small ones gain nothing: the
/// blender passes opaque pixels through nearly as fast, and a sprite switching modes between
/// copies costs the software renderer a new blit set-up each time.
constexpr int kOpaqueMinPixels = 256 * 256;
/// Opaque copies held back at the start of a frame while deciding whether its fill shows at all.
constexpr size_t kMaxHeldCopies = 32;
constexpr int kMinRasterSide = 16;
constexpr int kMaxRasterSide = 2048;
constexpr int kMaxExactSide = 4096;
/// After the window grows (F11), frames are drawn at the old scale and stretched to the new size
/// while the new scale's images are made, this long a frame at most, from what the frames draw.
constexpr double kRescaleWarmMs = 8;
/// A rescale that has not caught up after this many frames draws at the new scale anyway.
constexpr int kMaxRescaleFrames = 120;
/// Sprites rasterised on worker threads at once while a rescale catches up.
constexpr size_t kMaxRasterJobs = 2;
/// Copies at least this big (target px) are made on a worker then too: the ground's take longer
/// than a frame's share alone.
constexpr int kWorkerExactPixels = 256 * 256;

// Cache keys are built for every copy in kept buffers: numbers go in without a temporary string.
inline void AppendNumber(std::string& key, long v) {
    char digits[24];
    key.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
}

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

inline std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

/// Cuts the fully transparent border off a copy about to become a texture: blending those pixels
/// changes nothing, yet the software blender pays for every one (half of a battle frame's).
/// Returns the part kept, in the surface's pixels; empty when nothing shows at all.
inline SDL_Rect CutClearBorder(SurfacePtr& surface) {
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

/// Where the kept part of a copy goes, so that it lands on the very pixels it held in the whole
/// copy: the renderer truncates each scaled edge, so the whole copy's edge is found first and the
/// cut moves it by whole pixels.
inline SDL_FRect KeptPart(const SDL_FRect& whole, const SDL_Rect& kept, float sx, float sy) {
    auto edge = [](float v, float scale, int by) {
        const int px = int(v * scale) + by;
        return (float(px) + (px >= 0 ? 0.25f : -0.25f)) / scale;
    };
    return {edge(whole.x, sx, kept.x), edge(whole.y, sy, kept.y), (float(kept.w) + 0.25f) / sx, (float(kept.h) + 0.25f) / sy};
}

/// Screen point of a sprite-local point (design px relative to the pivot), rotated
/// counter-clockwise on screen by the angle whose cos/sin are given.
inline SDL_FPoint Place(Vec2 origin, float lx, float ly, float c, float s) {
    return {origin.x + lx * c + ly * s, origin.y - lx * s + ly * c};
}

inline SDL_Color ToSdl(Color c) { return {c.r, c.g, c.b, c.a}; }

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
    void FitExactBudget(int w, int h);  // the exact copies' budget for a target this size
    bool ShowsBars() const;  // the design area leaves part of the target uncovered
    SDL_Rect DesignArea() const;  // where the design area lies in the target, target px
    void Fill(Color clear);  // the design area in one colour
    /// The frame's fill, unless the opaque copies held since BeginFrame cover the whole target,
    /// then those copies. Runs before anything else is drawn.
    void ReleaseFill();
    bool HeldCopiesCover() const;
    bool ReadWindow();  // window pixels, bars included, into m_lastFrame
    /// A grown window keeps the old scale for a while: true when this frame draws at it.
    bool KeepOldScale(int w, int h);  // also fits the letterbox to a new drawable size
    void DrawAtOldScale();       // the renderer set to draw the design area at the old scale
    void StretchOldScaleFrame(); // that frame stretched over the window's design area, bars cleared
    /// The target outside `area` in the letterbox colour, with `edge` px of the area's right and
    /// bottom sides (which a scaled fill may fall short of).
    static void ClearBars(SDL_Surface* target, const SDL_Rect& area, int edge);
    static double NowSeconds();  // SDL's performance counter, in seconds
    /// The frame's sprites made at the new scale, as long as the frame's share of time allows.
    void WarmNewScale();
    bool WarmTimeLeft();  // false once a warming pass has spent its time (noted as unfinished)

    SpriteInfo& Info(std::string_view sprite);
    SurfacePtr LoadSurface(const std::string& name, const SpriteInfo& info, int bucket);
    /// A warming pass's raster: started on a worker, or taken once the worker has it; null meanwhile.
    SurfacePtr WarmSurface(const std::string& key, const std::string& name, const SpriteInfo& info, int bucket);
    /// A worker's finished raster taken out of m_rasterJobs (waiting for it if need be).
    SurfacePtr TakeRaster(std::unordered_map<std::string, std::future<SurfacePtr>>::iterator job, const std::string& name,
                          const SpriteInfo& info);
    SpriteTexture* Texture(const std::string& name, const SpriteInfo& info, int bucket, bool silhouette);
    void DrawTextured(SDL_Texture* texture, int texW, int texH, const SpriteDraw& d, Color mod);
    const std::string& ExactKey(const std::string& name, int bucket, const ExactLook& look);
    ExactTexture* Exact(const std::string& name, int bucket, SpriteTexture& raster, const ExactLook& look);
    /// A copy already made a pixel off in width or height (look then holds its size), or null.
    ExactTexture* Near(const std::string& name, int bucket, ExactLook& look);
    /// An exact copy's pixels made from a raster; touches no renderer state (a worker may run it).
    /// `directFormat`: the direct target's pixel format an opaque copy is converted to, or 0.
    static SurfacePtr MakeExact(SDL_Surface* raster, const ExactLook& look, Uint32 directFormat, ExactTexture& made);
    ExactTexture* KeepExact(const std::string& key, SurfacePtr sized, ExactTexture made);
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
    /// surface instead of through the renderer, faded by `fade` as an alpha modulation fades it;
    /// false when this copy cannot go that way.
    bool BlendDirect(SDL_Texture* texture, SDL_Surface* pixels, const SDL_FRect& dst, uint8_t fade = 255);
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
    SDL_Surface* m_directTarget = nullptr;  // this frame's, when nothing clips
    SDL_Rect m_viewport{};                  // the design area in the target, target px
    bool m_clipped = false;
    bool m_videoInit = false, m_ttfInit = false;
    int m_outputW = 0, m_outputH = 0;  // drawable size the letterbox was last fitted to
    // A grown window's frames while its new scale's images are made (see kRescaleWarmMs).
    struct Rescale {
        float sx = 1, sy = 1;  // the old scale, target px per design px
        int w = 0, h = 0;      // the old design area's size, target px
        int frames = 0;
        struct Draw {
            std::string sprite;
            SpriteDraw draw;
        };
        std::vector<Draw> draws;  // this frame's sprites, to make at the new scale after it
    };
    std::optional<Rescale> m_rescale;
    SurfacePtr m_rescaleFrame;          // the old-scale frame, copied out before stretching
    bool m_warming = false;             // sprites are only made, not drawn
    bool m_warmShort = false;           // this warming pass ran out of time
    bool m_warmPending = false;         // or met a sprite not made yet
    std::unordered_map<std::string, std::future<SurfacePtr>> m_rasterJobs;  // rasters on workers
    struct ExactJob {
        SurfacePtr sized;
        ExactTexture made;
    };
    std::unordered_map<std::string, std::future<ExactJob>> m_exactJobs;  // large copies on workers
    double m_warmUntil = 0;             // its end, SDL performance counter seconds
    float m_frameSx = 1, m_frameSy = 1; // the scale the last frame was drawn at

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
    std::unordered_map<std::string, int> m_fadeRequests;  // fades asked for that have no copy yet
    std::string m_exactKey;
    // Kept buffers for the other per-draw keys and names, for the same reason.
    std::string m_textureKey, m_textKey, m_spriteName;
    SdlTextureCache<TextBlock> m_texts;
    std::unordered_map<std::string, Vec2> m_measures;
    std::vector<CopyRecord>* m_copyLog = nullptr;
    bool m_fast = true;
};
}  // namespace SdlRendering
