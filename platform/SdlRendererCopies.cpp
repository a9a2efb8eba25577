#include <SDL.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VERDANT_AVX2_BLEND 1
#endif

#include <algorithm>
#include <vector>

#include "platform/SdlRendererImpl.h"

namespace SdlRendering {
namespace {
/// One row of straight-alpha "over", in the very arithmetic of SDL's 32-bit blender on x86 (a
/// clear pixel leaves the target, an opaque one replaces it, the rest mix per channel in two
/// truncated halves), so a frame blended here is the frame SDL would make, four pixels a step.
#if VERDANT_AVX2_BLEND
/// The same as BlendRow's four-pixel step, eight pixels at a time; returns how many it blended.
__attribute__((target("avx2"), always_inline)) inline __m256i BlendHalfAvx2(__m256i s, __m256i d, __m256i a) {
    const __m256i alphaWords = _mm256_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m256i sa = _mm256_or_si256(a, alphaWords), da = _mm256_xor_si256(a, _mm256_set1_epi16(0xFF));
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s, sa), 8), _mm256_srli_epi16(_mm256_mullo_epi16(d, da), 8));
}

/// Eight pixels of BlendRow; `lanes` marks those that exist (a row's tail), the rest are neither
/// read nor written.
__attribute__((target("avx2"), always_inline)) inline void BlendEightAvx2(const uint32_t* src, uint32_t* dst, __m256i lanes,
                                                                           bool whole) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(0xFF);
    const __m256i s = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src))
                            : _mm256_maskload_epi32(reinterpret_cast<const int*>(src), lanes);
    const __m256i a = _mm256_srli_epi32(s, 24);
    const __m256i none = _mm256_cmpeq_epi32(a, zero);  // pixels outside the tail load as clear
    if (_mm256_movemask_epi8(none) == -1) return;
    const __m256i full = _mm256_cmpeq_epi32(a, opaque);
    if (whole && _mm256_movemask_epi8(full) == -1) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), s);
        return;
    }
    const __m256i d = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst))
                            : _mm256_maskload_epi32(reinterpret_cast<const int*>(dst), lanes);
    const __m256i a2 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
    // Unpacking and packing work within each 128-bit half alike, so the pixels keep their places.
    const __m256i mixed = _mm256_packus_epi16(
        BlendHalfAvx2(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi32(a2, a2)),
        BlendHalfAvx2(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi32(a2, a2)));
    __m256i out = _mm256_or_si256(_mm256_and_si256(full, s), _mm256_andnot_si256(full, mixed));
    out = _mm256_or_si256(_mm256_and_si256(none, d), _mm256_andnot_si256(none, out));
    if (whole) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), out);
    else _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), lanes, out);
}

/// Lanes 0..n-1 of eight set, for a row's last n < 8 pixels.
__attribute__((target("avx2"), always_inline)) inline __m256i TailLanes(int n) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0));
}

/// The whole row, its tail included.
__attribute__((target("avx2"))) void BlendRowAvx2(const uint32_t* src, uint32_t* dst, int n) {
    int i = 0;
    const __m256i all = _mm256_set1_epi32(-1);
    for (; i + 8 <= n; i += 8) BlendEightAvx2(src + i, dst + i, all, true);
    if (i < n) BlendEightAvx2(src + i, dst + i, TailLanes(n - i), false);
}

__attribute__((target("avx2"), always_inline)) inline __m256i Div255Avx2(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(short(0x8081))), 7);
}

/// Two pixels a 128-bit half in 16-bit lanes (B G R A B G R A) of BlendRowFaded's arithmetic.
__attribute__((target("avx2"), always_inline)) inline __m256i FadedHalfAvx2(__m256i s, __m256i d, __m256i fadeWords) {
    const __m256i colourWords = _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
    __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    a = Div255Avx2(_mm256_mullo_epi16(a, fadeWords));
    const __m256i colour = Div255Avx2(_mm256_mullo_epi16(s, a));
    const __m256i own = _mm256_or_si256(_mm256_and_si256(colourWords, colour), _mm256_andnot_si256(colourWords, a));
    return _mm256_add_epi16(own, Div255Avx2(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(0xFF), a))));
}

/// BlendRowFaded's arithmetic eight pixels at a time, the tail masked.
__attribute__((target("avx2"))) void BlendRowFadedAvx2(const uint32_t* src, uint32_t* dst, int n, uint32_t fade, bool targetAlpha) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i fadeWords = _mm256_set1_epi16(short(fade));
    const __m256i keepMask = _mm256_set1_epi32(int(targetAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu));
    for (int i = 0; i < n; i += 8) {
        const bool whole = i + 8 <= n;
        const __m256i lanes = whole ? _mm256_set1_epi32(-1) : TailLanes(n - i);
        const __m256i s = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i))
                                : _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), lanes);
        const __m256i none = _mm256_cmpeq_epi32(_mm256_srli_epi32(s, 24), zero);
        if (_mm256_movemask_epi8(none) == -1) continue;
        const __m256i d = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i))
                                : _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), lanes);
        const __m256i out = _mm256_and_si256(
            _mm256_packus_epi16(FadedHalfAvx2(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), fadeWords),
                                FadedHalfAvx2(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), fadeWords)),
            keepMask);
        if (whole) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
        else _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), lanes, out);
    }
}
bool HasAvx2() {
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return has;
}
#endif

