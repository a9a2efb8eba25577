#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/Log.h"
#include "platform/SdlImageInfo.h"
#include "platform/SdlRendererImpl.h"

namespace SdlRendering {
namespace {
// Angles to a tenth of a degree: a flying projectile keeps its angle, so its copy is made once.
int AngleTenths(float deg) { return int(std::lround(deg * 10)) % 3600; }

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

/// Rasterisation size for a longer side of `need` pixels: steps of 1.25x so that a sprite being
/// scaled by an animation re-rasterises only now and then.
int RasterBucket(float need) {
    int side = kMinRasterSide;
    while (side < need && side < kMaxRasterSide) side = std::max(side + 1, int(std::ceil(side * 1.25f)));
    return std::min(side, kMaxRasterSide);
}

/// Multiplies two alphas (0..255) and a 0..1 factor.
uint8_t MulAlpha(uint8_t a, uint8_t b, float k = 1) {
    return uint8_t(std::clamp(std::lround(a * b / 255.0f * k), 0l, 255l));
}
}  // namespace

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

namespace {
/// A sprite file's bytes as a surface, an SVG at `bucket` px. Touches no renderer state, so a
/// worker thread may run it; null when the file does not decode.
SurfacePtr Decode(const std::vector<uint8_t>& bytes, bool svg, int bucket) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = nullptr;
    if (svg) {
        // Both sides get the bucket: the drawing keeps its aspect and fits the longer side.
        surface = IMG_LoadSizedSVG_RW(rw, bucket, bucket);
        SDL_RWclose(rw);
    } else {
        surface = IMG_Load_RW(rw, 1);
    }
    return SurfacePtr(surface);
}

std::string SpritePath(const std::string& name, bool svg) { return "sprites/" + name + (svg ? ".svg" : ".png"); }
}  // namespace

SurfacePtr SdlRendererImpl::LoadSurface(const std::string& name, const SpriteInfo& info, int bucket) {
    bool svg = info.kind == SpriteKind::Svg;
    std::string path = SpritePath(name, svg);
    auto bytes = Archive::ReadBytes(path);
    if (!bytes || bytes->empty()) return nullptr;
    SurfacePtr surface = Decode(*bytes, svg, bucket);
    if (!surface) Log::Warning("renderer: cannot decode " + path + ": " + IMG_GetError());
    return surface;
}

SurfacePtr SdlRendererImpl::WarmSurface(const std::string& key, const std::string& name, const SpriteInfo& info, int bucket) {
    // Rasterised on a worker: one large drawing (the ground) takes longer than many frames.
    auto job = m_rasterJobs.find(key);
    if (job == m_rasterJobs.end()) {
        m_warmPending = true;
        if (m_rasterJobs.size() >= kMaxRasterJobs || !WarmTimeLeft()) return nullptr;
        const bool svg = info.kind == SpriteKind::Svg;
        auto bytes = Archive::ReadBytes(SpritePath(name, svg));
        if (!bytes || bytes->empty()) return nullptr;
        m_rasterJobs.emplace(key, std::async(std::launch::async, [bytes = std::move(*bytes), svg, bucket] { return Decode(bytes, svg, bucket); }));
        return nullptr;
    }
    if (job->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        m_warmPending = true;
        return nullptr;
    }
    return TakeRaster(job, name, info);
}

SurfacePtr SdlRendererImpl::TakeRaster(std::unordered_map<std::string, std::future<SurfacePtr>>::iterator job,
                                       const std::string& name, const SpriteInfo& info) {
    SurfacePtr surface = job->second.get();
    m_rasterJobs.erase(job);
    if (!surface) Log::Warning("renderer: cannot decode " + SpritePath(name, info.kind == SpriteKind::Svg));
    return surface;
}

