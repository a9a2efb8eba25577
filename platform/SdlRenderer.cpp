#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/SdlRendererImpl.h"

namespace SdlRendering {

// ---- set-up ---------------------------------------------------------------------------------

SdlRendererImpl::~SdlRendererImpl() {
    m_rasterJobs.clear();  // waits for the workers
    m_exactJobs.clear();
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
    FitExactBudget(m_target->w, m_target->h);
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

void SdlRendererImpl::FitExactBudget(int w, int h) {
    const double scale = std::clamp(double(w) * double(h) / kExactBudgetPixels, 1.0, double(kMaxExactBudgetScale));
    m_exact.SetBudget(size_t(double(kExactBudget) * scale));
}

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
    const bool oldScale = m_window && SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0 && KeepOldScale(w, h);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipped = false;
    m_held.clear();
    if (oldScale) DrawAtOldScale();
    m_viewport = oldScale ? SDL_Rect{0, 0, m_rescale->w, m_rescale->h} : DesignArea();
    m_directTarget = DirectTarget();
    SDL_RenderGetScale(m_renderer, &m_frameSx, &m_frameSy);
    if (oldScale) {
        // The bars are cleared once the frame is stretched over the new design area.
        m_rescale->draws.clear();
        m_heldFill = clear;
        return;
    }
    // Clear covers the whole target, bars included; the fill covers only the design area. Without
    // bars the fill covers it all, and a second pass over every pixel is a millisecond wasted.
    if (ShowsBars()) {
        if (!m_directTarget) {
            SDL_SetRenderDrawColor(m_renderer, kLetterbox.r, kLetterbox.g, kLetterbox.b, kLetterbox.a);
            SDL_RenderClear(m_renderer);
            Fill(clear);
            return;
        }
        // Full screen on a landscape display always shows bars. Only the bars are cleared (SDL's
        // fill is a plain loop, two passes over the whole target were a third of such a frame),
        // with the design area's last two rows and columns, which a scaled fill may fall short
        // of; the design area is then filled or covered as without bars.
        SDL_RenderFlush(m_renderer);  // nothing queued may land over these
        ClearBars(m_directTarget, m_viewport, 2);
    }
    // The battle's opaque ground hides the fill entirely: it waits to see what the first copies cover.
    m_heldFill = clear;
}

namespace {
// The catch-up after a grown window makes its images on worker threads: a browser build without
// threads makes them at once, as before.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kRescaleWorkers = false;
#else
constexpr bool kRescaleWorkers = true;
#endif
}  // namespace

bool SdlRendererImpl::KeepOldScale(int w, int h) {
    if (w != m_outputW || h != m_outputH) {
        const SDL_Rect before = m_viewport;  // the last frame's design area
        const bool first = m_outputW == 0;
        m_outputW = w;
        m_outputH = h;
        SDL_RenderSetLogicalSize(m_renderer, int(kDesignWidth), int(kDesignHeight));
        FitExactBudget(w, h);
        // SDL refits the letterbox itself on a resize event, so the old scale is what the last
        // frame measured, not what the renderer holds by now.
        if (kRescaleWorkers && !m_rescale && !first && m_direct && m_fast && before.w > 0 && before.h > 0)
            m_rescale = Rescale{m_frameSx, m_frameSy, before.w, before.h};
        float nx = 1, ny = 1;
        SDL_RenderGetScale(m_renderer, &nx, &ny);
        // Only a grown window: the old frame must fit in the new target, and a smaller scale's
        // images are cheap to make at once.
        if (m_rescale && (m_rescale->w > w || m_rescale->h > h || nx <= m_rescale->sx * 1.01f || ny <= m_rescale->sy * 1.01f))
            m_rescale.reset();
    }
    if (m_rescale && ++m_rescale->frames > kMaxRescaleFrames) m_rescale.reset();
    return m_rescale.has_value();
}

void SdlRendererImpl::DrawAtOldScale() {
    SDL_RenderSetLogicalSize(m_renderer, 0, 0);
    SDL_RenderSetScale(m_renderer, m_rescale->sx, m_rescale->sy);
    SDL_Rect area{0, 0, int(kDesignWidth), int(kDesignHeight)};
    SDL_RenderSetViewport(m_renderer, &area);
}

void SdlRendererImpl::StretchOldScaleFrame() {
    SDL_RenderFlush(m_renderer);
    SDL_Surface* target = SDL_GetWindowSurface(m_window);
    const SDL_Rect area = DesignArea();
    if (!target || target->format->BytesPerPixel != 4 || area.w <= 0 || area.h <= 0) return;
    const int w = std::min(m_rescale->w, target->w), h = std::min(m_rescale->h, target->h);
    if (!m_rescaleFrame || m_rescaleFrame->w != w || m_rescaleFrame->h != h || m_rescaleFrame->format->format != target->format->format)
        m_rescaleFrame.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, target->format->format));
    if (!m_rescaleFrame) return;
    // Copied out first: the stretch's target overlaps its source.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(target, &mode);
    SDL_SetSurfaceBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_Rect from{0, 0, w, h};
    SDL_BlitSurface(target, &from, m_rescaleFrame.get(), nullptr);
    SDL_SetSurfaceBlendMode(target, mode);
    SDL_Rect to = area;
    SDL_SoftStretchLinear(m_rescaleFrame.get(), nullptr, target, &to);
    ClearBars(target, area, 0);
}