void BlendRow(const uint32_t* src, uint32_t* dst, int n) {
    int i = 0;
#if VERDANT_AVX2_BLEND
    if (HasAvx2()) {
        BlendRowAvx2(src, dst, n);
        return;
    }
#endif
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

/// x / 255 for 0 <= x <= 65535, per 16-bit lane.
#if defined(__SSE2__)
inline __m128i Div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7); }
#endif

/// One row of "over" with the copy faded by `fade` (0..254), in the arithmetic of SDL's generic
/// blitter, which takes every copy with an alpha modulation: the source alpha scaled by the fade,
/// the colours by that alpha, the target by what it leaves, each product divided by 255 and
/// truncated. A target without an alpha byte gets 0 there, as SDL writes it.
void BlendRowFaded(const uint32_t* src, uint32_t* dst, int n, uint32_t fade, bool targetAlpha) {
#if VERDANT_AVX2_BLEND
    if (HasAvx2()) {
        BlendRowFadedAvx2(src, dst, n, fade, targetAlpha);
        return;
    }
#endif
    int i = 0;
    const uint32_t keep = targetAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i ff = _mm_set1_epi16(0xFF);
    const __m128i fadeWords = _mm_set1_epi16(short(fade));
    const __m128i colourWords = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i keepMask = _mm_set1_epi32(int(keep));
    // Two pixels in 16-bit lanes: B G R A B G R A.
    auto half = [&](__m128i s, __m128i d) {
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        a = Div255(_mm_mullo_epi16(a, fadeWords));
        const __m128i colour = Div255(_mm_mullo_epi16(s, a));
        const __m128i own = _mm_or_si128(_mm_and_si128(colourWords, colour), _mm_andnot_si128(colourWords, a));
        return _mm_add_epi16(own, Div255(_mm_mullo_epi16(d, _mm_sub_epi16(ff, a))));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                             half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_and_si128(out, keepMask));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t s = src[i];
        if ((s >> 24) == 0) continue;
        const uint32_t a = (s >> 24) * fade / 255, d = dst[i];
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t sc = shift == 24 ? a : ((s >> shift) & 0xFF) * a / 255;
            out |= (sc + (255 - a) * ((d >> shift) & 0xFF) / 255) << shift;
        }
        dst[i] = out & keep;
    }
}
}  // namespace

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

bool SdlRendererImpl::BlendDirect(SDL_Texture* texture, SDL_Surface* pixels, const SDL_FRect& dst, uint8_t fade) {
    if (!m_directTarget || m_clipped || !m_fast) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    // Where the renderer would put it: each scaled edge truncated, then moved by the letterbox's
    // offset in whole pixels, and cut to the design area, as SDL does.
    const SDL_Rect& area = m_viewport;
    const int x = int(dst.x * sx) + area.x, y = int(dst.y * sy) + area.y;
    if (int(dst.w * sx) != pixels->w || int(dst.h * sy) != pixels->h) return false;
    SDL_Surface* target = m_directTarget;
    const int x0 = std::max({0, area.x, x}), y0 = std::max({0, area.y, y});
    const int x1 = std::min({target->w, area.x + area.w, x + pixels->w}), y1 = std::min({target->h, area.y + area.h, y + pixels->h});
    ReleaseFill();
    // Whatever the renderer still holds is drawn first, so the order of copies stays.
    SDL_RenderFlush(m_renderer);
    if (m_copyLog) {
        const size_t before = m_copyLog->size();
        LogCopy(texture, dst);
        if (m_copyLog->size() > before) m_copyLog->back().pixels = pixels;
    }
    if (x0 >= x1 || y0 >= y1 || fade == 0) return true;
    const bool targetAlpha = target->format->Amask != 0;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    for (int row = y0; row < y1; ++row) {
        const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels->pixels) +
                                                             (row - y) * pixels->pitch) + (x0 - x);
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + row * target->pitch) + x0;
        // The target's next rows lie a whole surface width on, where no prefetcher looks: the
        // blend would wait for each of their lines in turn.
        if (row + 2 < y1)
            for (int at = 0; at < x1 - x0; at += 16) __builtin_prefetch(to + 2 * (target->pitch / 4) + at, 1);
        if (fade == 255) BlendRow(from, to, x1 - x0);
        else BlendRowFaded(from, to, x1 - x0, fade, targetAlpha);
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
    m_viewport = DesignArea();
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
}  // namespace SdlRendering
