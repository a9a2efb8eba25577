/*
 * Holds the one translator and default face that labels read; Reset goes through Set, so the
 * counter moves on rather than back to zero and texts cached earlier count as stale.
 */
#include "platform/TextLocale.h"

namespace TextLocale {
namespace {
Translator g_translator;
FontFace g_face = FontFace::Cjk;
unsigned g_generation = 0;
}  // namespace

void Set(Translator translator, FontFace face) {
    g_translator = std::move(translator);
    g_face = face;
    ++g_generation;
}

bool Active() { return bool(g_translator); }

unsigned Generation() { return g_generation; }

std::string Shown(const std::string& text) { return g_translator && !text.empty() ? g_translator(text) : text; }

FontFace Face() { return g_face; }

void Reset() { Set(nullptr, FontFace::Cjk); }
}  // namespace TextLocale
