#include "platform/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <cstdio>

#include <emscripten.h>
#include <emscripten/html5.h>

namespace WebPage {
namespace {
std::function<void()> g_frame;
std::function<void()> g_hidden;
std::function<std::string()> g_state;
std::string g_stateText;

// The game's own time in each animation frame, apart from the browser's: what a test reads to
// tell the game's cost from a busy machine's.
double g_frameMsTotal = 0;
double g_frameMsMax = 0;
int g_frames = 0;

void Frame() {
    const double start = emscripten_get_now();
    if (g_frame) g_frame();
    const double ms = emscripten_get_now() - start;
    g_frameMsTotal += ms;
    g_frameMsMax = ms > g_frameMsMax ? ms : g_frameMsMax;
    ++g_frames;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (e->hidden && g_hidden) g_hidden();
    return EM_FALSE;
}
}  // namespace

bool InBrowser() { return true; }

void RunFrames(std::function<void()> frame) {
    g_frame = std::move(frame);
    // 0 frames a second: the browser's animation frames drive it; true: this call never returns.
    emscripten_set_main_loop(Frame, 0, true);
}

void OnHidden(std::function<void()> handler) {
    g_hidden = std::move(handler);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    // A page being closed may skip visibilitychange on some browsers; pagehide still comes.
    EM_ASM({
        window.addEventListener('pagehide', function() { Module['_verdant_hidden'](); });
    });
}

void FlushStorage() {
    EM_ASM({ Module.verdantFlush && Module.verdantFlush(); });
}

void ExposeState(std::function<std::string()> provider) { g_state = std::move(provider); }
}  // namespace WebPage

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* verdant_state() {
    WebPage::g_stateText = WebPage::g_state ? WebPage::g_state() : "{}";
    return WebPage::g_stateText.c_str();
}
// The mean and the longest of the game's time per frame since the last call, as "mean max frames".
EMSCRIPTEN_KEEPALIVE const char* verdant_frame_ms() {
    static char text[96];
    std::snprintf(text, sizeof text, "%.3f %.3f %d", WebPage::g_frames ? WebPage::g_frameMsTotal / WebPage::g_frames : 0.0,
                  WebPage::g_frameMsMax, WebPage::g_frames);
    WebPage::g_frameMsTotal = WebPage::g_frameMsMax = 0;
    WebPage::g_frames = 0;
    return text;
}
EMSCRIPTEN_KEEPALIVE void verdant_hidden() {
    if (WebPage::g_hidden) WebPage::g_hidden();
}
}

#else

namespace WebPage {
bool InBrowser() { return false; }
void RunFrames(std::function<void()>) {}
void OnHidden(std::function<void()>) {}
void FlushStorage() {}
void ExposeState(std::function<std::string()>) {}
}  // namespace WebPage

#endif
