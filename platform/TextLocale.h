#pragma once
#include <functional>
#include <string>

#include "platform/Renderer.h"

/// The language screens are read in. Labels keep the text their screen gave them (authored in
/// Chinese) and show it through the translator as they are drawn, so a text set at any time, by
/// any screen, reads in the current language without code of its own.
namespace TextLocale {
/// Maps an authored text to the text shown; may return it unchanged.
using Translator = std::function<std::string(const std::string&)>;

/// Installs the translator (empty: texts show as written) and the face labels use by default.
void Set(Translator translator, FontFace face);
/// The text a player reads for an authored text.
std::string Shown(const std::string& text);
/// True while a translator is installed.
bool Active();
/// Bumped whenever the translator changes, so cached translations know they are stale.
unsigned Generation();
/// The face of labels that do not choose one.
FontFace Face();
void Reset();
}  // namespace TextLocale
