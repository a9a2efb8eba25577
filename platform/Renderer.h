#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

/// Design size of every screen: portrait 1080 x 1920 pixels. The renderer letterboxes it into the
/// window (or offscreen surface); all coordinates below are design pixels, origin top left, y down.
constexpr float kDesignWidth = 1080.0f;
constexpr float kDesignHeight = 1920.0f;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };
/// Typeface of a text: the CJK face draws everything; the Latin face is the rounded one English
/// text is shown in (a text with characters it lacks falls back to the CJK face).
enum class FontFace { Cjk, Latin };

/// One sprite draw. The sprite is an asset name resolved to "sprites/<name>.svg" or ".png" in the
/// archive; SVGs are rasterised at (about) the drawn pixel size and cached.
struct SpriteDraw {
    std::string_view sprite;
    Vec2 position;               ///< where the pivot lands, design px
    Vec2 size;                   ///< drawn size before rotation, design px
    Vec2 pivot{0.5f, 0.5f};      ///< 0..1 within the sprite, (0,0) = top left
    float angleDeg = 0;          ///< counter-clockwise on screen
    Color color = Color::White(); ///< multiplied with the sprite (alpha included)
    bool flipX = false, flipY = false;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;        ///< 0..1 of the sprite shown (left→right, bottom→top, clockwise from top)
    Color flashColor = Color::White(); ///< tint towards this colour...
    float flashAmount = 0;       ///< ...by this much (0 none, 1 a solid silhouette)
};

struct TextDraw {
    std::string_view text;       ///< UTF-8; '\n' breaks lines
    RectF box;                   ///< layout box, design px
    float fontSize = 40;         ///< px
    Color color = Color::White();
    HAlign halign = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = false;           ///< wrap at the box width
    Color outlineColor = Color::Clear(); ///< alpha 0: no outline
    float outlineWidth = 0;      ///< px
    float angleDeg = 0;          ///< rotation about the box centre
    FontFace face = FontFace::Cjk;
};

/// One textured copy of a frame as it lands on the target, in target pixels (the benchmark replays
/// these as plain copies to find what the frame would cost at best).
struct CopyRecord {
    int x = 0, y = 0, w = 0, h = 0;
    bool blended = true;
    const void* texture = nullptr;  ///< the renderer's own, valid until its next frame
    const void* pixels = nullptr;   ///< its pixels when it was blended straight into the target
};

struct RendererConfig {
    bool headless = false;       ///< offscreen software surface, no window
    int windowWidth = 540;       ///< window (or offscreen surface) size in pixels
    int windowHeight = 960;
    std::string title = "Verdant";
    /// Sprites and text copied at the exact pixel size they land at (made once and cached) rather
    /// than stretched, mirrored and tinted on every copy. Off only to compare looks.
    bool fastCopies = true;
    /// With a software target, plain copies are blended straight into its pixels rather than
    /// through SDL's blitter (the same arithmetic, several pixels at once). Off only to compare.
    bool directBlending = true;
    /// Headless: the offscreen surface holds pixels as an X window's surface does (no alpha byte),
    /// so copies take the path they take into a window.
    bool windowPixelFormat = false;
};

/// Window, renderer and text. One instance. The headless kind renders to an offscreen surface so
/// screenshots work without a display.
class Renderer {
public:
    /// Null (with an error logged) when SDL video, the renderer or the CJK font cannot be set up;
    /// `error` then holds a one-line reason (for a missing font it names fonts-wqy-microhei). A
    /// missing Latin face only logs a warning: English is then drawn in the CJK face.
    static std::unique_ptr<Renderer> Create(const RendererConfig& config, std::string* error);
    virtual ~Renderer() = default;

    virtual void BeginFrame(Color clear) = 0;
    virtual void DrawSprite(const SpriteDraw& draw) = 0;
    /// Nine-slice: the sprite's corners (border natural units from each edge) keep their size,
    /// scaled by borderScale design px per natural unit; edges and middle stretch over rect.
    virtual void DrawSliced(std::string_view sprite, const RectF& rect, float border, float borderScale, Color color) = 0;
    /// Filled rectangle rotated about its centre.
    virtual void DrawRect(const RectF& rect, Color color, float angleDeg = 0) = 0;
    virtual void DrawText(const TextDraw& draw) = 0;
    /// Size the text takes at fontSize (wrapped at wrapWidth when > 0).
    virtual Vec2 MeasureText(std::string_view text, float fontSize, float wrapWidth = 0) = 0;
    /// The same in a given face.
    virtual Vec2 MeasureText(std::string_view text, float fontSize, float wrapWidth, FontFace face) {
        return MeasureText(text, fontSize, wrapWidth);
    }
    /// Clip later draws to rect (design px); nullopt clears. Used by scroll views and masks.
    virtual void SetClip(const std::optional<RectF>& rect) = 0;
    virtual void Present() = 0;
    /// PNG of the last completed frame at the window/surface resolution. False on failure (logged).
    virtual bool SaveScreenshot(const std::string& path) = 0;

    virtual bool HasSprite(std::string_view sprite) = 0;
    /// Natural size of the sprite (SVG viewBox or PNG pixels); (0,0) if missing.
    virtual Vec2 SpriteSize(std::string_view sprite) = 0;

    /// While set, every textured copy of a frame is appended to log (null stops it).
    virtual void SetCopyLog(std::vector<CopyRecord>* /*log*/) {}
    /// A frame of the logged copies drawn again, each as a plain unscaled copy of the very texture
    /// it used, without tint, turn or mirror, by the plainest copy the renderer has (the
    /// benchmark's floor). Call before the next frame.
    virtual void ReplayCopies(const std::vector<CopyRecord>& /*copies*/) {}

    virtual void ToggleFullscreen() = 0;
    /// Window pixel → design pixel (letterbox removed).
    virtual Vec2 WindowToDesign(Vec2 windowPixel) const = 0;
    /// Design-pixel rectangle actually visible (the letterboxed area is exactly the design size).
    RectF DesignRect() const { return {0, 0, kDesignWidth, kDesignHeight}; }
};
