#include "app/LayoutCheck.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "app/App.h"
#include "app/Automation.h"
#include "core/DataManager.h"
#include "core/GameMain.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/UI.h"
#include "services/LanguageManager.h"
#include "ui/SettingUI.h"

namespace fs = std::filesystem;

namespace LayoutCheck {
namespace {
constexpr RectF kScreen{0, 0, kDesignWidth, kDesignHeight};
// Rectangles closer than this are not told apart by an eye; nor is a pixel past the edge.
constexpr float kSlack = 2;
// A button this large is a backdrop that closes its screen, not a control a label could cover.
constexpr float kBackdropShare = 0.4f;
// The border a panel's art draws inside its rect.
constexpr float kPanelFrame = 12;
// A fingertip: a button smaller than this across (about 9 mm on a phone) is missed or misses, and
// two closer than the gap are pressed one for the other.
constexpr float kTouchTarget = 126;
constexpr float kTouchGap = 16;

RectF Intersect(const RectF& a, const RectF& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Overlaps(const RectF& a, const RectF& b) {
    RectF i = Intersect(a, b);
    return i.w > kSlack && i.h > kSlack;
}

bool Inside(const SceneObject* node, const SceneObject* ancestor) {
    for (const SceneObject* n = node; n; n = n->parent())
        if (n == ancestor) return true;
    return false;
}

std::string Rounded(float v) { return std::to_string(int(std::lround(v))); }

struct Item {
    int order = 0;  ///< place in the drawing order
    const SceneObject* node;
    std::string path;
    LabelLayout layout;
    RectF ink;             ///< the glyphs' band: line spacing above and below left out
    bool clipped = false;  ///< inside a scroll view, which cuts it off at its edges
};

struct Control {
    int order = 0;
    const SceneObject* node;
    std::string path;
    RectF rect;
};

// Something a finger presses: its whole rect takes the press, where a scroll view shows it.
struct Target {
    int order = 0;
    const SceneObject* node;
    std::string path;
    RectF rect;
    RectF shown;  ///< the part a press can reach: a scroll view takes none outside itself
};

// The node or something under it is drawn, and something takes a press there.
void Pressable(const SceneObject* node, bool& seen, bool& hit) {
    if (!node->activeSelf() || node->IsDestroyed()) return;
    for (auto& b : node->behaviours()) {
        auto* g = dynamic_cast<const Graphic*>(b.get());
        if (!g || !g->enabled()) continue;
        if (g->color.a > 0) seen = true;
        if (g->raycastTarget) hit = true;
    }
    for (auto& c : node->children()) Pressable(c.get(), seen, hit);
}

// A panel drawn over what came before it: text beneath it is not seen.
struct Cover {
    int order = 0;
    RectF rect;
    const SceneObject* node;
};

bool Contains(const RectF& outer, const RectF& inner) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.w <= outer.x + outer.w + 0.5f &&
           inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

struct Walk {
    Renderer& r;
    std::vector<Item> labels;
    std::vector<Control> buttons;
    std::vector<Target> targets;
    std::vector<Cover> covers;
    std::set<const SceneObject*> imaged;  ///< nodes with art of their own
    std::vector<Cover> panels;            ///< plain or nine-sliced plates, any size
    int order = 0;

    // Something drawn after `from` and no later than `to` hides `area`; the art of `part` (a
    // label's own plate, a button) does not: it is one of the two that collide.
    bool Hidden(const RectF& area, int from, int to, const SceneObject* part = nullptr) const {
        for (const Cover& c : covers)
            if (c.order > from && c.order <= to && Contains(c.rect, area) && !(part && Inside(part, c.node))) return true;
        return false;
    }
    // The panel a label is drawn on, when its nearest ancestor with art is one (a ribbon or a
    // plate between them may overhang the panel on purpose).
    std::optional<RectF> Panel(const SceneObject* label) const {
        for (const SceneObject* n = label->parent(); n; n = n->parent()) {
            if (!imaged.count(n)) continue;
            for (auto it = panels.rbegin(); it != panels.rend(); ++it)
                if (it->node == n) return it->rect;
            return std::nullopt;
        }
        return std::nullopt;
    }

    void Visit(const SceneObject* node, const std::string& path, std::optional<RectF> clip) {
        if (!node->activeSelf() || node->IsDestroyed()) return;
        UINodeFrame f;
        if (!UISystem::NodeFrame(node, f)) return;
        RectF rect = UISystem::ScreenRect(node);
        for (auto& b : node->behaviours()) {
            if (!b->enabled()) continue;
            if (auto* img = dynamic_cast<const Image*>(b.get())) {
                ++order;
                if (img->color.a > 0) imaged.insert(node);
                // Only panels (plain or nine-sliced) count as covers: a sprite's clear parts hide nothing.
                RectF shown = clip ? Intersect(rect, *clip) : rect;
                bool plate = (img->sprite.empty() || img->sliceBorder > 0) && img->color.a >= 230;
                // A label is held by the plate it is drawn on, or by any large art (a panel drawn
                // from a sprite): text that sticks out of it reads as spilled.
                if (plate || (img->color.a >= 230 && shown.w >= 200 && shown.h >= 200)) panels.push_back({order, shown, node});
                if (plate && shown.w >= 200 && shown.h >= 200) covers.push_back({order, shown, node});
            }
            if (auto* l = dynamic_cast<const Label*>(b.get()); l && !l->text.empty() && l->color.a > 0) {
                Item it{++order, node, path, l->Layout(r, f), {}, bool(clip)};
                if (it.layout.shown.empty() || it.layout.fontSize < 2) continue;
                RectF ink = it.layout.ink;
                // A line's height holds leading above and below its letters.
                float pad = std::min(ink.h * 0.5f, it.layout.fontSize * 0.12f);
                ink = {ink.x, ink.y + pad, ink.w, std::max(0.0f, ink.h - 2 * pad)};
                if (clip) {
                    ink = Intersect(ink, *clip);
                    if (ink.w <= 0 || ink.h <= 0) continue;  // scrolled out of view
                }
                it.ink = ink;
                labels.push_back(std::move(it));
            }
        }
        if (auto* btn = node->GetComponent<Button>(); btn && btn->enabled()) {
            bool seen = false;
            for (auto& b : node->behaviours())
                if (auto* img = dynamic_cast<const Image*>(b.get()); img && img->enabled() && img->color.a > 0) seen = true;
            RectF shown = clip ? Intersect(rect, *clip) : rect;
            if (seen && shown.w > 0 && shown.h > 0 && shown.w * shown.h < kBackdropShare * kScreen.w * kScreen.h)
                buttons.push_back({order, node, path, shown});
        }
        auto* press = node->GetComponent<Button>();
        auto* flip = node->GetComponent<Toggle>();
        // One greyed out for now (a tier not yet open) is pressed once it opens.
        if ((press && press->enabled()) || (flip && flip->enabled())) {
            bool seen = false, hit = false;
            Pressable(node, seen, hit);
            RectF shown = clip ? Intersect(rect, *clip) : rect;
            if (seen && hit && shown.w > 0 && shown.h > 0 && rect.w * rect.h < kBackdropShare * kScreen.w * kScreen.h)
                targets.push_back({order, node, path, rect, shown});
        }
        std::optional<RectF> inner = clip;
        if (node->GetComponent<ScrollView>()) inner = clip ? Intersect(*clip, rect) : rect;
        for (auto& c : node->children()) Visit(c.get(), path.empty() ? c->name : path + "/" + c->name, inner);
    }
};

std::string Size(const RectF& r) { return Rounded(r.w) + "x" + Rounded(r.h); }
}  // namespace

namespace {
// An English word in a Chinese screen: four Latin letters in a row. The game's name is a logo, and
// the language choice names each language in its own words.
bool ReadsEnglish(const std::string& text) {
    if (text.find("VERDANT") != std::string::npos || text == "English") return false;
    int run = 0;
    for (char c : text) {
        run = ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) ? run + 1 : 0;
        if (run >= 4) return true;
    }
    return false;
}
}  // namespace

std::vector<Finding> Check(Renderer& r, SceneObject* screens, bool chinese, bool touch) {
    std::vector<Finding> out;
    if (!screens) return out;
    for (auto& screen : screens->children()) {
        if (!screen->activeSelf() || screen->IsDestroyed()) continue;
        Walk w{r, {}, {}};
        for (auto& c : screen->children()) w.Visit(c.get(), c->name, std::nullopt);
        auto add = [&](const Item& it, std::string problem) {
            out.push_back({screen->name, it.path, it.layout.shown, std::move(problem)});
        };
        const int last = w.order + 1;
        std::vector<bool> seen(w.labels.size());
        for (size_t i = 0; i < w.labels.size(); ++i) seen[i] = !w.Hidden(w.labels[i].ink, w.labels[i].order, last);
        for (size_t i = 0; i < w.labels.size(); ++i) {
            if (!seen[i]) continue;
            const Item& a = w.labels[i];
            const LabelLayout& l = a.layout;
            // The licences page names each library and face by its own name, in any language.
            const bool names = a.path.size() >= 13 && a.path.compare(a.path.size() - 13, 13, "/licencesText") == 0;
            if (chinese && !names && ReadsEnglish(l.shown)) add(a, "reads English on a Chinese screen");
            if (l.overflows) add(a, "overflows its box (text " + Size(l.ink) + " in " + Size(l.box) + ")");
            if (l.designSize < kMinReadableFontSize - 0.5f)
                add(a, "is drawn at " + Rounded(l.designSize) + " px, under the " + Rounded(kMinReadableFontSize) + " px minimum");
            RectF on = Intersect(a.ink, kScreen);
            if (!a.clipped && (on.w < a.ink.w - kSlack || on.h < a.ink.h - kSlack)) add(a, "leaves the screen");
            else if (auto panel = w.Panel(a.node); panel && !a.clipped) {
                // Inside the frame the art draws round its edge, not over it.
                // (a small plate draws a thinner one).
                const float frame = std::min(kPanelFrame, 0.15f * std::min(panel->w, panel->h));
                RectF inner{panel->x + frame, panel->y + frame, panel->w - 2 * frame, panel->h - 2 * frame};
                RectF in = Intersect(a.ink, inner);
                if (in.w < a.ink.w - kSlack || in.h < a.ink.h - kSlack) add(a, "leaves its panel");
            }
            for (size_t j = i + 1; j < w.labels.size(); ++j) {
                const Item& b = w.labels[j];
                if (!seen[j] || !Overlaps(a.ink, b.ink)) continue;
                const Item& later = a.order > b.order ? a : b;
                if (w.Hidden(Intersect(a.ink, b.ink), std::min(a.order, b.order), later.order, later.node)) continue;
                add(a, "overlaps the label " + b.path + " \"" + b.layout.shown + "\"");
            }
            for (const Control& c : w.buttons) {
                if (Inside(a.node, c.node) || Inside(c.node, a.node)) continue;
                if (!Overlaps(a.ink, c.rect)) continue;
                // A button drawn later hides the label's part beneath it unless it is see-through;
                // either way the two collide. One drawn under a panel the label sits on is not seen.
                if (c.order < a.order && w.Hidden(Intersect(a.ink, c.rect), c.order, a.order - 1)) continue;
                add(a, "overlaps the button " + c.path);
            }
        }
        // Touch targets, as laid out: a button a panel drawn later hides is not pressed.
        std::vector<const Target*> live;
        for (const Target& t : w.targets)
            if (touch && !w.Hidden(Intersect(t.shown, kScreen), t.order, last, t.node)) live.push_back(&t);
        for (size_t i = 0; i < live.size(); ++i) {
            const Target& a = *live[i];
            auto say = [&](std::string problem) { out.push_back({screen->name, a.path, "", std::move(problem)}); };
            if (std::min(a.rect.w, a.rect.h) < kTouchTarget - 0.5f)
                say("is a " + Size(a.rect) + " button, under the " + Rounded(kTouchTarget) + " px a finger needs");
            for (size_t j = i + 1; j < live.size(); ++j) {
                const Target& b = *live[j];
                if (Inside(a.node, b.node) || Inside(b.node, a.node)) continue;
                const RectF& p = a.shown;
                const RectF& q = b.shown;
                const float dx = std::max(q.x - (p.x + p.w), p.x - (q.x + q.w));
                const float dy = std::max(q.y - (p.y + p.h), p.y - (q.y + q.h));
                const float gap = std::max(dx, dy);
                if (gap >= kTouchGap - 0.5f) continue;
                say(gap < 0 ? "overlaps the button " + b.path + ", where a finger needs a " + Rounded(kTouchGap) + " px gap"
                            : "is " + Rounded(gap) + " px from the button " + b.path + ", where a finger needs " +
                                  Rounded(kTouchGap));
            }
        }
    }
    return out;
}

namespace {
constexpr const char* kUntranslated = "untranslated: ";
constexpr const char* kSkipped = "tour skipped: ";

struct Pass {
    std::string lang, size;
    float textScale = 1;  ///< what the pass reads at: a pass left at 100 % would prove nothing
    std::vector<std::string> lines;
    std::vector<std::string> skipped;  ///< tour steps that could not run
    std::set<std::string> seen;
};
Pass g_pass;
}  // namespace

void InstallPass(Renderer& r, const std::string& lang, const std::string& size) {
    g_pass = {lang, size};
    // "540x960@150": the whole tour reads at that text size, as a player who chose it sees it.
    if (size_t at = size.find('@'); at != std::string::npos) {
        const int percent = std::atoi(size.c_str() + at + 1);
        g_pass.textScale = float(percent) / 100;
        auto read = GameMain::readSavedProgress;
        GameMain::readSavedProgress = [read, percent] {
            if (read) read();
            DataManager::localData.comfort.textSize = percent;
            SettingUI::ApplyComfort();
        };
    }
    Renderer* renderer = &r;
    Automation::AddCommand("check-layout", [renderer](const std::string& step, std::string*) {
        // Buttons are the same size whatever the text: one pass a language tells of them.
        const bool touch = g_pass.size == "540x960";
        if (std::fabs(Label::textScale - g_pass.textScale) > 0.001f && g_pass.seen.insert("textScale").second)
            g_pass.lines.push_back("layout: " + g_pass.size + " " + g_pass.lang + " reads at " +
                                   Rounded(Label::textScale * 100) + " %, not the pass's text size (at " + step + ")");
        for (const Finding& f : Check(*renderer, Scene::Find("MainCanvas/UI"), g_pass.lang == "zh", touch)) {
            // A counter that changes from step to step is one finding, not one per value.
            std::string kind = f.problem.substr(0, f.problem.find(" (")).substr(0, f.problem.find(" \""));
            std::string key = f.screen + "/" + f.path + "|" + kind;
            if (!g_pass.seen.insert(key).second) continue;
            // One finding a line: texts keep their line breaks as \n.
            std::string line = "layout: " + g_pass.size + " " + g_pass.lang + " " + f.screen + "/" + f.path + " " +
                               (f.text.empty() ? "" : Automation::Dump(f.text) + " ") + f.problem + " (at " + (step.empty() ? "?" : step) + ")";
            for (size_t at; (at = line.find('\n')) != std::string::npos;) line.replace(at, 1, "\\n");
            g_pass.lines.push_back(line);
        }
        return true;
    });
    // "press PATH": a click that may find its button gone (a role already owned, a talent at its
    // maximum): nothing happens and nothing is said.
    Automation::AddCommand("press", [](const std::string& path, std::string*) {
        SceneObject* node = Automation::FindByPath(path);
        if (!node || !node->activeInHierarchy()) return true;
        if (auto* b = node->GetComponent<Button>(); b && b->interactable) b->Click();
        return true;
    });
    // "try LINE": runs one command that needs no frames (a click, a debug command); one that
    // cannot run now is noted and skipped.
    Automation::AddCommand("try", [](const std::string& command, std::string*) {
        Automation::Script one;
        Automation::Host host;
        host.queueInput = [](const InputEvent&) {};
        host.screenshot = [](const std::string&) { return false; };
        if (!one.LoadText(command) || one.Next(host).kind == Automation::Step::Kind::Failed)
            g_pass.skipped.push_back(command + ": " + one.Error());
        return true;
    });
}

int FinishPass() {
    for (const std::string& line : g_pass.lines) std::cout << line << "\n";
    for (const std::string& step : g_pass.skipped) std::cout << kSkipped << step << "\n";
    int n = int(g_pass.lines.size());
    if (g_pass.lang == "en")
        for (const std::string& text : LanguageManager::Missing()) {
            std::cout << kUntranslated << nlohmann::json(text).dump() << "\n";
            ++n;
        }
    std::cout.flush();
    return n;
}

namespace {
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string SelfPath() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("verdant") : p.string();
}
}  // namespace

