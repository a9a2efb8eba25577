#include "platform/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

namespace WebPage {
namespace {
std::function<void()> g_frame;
std::function<void()> g_hidden;
std::function<std::string()> g_state;
std::string g_stateText;

void Frame() {
    if (g_frame) g_frame();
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
