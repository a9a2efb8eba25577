#include <SDL.h>

#include <chrono>
#include <ctime>
#include <map>
#include <tuple>

#include "platform/BlitFloor.h"
#include "platform/Log.h"

namespace BlitFloor {
namespace {
// Counts only time the calling thread spends running, so waits and preemption show up in the wall
// time but not here. 2 s and 500000 ns give 2000.5.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

/// A disc, opaque inside and clear outside, like most sprites; fully opaque when not blended.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, int w, int h, bool blended) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const float cx = w * 0.5f, cy = h * 0.5f;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // The half pixel samples pixel centres, which keeps the shape symmetric: for w = 4, x
            // = 0 gives -0.75 and x = 3 gives 0.75.
            const float dx = (x + 0.5f - cx) / cx, dy = (y + 0.5f - cy) / cy;
            const bool inside = !blended || dx * dx + dy * dy <= 1;
            row[x] = inside ? 0xFF5A8C3Cu : 0x00000000u;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return t;
}
}  // namespace

Times FrameTimes(int width, int height, const std::vector<std::vector<CopyRecord>>& frames) {
    Times ms;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        Log::Error(std::string("blit floor: no software renderer: ") + SDL_GetError());
        if (target) SDL_FreeSurface(target);
        return ms;
    }
    std::map<std::tuple<int, int, bool>, SDL_Texture*> textures;
    for (const auto& frame : frames)
        for (const CopyRecord& c : frame) {
            auto key = std::make_tuple(c.w, c.h, c.blended);
            // A failed texture is stored as null too, so it isn't tried again and the timed loop
            // skips its copies.
            if (c.w > 0 && c.h > 0 && !textures.count(key)) textures[key] = MakeTexture(renderer, c.w, c.h, c.blended);
        }
    for (const auto& frame : frames) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadCpuMs();
        SDL_SetRenderDrawColor(renderer, 12, 12, 14, 255);
        SDL_RenderClear(renderer);
        for (const CopyRecord& c : frame) {
            auto it = textures.find(std::make_tuple(c.w, c.h, c.blended));
            if (it == textures.end() || !it->second) continue;
            SDL_Rect dst{c.x, c.y, c.w, c.h};
            SDL_RenderCopy(renderer, it->second, nullptr, &dst);
        }
        // SDL may queue draws until the present, so this has to come before the clocks are read.
        SDL_RenderPresent(renderer);
        ms.wallMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        ms.cpuMs.push_back(ThreadCpuMs() - c0);
    }
    // Textures go before their renderer, and the renderer before the surface it draws into.
    for (auto& [key, t] : textures)
        if (t) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return ms;
}
}  // namespace BlitFloor