namespace {
// A run killed in its first seconds, so that the tour begins on a start screen offering to resume.
void LeaveAKilledRun(const AppOptions& opt, const fs::path& dir, const std::string& lang) {
    const fs::path script = dir / "killed-run.txt";
    std::ofstream(script) << "wait 2.5\nkey Escape\nwait 0.5\nclick StartUI/startBtn\nwait 2\nkill-now\n";
    std::string cmd = Quote(SelfPath()) + " --headless --seed 7 --lang " + lang + " --data-dir " + Quote(dir.string()) +
                      " --script " + Quote(script.string());
    if (!opt.assets.empty()) cmd += " --assets " + Quote(opt.assets);
    if (std::system((cmd + " >/dev/null 2>&1").c_str()) == -1) return;  // without it the tour still runs
    std::error_code ec;
    fs::remove(script, ec);
}
}  // namespace

std::vector<std::string> TourUntranslated(const AppOptions& opt) {
    std::vector<std::string> texts;
    const fs::path dir = fs::temp_directory_path() / ("verdant-tour-" + std::to_string(getpid()));
    std::error_code ec;
    fs::create_directories(dir, ec);
    LeaveAKilledRun(opt, dir, "en");
    std::string cmd = Quote(SelfPath()) + " --headless --seed 7 --lang en --layout-pass 540x960 --data-dir " + Quote(dir.string());
    if (!opt.assets.empty()) cmd += " --assets " + Quote(opt.assets);
    cmd += " 2>/dev/null";
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        std::string out;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
        pclose(pipe);
        size_t start = 0;
        while (start < out.size()) {
            size_t end = out.find('\n', start);
            if (end == std::string::npos) end = out.size();
            std::string line = out.substr(start, end - start);
            start = end + 1;
            if (line.rfind(kUntranslated, 0) != 0) continue;
            auto text = nlohmann::json::parse(line.substr(std::string(kUntranslated).size()), nullptr, false);
            if (text.is_string()) texts.push_back(text.get<std::string>());
        }
    }
    fs::remove_all(dir, ec);
    return texts;
}


