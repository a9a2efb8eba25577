/*
 * Passes requests to open or close a screen on to two installed function pointers; while a pointer
 * is null, its call does nothing.
 */
#include "services/Screens.h"

namespace Screens {
namespace {
ShowFn g_show = nullptr;
HideFn g_hide = nullptr;
}  // namespace

void Install(ShowFn show, HideFn hide) {
    g_show = show;
    g_hide = hide;
}

void Show(const std::string& name, const std::string& parentName, const UIArgs& args) {
    if (g_show) g_show(name, parentName, args);
}

void Hide(const std::string& name) {
    if (g_hide) g_hide(name);
}
}  // namespace Screens
