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

class Label : public Graphic {
public:
    Label() { raycastTarget = false; }
    /// Every label's size factor (the player's text size); a larger text shrinks to its box.
    static inline float textScale = 1;
    std::string text;
    float fontSize = 44;
    HAlign halign = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = false;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;
    /// Face of the text; unset follows the language (TextLocale::Face).
    std::optional<FontFace> font;
    /// What a player reads: the text in the current language.
    std::string Shown() const;
    void Draw(Renderer& r, const UINodeFrame& f) override;

private:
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
