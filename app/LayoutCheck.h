#pragma once
#include <string>
#include <vector>

class Renderer;
class SceneObject;
struct AppOptions;

/// The layout check: every visible label of every screen, in both languages at both window sizes
/// and each text size, must sit inside its box at a readable size, on the screen, clear of other
/// labels and of buttons it is not part of; every button must be large enough for a fingertip,
/// with a gap to its neighbours.
namespace LayoutCheck {
struct Finding {
    std::string screen;   ///< the screen's name ("TalentUI")
    std::string path;     ///< the label's node path below the screen
    std::string text;     ///< what the label reads
    std::string problem;  ///< what is wrong, in a few words
};

/// Findings for the screens under `screens` (each active child is one screen) as laid out now.
/// With `chinese`, a label that reads an English word is one too: one language at a time. With
/// `touch`, so is a button smaller than a fingertip or too close to another.
std::vector<Finding> Check(Renderer& r, SceneObject* screens, bool chinese = false, bool touch = true);

/// One pass of the check in this process: adds the script command "check-layout STEP", which
/// checks the open screens and keeps new findings, tagged with the language and window size.
void InstallPass(Renderer& r, const std::string& lang, const std::string& size);
/// The tour a pass plays: every screen in each state a script can reach, checked at each step
/// (made once the content is read: it visits every talent and role).
std::string Tour();
/// Prints the pass's findings, one a line, then each text shown with no row in the table as
/// `untranslated: "…"`; the number of findings (untranslated texts count in English).
int FinishPass();
/// The texts the tour showed in English with no row in the table (a pass in a child process).
std::vector<std::string> TourUntranslated(const AppOptions& opt);

/// `verdant --check-layout`: a pass per language and window size, each a child process of this
/// binary with a data folder of its own. Exit 0 only when no pass finds anything.
int RunAll(const AppOptions& opt);
}  // namespace LayoutCheck