SdlRendererImpl::SpriteTexture* SdlRendererImpl::Texture(const std::string& name, const SpriteInfo& info, int bucket,
                                                         bool silhouette) {
    std::string& key = m_textureKey;
    key.assign(name);
    key += '@';
    AppendNumber(key, bucket);
    SpriteTexture* entry = m_sprites.Find(key);
    if (!entry) {
        SurfacePtr surface;
        if (m_warming) {
            surface = WarmSurface(key, name, info, bucket);
        } else if (auto job = m_rasterJobs.find(key); job != m_rasterJobs.end()) {
            surface = TakeRaster(job, name, info);  // a rescale given up on left it started
        } else {
            surface = LoadSurface(name, info, bucket);
        }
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
    if (silhouette && !entry->silhouette && WarmTimeLeft()) {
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
    // A frame drawn at the old scale notes its sprites, to make them at the new one after it.
    if (m_rescale && !m_warming) m_rescale->draws.push_back({std::string(d.sprite), d});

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
    if (m_warming) return;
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
    if (auto job = m_exactJobs.find(key); job != m_exactJobs.end()) {
        if (m_warming && job->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            m_warmPending = true;
            return nullptr;
        }
        ExactJob done = job->second.get();
        m_exactJobs.erase(job);
        const std::string made_key = key;
        return done.sized ? KeepExact(made_key, std::move(done.sized), std::move(done.made)) : nullptr;
    }
    if (!raster.pixels || !WarmTimeLeft()) return nullptr;
    // Any other copy is made at its first request, a size seen once too: the renderer's stretch of
    // the raster (or its mirroring, which goes through its turning code) costs more than making
    // the copy, a squashing sprite comes back to its sizes, and snapped turns come round again.
    if (tenths == 0 && look.alpha != 255) {
        int& asked = m_fadeRequests[key];
        if (++asked < kFadeAfterRequests) {
            if (m_fadeRequests.size() > 4096) m_fadeRequests.clear();
            return nullptr;
        }
        m_fadeRequests.erase(key);
    }
    const std::string made_key = key;  // the buffer is reused by the next lookup
    ExactTexture made;
    SurfacePtr sized;
    if (m_warming && w * h >= kWorkerExactPixels) {
        // A large copy is made on a worker from a copy of the raster, which the cache may drop.
        if (m_exactJobs.size() >= kMaxRasterJobs || !WarmTimeLeft()) {
            m_warmPending = true;
            return nullptr;
        }
        SurfacePtr from(SDL_DuplicateSurface(raster.pixels.get()));
        if (!from) return nullptr;
        const Uint32 format = DirectTarget() ? DirectTarget()->format->format : 0;
        m_exactJobs.emplace(made_key, std::async(std::launch::async, [from = std::move(from), look, format] {
            ExactJob done;
            done.sized = MakeExact(from.get(), look, format, done.made);
            return done;
        }));
        m_warmPending = true;
        return nullptr;
    }
    sized = MakeExact(raster.pixels.get(), look, DirectTarget() ? DirectTarget()->format->format : 0, made);
    if (!sized) return nullptr;
    return KeepExact(made_key, std::move(sized), std::move(made));
}

SdlRendererImpl::ExactTexture* SdlRendererImpl::KeepExact(const std::string& key, SurfacePtr sized, ExactTexture made) {
    if (made.kept.w > 0 && !Keep(std::move(sized), m_direct && !made.opaque, made.texture, made.pixels)) return nullptr;
    ReleaseFill();  // making room may evict a held copy's texture
    return &m_exact.Insert(key, std::move(made), size_t(std::max(1, made.kept.w * made.kept.h)) * 4 + 64);
}

SurfacePtr SdlRendererImpl::MakeExact(SDL_Surface* raster, const ExactLook& look, Uint32 directFormat, ExactTexture& made) {
    const int w = look.w, h = look.h;
    const int tenths = AngleTenths(look.angleDeg);
    // The same linear stretch the renderer would do on every copy, done once.
    SurfacePtr sized(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!sized) return nullptr;
    if (w == raster->w && h == raster->h)
        SDL_BlitSurface(raster, nullptr, sized.get(), nullptr);
    else if (SDL_SoftStretchLinear(raster, nullptr, sized.get(), nullptr) != 0)
        return nullptr;
    SDL_LockSurface(sized.get());
    // Opaque inside its outermost ring of pixels, which a stretch leaves part-covered: two wide
    // when enlarging (the ground past the largest raster), where an edge pixel spreads over two.
    bool opaque = true;
    const int ringX = w > raster->w ? 2 : 1, ringY = h > raster->h ? 2 : 1;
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
    if (tenths != 0) {
        sized = Rotate(sized.get(), look.pivot, float(tenths) / 10, &made.offset);
        if (!sized) return nullptr;
        made.rotated = true;
        opaque = false;
    }
    made.w = sized->w;
    made.h = sized->h;
    made.kept = opaque ? SDL_Rect{0, 0, made.w, made.h} : CutClearBorder(sized);
    // An opaque copy (the ground) in the target's own format is copied row by row; from ARGB into a
    // window's RGB surface SDL would mask the alpha byte off pixel by pixel, a millisecond a frame.
    if (opaque && directFormat != 0 && directFormat != sized->format->format)
        if (SurfacePtr same{SDL_ConvertSurfaceFormat(sized.get(), directFormat, 0)}) sized = std::move(same);
    made.opaque = opaque;
    return sized;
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
    // A fade not seen before takes a copy a pixel off, when there is one.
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
    if (m_warming) return;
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
    if (!turn && tex.pixels && mod.WithAlpha(255) == Color::White() && BlendDirect(tex.texture.get(), tex.pixels.get(), kept, mod.a))
        return;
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
}  // namespace SdlRendering