int RunAll(const AppOptions& opt) {
    struct Child {
        std::string lang, size;
        fs::path dir;
        FILE* pipe = nullptr;
    };
    std::vector<Child> children;
    const fs::path base = fs::temp_directory_path() / ("verdant-layout-" + std::to_string(getpid()));
    // Each window size at the default text size, and the larger text sizes at both.
    std::vector<std::string> sizes;
    for (const char* window : {"540x960", "1080x1920"})
        for (const char* text : {"", "@125", "@150"}) sizes.push_back(std::string(window) + text);
    for (const char* lang : {"zh", "en"})
        for (const std::string& size : sizes) {
            Child c{lang, size, base / (std::string(lang) + "-" + size)};
            std::error_code ec;
            fs::create_directories(c.dir, ec);
            LeaveAKilledRun(opt, c.dir, lang);
            std::string cmd = Quote(SelfPath()) + " --headless --seed 7 --lang " + lang + " --layout-pass " + size +
                              " --data-dir " + Quote(c.dir.string());
            if (!opt.assets.empty()) cmd += " --assets " + Quote(opt.assets);
            cmd += " 2>&1";
            c.pipe = popen(cmd.c_str(), "r");
            children.push_back(std::move(c));
        }
    int findings = 0;
    bool failed = false;
    for (Child& c : children) {
        if (!c.pipe) {
            std::cout << "layout: " << c.size << " " << c.lang << ": the pass could not be started\n";
            failed = true;
            continue;
        }
        std::string out;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, c.pipe)) > 0) out.append(buf, n);
        int status = pclose(c.pipe);
        size_t start = 0;
        std::string other;
        while (start < out.size()) {
            size_t end = out.find('\n', start);
            if (end == std::string::npos) end = out.size();
            std::string line = out.substr(start, end - start);
            start = end + 1;
            if (line.rfind("layout: ", 0) == 0) {
                std::cout << line << "\n";
                ++findings;
            } else if (line.rfind(kSkipped, 0) == 0 && c.lang == "en" && c.size == "540x960") {
                std::cout << "layout: note: " << line << "\n";  // told once, not counted
            } else if (line.rfind(kUntranslated, 0) == 0) {
                std::cout << "layout: " << c.size << " " << c.lang << " no English row for "
                          << line.substr(std::string(kUntranslated).size()) << "\n";
                ++findings;
            } else if (line.rfind("[error]", 0) == 0 || line.rfind("verdant:", 0) == 0 || line.rfind("script", 0) == 0) {
                other += "  " + line + "\n";
            }
        }
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (code != 0 && code != 1) {
            std::cout << "layout: " << c.size << " " << c.lang << ": the pass ended with code " << code << "\n" << other;
            failed = true;
        } else if (code == 1 && !other.empty()) {
            std::cout << "layout: " << c.size << " " << c.lang << ": the tour stopped\n" << other;
            failed = true;
        }
    }
    std::error_code ec;
    fs::remove_all(base, ec);
    std::cout << (findings == 0 && !failed ? "layout: clean\n" : "layout: " + std::to_string(findings) + " finding(s)\n");
    return findings == 0 && !failed ? App::kExitOk : App::kExitScriptFailed;
}
}  // namespace LayoutCheck