void SdlRendererImpl::ClearBars(SDL_Surface* target, const SDL_Rect& area, int edge) {
    const Uint32 bar = SDL_MapRGBA(target->format, kLetterbox.r, kLetterbox.g, kLetterbox.b, kLetterbox.a);
    const SDL_Rect bars[6] = {{0, 0, target->w, area.y},
                              {0, area.y + area.h, target->w, target->h - area.y - area.h},
                              {0, area.y, area.x, area.h},
                              {area.x + area.w, area.y, target->w - area.x - area.w, area.h},
                              {area.x + area.w - edge, area.y, edge, area.h},
                              {area.x, area.y + area.h - edge, area.w, edge}};
    for (const SDL_Rect& r : bars)
        if (r.w > 0 && r.h > 0) SDL_FillRect(target, &r, bar);
}

double SdlRendererImpl::NowSeconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

bool SdlRendererImpl::WarmTimeLeft() {
    if (!m_warming) return true;
    if (!m_warmShort && NowSeconds() >= m_warmUntil) m_warmShort = true;
    return !m_warmShort;
}

void SdlRendererImpl::WarmNewScale() {
    m_warming = true;
    m_warmShort = m_warmPending = false;
    m_warmUntil = NowSeconds() + kRescaleWarmMs / 1000;
    for (Rescale::Draw& d : m_rescale->draws) {
        d.draw.sprite = d.sprite;
        DrawSprite(d.draw);
        if (m_warmShort) break;
    }
    m_warming = false;
    // Every sprite of this frame is ready at the new scale: the next frame is drawn at it.
    if (!m_warmShort && !m_warmPending) m_rescale.reset();
}

SDL_Rect SdlRendererImpl::DesignArea() const {
    // The letterbox as SDL fits it for a logical size (its scale in float, the bar side floored and
    // centred), in target pixels: SDL hands back only a logical viewport, truncated.
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return {0, 0, 0, 0};
    const float want = kDesignWidth / kDesignHeight, real = float(w) / float(h);
    if (std::fabs(want - real) < 0.0001f) return {0, 0, w, h};
    if (want > real) {
        const float scale = float(w) / kDesignWidth;
        const int vh = int(std::floor(double(kDesignHeight * scale)));
        return {0, (h - vh) / 2, w, vh};
    }
    const float scale = float(h) / kDesignHeight;
    const int vw = int(std::floor(double(kDesignWidth * scale)));
    return {(w - vw) / 2, 0, vw, h};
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
    // Within the design area, whose top left the renderer's coordinates start from.
    const int w = m_viewport.w, h = m_viewport.h;
    if (m_held.empty() || w <= 0 || h <= 0) return false;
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
    if (m_rescale) {
        StretchOldScaleFrame();
        // The window's own fit between frames: pointer events are mapped through it.
        SDL_RenderSetLogicalSize(m_renderer, int(kDesignWidth), int(kDesignHeight));
    }
    if (m_captureWindow && !ReadWindow()) Log::Warning(SdlError("renderer: frame read-back failed"));
    SDL_RenderPresent(m_renderer);
    if (m_rescale) WarmNewScale();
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
}  // namespace SdlRendering

std::unique_ptr<Renderer> Renderer::Create(const RendererConfig& config, std::string* error) {
    std::string reason;
    auto renderer = std::make_unique<SdlRendering::SdlRendererImpl>();
    if (!renderer->Init(config, &reason)) {
        Log::Error("renderer: " + reason);
        if (error) *error = reason;
        return nullptr;
    }
    return renderer;
}
