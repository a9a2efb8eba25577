#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"

/// Maps a screen node's local coordinates (origin at its rect's top-left, design px, y down) to
/// design pixels on screen.
struct UIXform {
    Vec2 origin;
    Vec2 scale{1, 1};
    float angleDeg = 0;  ///< counter-clockwise on screen
    Vec2 Apply(Vec2 local) const;
    Vec2 Inverse(Vec2 screen) const;
};

/// Screen-space placement of a node this frame.
struct UINodeFrame {
    UIXform xform;
    Vec2 size;  ///< unscaled rect size
    Vec2 pivot;
};

/// Something drawn on a screen node.
class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    virtual void Draw(Renderer& r, const UINodeFrame& f) = 0;
};

class Image : public Graphic {
public:
    std::string sprite;  ///< empty: a plain coloured rectangle
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    bool preserveAspect = false;
    /// Nine-slice insets in the sprite's own units (0: plain stretch) and the design px per
    /// sprite unit the corners keep.
    float sliceBorder = 0;
    float sliceScale = 1;
    void Draw(Renderer& r, const UINodeFrame& f) override;
};

/// Smallest text a phone player reads comfortably, in design px (a 1080-wide screen): labels
/// fitted to their box shrink no further, and the layout check reports any drawn smaller.
constexpr float kMinReadableFontSize = 24.0f;
/// Text this large reads without help: a larger text size grows smaller text up to it, no further.
constexpr float kLargeText = 60.0f;

/// Where a label's text lands this frame, in design px on screen.
struct LabelLayout {
    std::string shown;   ///< what the player reads
    float fontSize = 0;  ///< as drawn, after fitting and the node's scale; 0 when not drawn
    float designSize = 0;  ///< after fitting, before the node's scale
    RectF box;           ///< the label's frame
    RectF ink;           ///< the text's own extent, aligned in the box as it is drawn
    bool overflows = false;  ///< wider than its (unscaled) box, or taller than it and one line
};

class Label : public Graphic {
public:
    Label() { raycastTarget = false; }
    /// Every label's size factor (the player's text size): small text grows up to kLargeText, and
    /// shrinks back to what fits its box.
    static inline float textScale = 1;
    std::string text;
    float fontSize = 44;
    HAlign halign = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = false;
    /// Shrink any text that is too wide for the box (a counter), not only a translation.
    bool shrinkToFit = false;
    /// Not drawn at all when too wide for the box at its size (a caption an icon can stand for).
    bool dropWhenTooWide = false;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;
    /// Lettering that is part of the art (the game's logo): the text size leaves it as drawn.
    bool keepSize = false;
    /// Face of the text; unset follows the language (TextLocale::Face).
    std::optional<FontFace> font;
    /// What a player reads: the text in the current language.
    std::string Shown() const;
    void Draw(Renderer& r, const UINodeFrame& f) override;
    /// The layout Draw would use in frame f (no cache of its own: for checks, not frames).
    LabelLayout Layout(Renderer& r, const UINodeFrame& f) const;

private:
    /// The size the text is drawn at in a box of this size (before the node's scale); `dropped`
    /// when it is not drawn at all.
    float ScaledSize() const;
    float Fit(Renderer& r, const std::string& shown, Vec2 box, FontFace face, bool& dropped) const;
    struct FitKey {
        float fontSize = 0;
        Vec2 box;
        bool wrap = false;
        FontFace face = FontFace::Cjk;
        bool operator==(const FitKey& o) const {
            return fontSize == o.fontSize && box.x == o.box.x && box.y == o.box.y && wrap == o.wrap && face == o.face;
        }
    };
    std::string source_, shown_;  ///< the text last drawn and what it read in the language then
    unsigned generation_ = 0;     ///< of the translator that made shown_
    FitKey fitKey_;
    float fitted_ = 0;
    bool dropped_ = false;
};

class Button : public Behaviour {
public:
    bool interactable = true;
    bool pressed = false;  ///< held down by the pointer right now
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    /// Runs the listeners, as a completed press does.
    void Click();

private:
    std::vector<std::function<void()>> listeners_;
};

class Toggle : public Behaviour {
public:
    bool interactable = true;
    bool isOn() const { return isOn_; }
    /// Changes the value and, when it changed, tells the listeners.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void AddListener(std::function<void(bool)> fn) { listeners_.push_back(std::move(fn)); }
    void Click() { SetIsOn(!isOn_); }

private:
    bool isOn_ = true;
    std::vector<std::function<void(bool)>> listeners_;
};

/// A vertical (or horizontal) scrolling area: drags move its first child, "content", and
/// drawing is clipped to this node's rect.
class ScrollView : public Behaviour {
public:
    bool vertical = true;
    SceneObject* content() const;
    void ScrollBy(float pixels);
    void ScrollToStart();
    float scroll = 0;  ///< px scrolled from the start
};

/// Lays out, draws and hit-tests the screen tree under a canvas node (MainCanvas), and turns the
/// pointer into button presses, toggle clicks and scroll drags.
namespace UISystem {
/// Placement of a node (walks up to the canvas). False if it is not under a canvas.
bool NodeFrame(const SceneObject* node, UINodeFrame& out);
/// Axis-aligned screen rectangle of a node.
RectF ScreenRect(const SceneObject* node);
void Draw(Renderer& r, SceneObject* canvas);
/// Reads GameInput's pointer for this tick (called before behaviours update).
void HandlePointer(SceneObject* canvas);
/// True while the current press began over a raycast target of a screen.
bool PointerOverUI();
/// True while the current press began on a button, toggle or scroll view.
bool PressBeganOnControl();
/// Inside a button's listeners run by a pointer release: the tick (Time::frameCount) its press
/// went down; nothing when a script or the code clicked it.
std::optional<int64_t> ClickPressBegan();
void Reset();
}  // namespace UISystem

/// Builder helpers for screen templates: a child node with a rect and optional widgets.
namespace UIBuild {
SceneObject* Node(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);
SceneObject* Stretch(SceneObject* parent, const std::string& name);
Image* AddImage(SceneObject* node, const std::string& sprite, Color color = Color::White());
Label* AddLabel(SceneObject* node, const std::string& text, float fontSize, Color color = Color::White());
Button* AddButton(SceneObject* node);
}  // namespace UIBuild
