/*
 * Lays out, draws and hit-tests a tree of UI nodes in a fixed design space, and turns pointer
 * input into clicks and scrolling. ChildFrame derives each node's frame from its parent's, and
 * drawing, raycasting and NodeFrame all build on it, so what is seen and what is pressed agree. A
 * press is kept in g_press from pointer down to release, across calls of HandlePointer. Labels
 * translate and fit their text as they draw and keep the result between frames.
 */
#include "platform/UI.h"

#include <algorithm>
#include <cmath>

#include "platform/GameInput.h"
#include "platform/Time.h"
#include "platform/TextLocale.h"

namespace {
// With y down, turning (1, 0) by 90 degrees gives (0, -1), which is up on screen.
Vec2 Rot(Vec2 v, float deg) {
    if (deg == 0) return v;
    float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    // Screen space is y down: counter-clockwise on screen.
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

constexpr Vec2 kDesignSize{kDesignWidth, kDesignHeight};

// A node without a rect fills its parent and pivots on its centre. The frame's size stays
// unscaled; scale is carried in xform alone, and callers multiply the two when they need screen
// size.
UINodeFrame ChildFrame(const UINodeFrame& parent, const SceneObject* node) {
    UINodeFrame f;
    const RectTransform* rt = node->rect();
    RectF r = rt ? rt->LocalRect(parent.size) : RectF{0, 0, parent.size.x, parent.size.y};
    Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    // Scale and rotation act about the pivot. A 100x40 rect at (10, 20) with a centred pivot has
    // its pivot point at (60, 40); at scale 0.5 its origin moves to (35, 30).
    Vec2 po{r.w * pivot.x, r.h * pivot.y};
    Vec2 pivotPoint{r.x + po.x, r.y + po.y};
    Vec2 s{node->localScale.x, node->localScale.y};
    f.xform.scale = {parent.xform.scale.x * s.x, parent.xform.scale.y * s.y};
    f.xform.angleDeg = parent.xform.angleDeg + node->localRotation;
    // origin = where the node's local (0,0) lands on screen
    Vec2 localOrigin = pivotPoint + Rot(Vec2{-po.x * s.x, -po.y * s.y}, node->localRotation);
    f.xform.origin = parent.xform.Apply(localOrigin);
    f.size = {r.w, r.h};
    f.pivot = pivot;
    return f;
}

UINodeFrame CanvasFrame() {
    UINodeFrame f;
    f.size = kDesignSize;
    return f;
}

// The canvas top is the highest node of an unbroken run of rects, so transforms of plain scene
// objects above it do not reach the UI.
bool IsCanvasTop(const SceneObject* node) { return node->rect() && (!node->parent() || !node->parent()->rect()); }

// Taking the point into the node's own space lets a rotated or mirrored node be tested as a plain
// box. Points on the edge count as inside.
bool HitNode(const SceneObject* node, const UINodeFrame& f, Vec2 p) {
    Vec2 l = f.xform.Inverse(p);
    return l.x >= 0 && l.y >= 0 && l.x <= f.size.x && l.y <= f.size.y;
}

// The upright box around all four corners, so a rotated node gets a larger one: a 100x100 square
// turned 45 degrees gives about 141x141.
RectF FrameRect(const UINodeFrame& f) {
    Vec2 corners[4] = {f.xform.Apply({0, 0}), f.xform.Apply({f.size.x, 0}), f.xform.Apply({0, f.size.y}),
                       f.xform.Apply({f.size.x, f.size.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The widest run of Latin letters and signs between spaces: a line may break inside Chinese
// text, never inside an English word.
float WidestWord(Renderer& r, const std::string& text, float fontSize, FontFace face) {
    float widest = 0;
    size_t start = 0;
    // Runs one step past the end so that the last word is measured too. Bytes from 0x80 up belong
    // to multi-byte UTF-8 characters and end a run: "Lv 10级" measures "Lv" and "10".
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool latin = i < text.size() && uint8_t(text[i]) < 0x80 && text[i] != ' ' && text[i] != '\n';
        if (latin) continue;
        if (i > start) widest = std::max(widest, r.MeasureText(std::string_view(text).substr(start, i - start), fontSize, 0, face).x);
        start = i + 1;
    }
    return widest;
}

// Measured in the node's unscaled box, so an opening zoom does not change the fitted size.
float FittedFontSize(Renderer& r, const std::string& text, float fontSize, Vec2 box, bool wrap, FontFace face) {
    // A text that still does not fit at the readable minimum overflows, and the layout check says so.
    const float floor = std::min(fontSize, kMinReadableFontSize);
    constexpr float kMinShrink = 0.45f;
    if (box.x <= 0 || fontSize <= 0) return fontSize;
    if (!wrap) {
        float w = r.MeasureText(text, fontSize, 0, face).x;
        float room = box.x * 0.96f;  // a little air against the frame
        // For size 40 in a box 100 wide the room is 96; a text 120 wide has ratio 0.8 and gets 32,
        // unless the readable minimum is higher.
        return w > room ? std::max(floor, fontSize * std::max(kMinShrink, room / w)) : fontSize;
    }
    // A wrapped text fits when its lines fit the box height (a single line may overhang it, as
    // authored single lines do).
    float size = fontSize;
    // The size limit ends this loop before the count does. From 40, ten steps of 0.92 reach about
    // 17.4, below the limit of 18, and the final max lifts it back to 18.
    for (int i = 0; i < 12 && size > fontSize * kMinShrink; ++i) {
        Vec2 m = r.MeasureText(text, size, box.x, face);
        float oneLine = r.MeasureText("Ag", size, 0, face).y;
        // A word longer than the line cannot wrap: it must fit across too.
        if (m.y <= std::max(box.y, oneLine) + 0.5f && m.x <= box.x + 0.5f && WidestWord(r, text, size, face) <= box.x * 0.96f) break;
        size *= 0.92f;
    }
    return std::max({size, fontSize * kMinShrink, floor});
}

// Keeps alpha. k must not exceed 1, or a channel could outgrow its byte; the callers pass 0.6 and
// 0.8.
Color Scaled(Color c, float k) { return {uint8_t(c.r * k), uint8_t(c.g * k), uint8_t(c.b * k), c.a}; }

// Topmost raycast target under p, in reverse draw order.
SceneObject* Raycast(SceneObject* node, const UINodeFrame& parent, Vec2 p) {
    if (!node->activeSelf() || node->IsDestroyed()) return nullptr;
    UINodeFrame f = ChildFrame(parent, node);
    // A scroll view hides what lies outside it, so a point outside must not reach its children
    // either.
    bool clipped = node->GetComponent<ScrollView>() && !HitNode(node, f, p);
    if (!clipped) {
        auto& cs = node->children();
        // Children are tried last to first, and before the node's own graphics, because DrawNode
        // paints the node first and its children in order over it.
        for (size_t i = cs.size(); i-- > 0;)
            if (SceneObject* hit = Raycast(cs[i].get(), f, p)) return hit;
    }
    for (auto& b : node->behaviours()) {
        auto* g = dynamic_cast<Graphic*>(b.get());
        if (g && g->enabled() && g->raycastTarget && HitNode(node, f, p)) return node;
    }
    return nullptr;
}

void DrawNode(Renderer& r, SceneObject* node, const UINodeFrame& parent, std::optional<RectF> clip) {
    if (!node->activeSelf() || node->IsDestroyed()) return;
    UINodeFrame f = ChildFrame(parent, node);
    for (auto& b : node->behaviours())
        if (auto* g = dynamic_cast<Graphic*>(b.get()); g && g->enabled()) g->Draw(r, f);
    std::optional<RectF> childClip = clip;
    if (node->GetComponent<ScrollView>()) {
        RectF mine = FrameRect(f);
        if (clip) {
            // A scroll view inside another shows only the overlap: x 0..100 within a clip of
            // 50..200 leaves 50..100. With no overlap the size becomes 0 rather than negative.
            float x0 = std::max(mine.x, clip->x), y0 = std::max(mine.y, clip->y);
            float x1 = std::min(mine.x + mine.w, clip->x + clip->w), y1 = std::min(mine.y + mine.h, clip->y + clip->h);
            mine = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        childClip = mine;
        r.SetClip(childClip);
    }
    for (size_t i = 0; i < node->children().size(); ++i) DrawNode(r, node->children()[i].get(), f, childClip);
    // Puts the caller's clip back, or the siblings drawn next would be cut to this scroll view.
    if (childClip != clip) r.SetClip(clip);
}

struct PressState {
    ObjectHandle target;     ///< node with the Button/Toggle that took the press
    ObjectHandle scroll;     ///< scroll view under the press, if any
    bool onControl = false;  ///< the press began on a button, toggle or scroll view
    Vec2 start;
    Vec2 last;
    // Once set, target has been cleared, so the release that ends a drag clicks nothing.
    bool dragging = false;
    // The press hit some raycast target, whether a control or not. Release leaves it set, so
    // PointerOverUI also asks whether the pointer is held.
    bool overUI = false;
    int64_t beganFrame = 0;  ///< tick the press went down
} g_press;
/// While a release runs a button's listeners: the tick its press went down.
std::optional<int64_t> g_clickPressBegan;

// Climbs from a hit graphic to the nearest enabled T, so a press on a button's label finds the
// button. The climb ends at the first node without a rect.
template <class T>
T* FindUp(SceneObject* node, SceneObject** where) {
    for (SceneObject* n = node; n && n->rect(); n = n->parent())
        if (auto* t = n->GetComponent<T>(); t && t->enabled()) {
            if (where) *where = n;
            return t;
        }
    return nullptr;
}

void SetPressed(SceneObject* node, bool pressed) {
    if (!node) return;
    if (auto* b = node->GetComponent<Button>()) b->pressed = pressed;
}
}  // namespace

Vec2 UIXform::Apply(Vec2 local) const { return origin + Rot({local.x * scale.x, local.y * scale.y}, angleDeg); }

// Undoes Apply in reverse order: offset, rotation, then scale. A zero scale has no inverse, so
// that axis gives 0 instead of dividing by zero.
Vec2 UIXform::Inverse(Vec2 screen) const {
    Vec2 v = Rot(screen - origin, -angleDeg);
    return {scale.x != 0 ? v.x / scale.x : 0, scale.y != 0 ? v.y / scale.y : 0};
}

void Image::Draw(Renderer& r, const UINodeFrame& f) {
    Color c = color;
    if (auto* b = gameObject()->GetComponent<Button>()) {
        if (!b->interactable) c = Scaled(c, 0.6f);
        else if (b->pressed) c = Scaled(c, 0.8f);
    }
    // A negative scale means mirroring, so sizes use its magnitude; the sign returns below as
    // flipX and flipY.
    Vec2 size{std::fabs(f.size.x * f.xform.scale.x), std::fabs(f.size.y * f.xform.scale.y)};
    if (size.x <= 0.5f || size.y <= 0.5f || c.a == 0) return;
    Vec2 pivotLocal{f.size.x * f.pivot.x, f.size.y * f.pivot.y};
    if (sprite.empty()) {
        Vec2 center = f.xform.Apply({f.size.x * 0.5f, f.size.y * 0.5f});
        r.DrawRect({center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}, c, f.xform.angleDeg);
        return;
    }
    // Slicing is used only for upright, unfilled images; with rotation or a fill method the sprite
    // is drawn whole below.
    if (sliceBorder > 0 && f.xform.angleDeg == 0 && fill == FillMethod::None) {
        Vec2 topLeft = f.xform.Apply({0, 0});
        Vec2 bottomRight = f.xform.Apply(f.size);
        // Mirroring swaps the corners, so the smaller coordinate of each pair is the real top
        // left.
        RectF box{std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y), size.x, size.y};
        r.DrawSliced(sprite, box, sliceBorder, sliceScale * std::fabs(f.xform.scale.y), c);
        return;
    }
    SpriteDraw d;
    d.sprite = sprite;
    d.position = f.xform.Apply(pivotLocal);
    d.size = size;
    d.pivot = f.pivot;
    if (preserveAspect) {
        Vec2 natural = r.SpriteSize(sprite);
        if (natural.x > 0 && natural.y > 0) {
            // The smaller ratio fits the sprite inside the box: 50x50 in 200x100 gives ratios 4
            // and 2, so it is drawn at 100x100, centred. A sprite with no known size keeps the
            // full box.
            float k = std::min(size.x / natural.x, size.y / natural.y);
            Vec2 fitted{natural.x * k, natural.y * k};
            d.position = f.xform.Apply({f.size.x * 0.5f, f.size.y * 0.5f});
            d.pivot = {0.5f, 0.5f};
            d.size = fitted;
        }
    }
    d.angleDeg = f.xform.angleDeg;
    d.color = c;
    d.flipX = f.xform.scale.x < 0;
    d.flipY = f.xform.scale.y < 0;
    d.fill = fill;
    d.fillAmount = fillAmount;
    r.DrawSprite(d);
}

std::string Label::Shown() const { return TextLocale::Shown(text); }

void Label::Draw(Renderer& r, const UINodeFrame& f) {
    if (text.empty() || color.a == 0 || fontSize <= 0) return;
    // Most frames show what the last one did: the translation and its fitted size are kept.
    if (text != source_) {
        source_ = text;
        shown_.clear();
        // The new text may have the same size and box as the old one, so the key must be cleared
        // to force a new fit.
        fitKey_ = {};
    }
    // An empty shown_ stands for the authored text, which is then drawn directly.
    if (!TextLocale::Active()) shown_.clear();
    else if (generation_ != TextLocale::Generation() || shown_.empty()) {
        generation_ = TextLocale::Generation();
        shown_ = Shown();
        fitKey_ = {};
    }
    const std::string& shown = shown_.empty() ? text : shown_;
    TextDraw d;
    d.text = shown;
    d.face = font.value_or(TextLocale::Face());
    RectF box = FrameRect(f);
    d.box = box;
    float size = ScaledSize();
    FitKey key{size, f.size, wrap, d.face};
    if (!(key == fitKey_)) {
        fitKey_ = key;
        fitted_ = Fit(r, shown, f.size, d.face, dropped_);
    }
    size = fitted_;
    if (dropped_) return;
    // The fit was made in unscaled units; the node's vertical scale is applied only now, so a zoom
    // animation does not trigger a refit.
    d.fontSize = size * std::fabs(f.xform.scale.y);
    if (d.fontSize < 2) return;
    d.color = color;
    d.halign = halign;
    d.valign = valign;
    d.wrap = wrap;
    d.outlineColor = outlineColor;
    // The outline shrinks with the text: width 3 at size 30, fitted to 20, becomes 2 before the
    // node's scale.
    d.outlineWidth = outlineWidth * size / fontSize * std::fabs(f.xform.scale.y);
    d.angleDeg = f.xform.angleDeg;
    r.DrawText(d);
}

float Label::ScaledSize() const {
    // The text size grows small print; a heading or a big number already reads at arm's length.
    if (keepSize) return fontSize;
    // Above a scale of 1, growth stops at kLargeText, and a fontSize already past that is returned
    // unchanged.
    return textScale <= 1 ? fontSize * textScale : std::max(fontSize, std::min(fontSize * textScale, kLargeText));
}

float Label::Fit(Renderer& r, const std::string& shown, Vec2 box, FontFace face, bool& dropped) const {
    // A translation is longer than the text the box was sized for: shrink it to fit rather than
    // let it spill over its frame. Authored texts keep the size their screen gave them.
    const float size = ScaledSize();
    // Measured on one line, even for a wrapping label.
    dropped = dropWhenTooWide && r.MeasureText(shown, size, 0, face).x > box.x;
    if (dropWhenTooWide || !(shown != text || size != fontSize || shrinkToFit)) return size;
    // The authored size is fitted first. Only if it fits unshrunk is the larger size tried, and
    // the result of that never falls below fontSize.
    float fitted = FittedFontSize(r, shown, fontSize, box, wrap, face);
    // A larger text size grows what fits its box; a text that already had to shrink stays so.
    if (size != fontSize && fitted >= fontSize) {
        fitted = std::max(fontSize, FittedFontSize(r, shown, size, box, wrap, face));
        // Grown text stays within its box's height (or its authored extent, when that already
        // overhangs the box).
        // Measured a little narrower than drawn: a window's scale rounds the line a pixel wider.
        const float wrapWidth = wrap ? box.x * 0.96f : 0;
        const float room = std::max(box.y, r.MeasureText(shown, fontSize, wrap ? box.x : 0, face).y);
        // Steps down by 5 percent until the height fits, stopping at fontSize, which bounds the
        // loop.
        while (fitted > fontSize && r.MeasureText(shown, fitted, wrapWidth, face).y > room + 0.5f)
            fitted = std::max(fontSize, fitted * 0.95f);
    }
    return fitted;
}

// Works out where Draw would put the text, without drawing or touching its cache. It must follow
// the same fit and skip rules as Draw; a text that is not drawn returns early with no ink.
LabelLayout Label::Layout(Renderer& r, const UINodeFrame& f) const {
    LabelLayout out;
    out.shown = TextLocale::Active() ? Shown() : text;
    out.box = FrameRect(f);
    FontFace face = font.value_or(TextLocale::Face());
    if (out.shown.empty()) return out;
    bool dropped = false;
    float size = Fit(r, out.shown, f.size, face, dropped);
    if (dropped) return out;  // not drawn
    out.designSize = size;
    out.fontSize = size * std::fabs(f.xform.scale.y);
    if (out.fontSize < 2) return out;
    // Whether it fits is judged in the unscaled box, as the fit is: an opening zoom changes nothing.
    Vec2 own = r.MeasureText(out.shown, size, wrap ? f.size.x : 0, face);
    float oneLine = r.MeasureText("Ag", size, 0, face).y;
    out.overflows = own.x > f.size.x + 1 || own.y > std::max(f.size.y, oneLine) + 1 ||
                    (wrap && WidestWord(r, out.shown, size, face) > f.size.x + 1);
    // Measured again at screen size, since ink is in screen units while the overflow test above is
    // not.
    Vec2 m = r.MeasureText(out.shown, out.fontSize, wrap ? out.box.w : 0, face);
    float x = out.box.x, y = out.box.y;
    // A text 120 wide in a box of 200 moves right by 40 when centred and by 80 when right-aligned.
    // One wider than the box gets a negative shift and overhangs.
    if (halign == HAlign::Center) x += (out.box.w - m.x) * 0.5f;
    if (halign == HAlign::Right) x += out.box.w - m.x;
    if (valign == VAlign::Middle) y += (out.box.h - m.y) * 0.5f;
    if (valign == VAlign::Bottom) y += out.box.h - m.y;
    out.ink = {x, y, m.x, m.y};
    return out;
}

void Button::Click() {
    auto copy = listeners_;  // a listener may rebind the button
    for (auto& fn : copy) fn();
}

// Listeners run only on a real change and after the value is stored, so one that sets the same
// value again does not loop.
void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    auto copy = listeners_;
    for (auto& fn : copy) fn(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) { isOn_ = on; }

SceneObject* ScrollView::content() const {
    return gameObject()->childCount() ? gameObject()->GetChild(0) : nullptr;
}

// Content 500 tall in a view of 300 can scroll 200: from 180, adding 50 stops at 200 and places
// the content at -200. Content shorter than the view stays at 0.
void ScrollView::ScrollBy(float pixels) {
    SceneObject* c = content();
    if (!c || !c->rect() || !gameObject()->rect()) return;
    UINodeFrame f;
    if (!UISystem::NodeFrame(gameObject(), f)) return;
    RectF cr = c->rect()->LocalRect(f.size);
    float extent = vertical ? cr.h - f.size.y : cr.w - f.size.x;
    scroll = std::clamp(scroll + pixels, 0.0f, std::max(0.0f, extent));
    if (vertical) c->rect()->anchoredPosition.y = -scroll;
    else c->rect()->anchoredPosition.x = -scroll;
}

void ScrollView::ScrollToStart() {
    scroll = 0;
    // A scroll of zero pixels still writes the content's position, which setting the field alone
    // would not do.
    ScrollBy(0);
}

namespace UISystem {
// Collects the nodes up to the canvas top, then builds frames from the top down, since each needs
// its parent's. Returns false, leaving out untouched, when no canvas top is found.
bool NodeFrame(const SceneObject* node, UINodeFrame& out) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* n = node; n; n = n->parent()) {
        chain.push_back(n);
        if (IsCanvasTop(n)) break;
        if (!n->parent()) return false;
    }
    if (chain.empty() || !IsCanvasTop(chain.back())) return false;
    UINodeFrame f = CanvasFrame();
    for (size_t i = chain.size(); i-- > 0;) f = ChildFrame(f, chain[i]);
    out = f;
    return true;
}

RectF ScreenRect(const SceneObject* node) {
    UINodeFrame f;
    if (!NodeFrame(node, f)) return {};
    return FrameRect(f);
}

void Draw(Renderer& r, SceneObject* canvas) {
    if (!canvas) return;
    DrawNode(r, canvas, CanvasFrame(), std::nullopt);
    r.SetClip(std::nullopt);
}

// Down, held and up are handled in that order, so a press and release arriving in the same call
// still make a click.
void HandlePointer(SceneObject* canvas) {
    if (!canvas) return;
    Vec2 p = GameInput::pointerPosition;
    if (GameInput::pointerDown) {
        // Clears the pressed look of an earlier target before its handle is overwritten.
        SetPressed(g_press.target.get(), false);
        g_press = {};
        g_press.start = g_press.last = p;
        // The input read here belongs to the tick that runs next.
        g_press.beganFrame = Time::frameCount + 1;
        if (SceneObject* hit = Raycast(canvas, CanvasFrame(), p)) {
            g_press.overUI = true;
            SceneObject* where = nullptr;
            // A Button anywhere up the chain wins over a Toggle; the Toggle is looked for only
            // when there is none.
            if (FindUp<Button>(hit, &where) || FindUp<Toggle>(hit, &where)) {
                g_press.target = ObjectHandle(where);
                SetPressed(where, true);
            }
            SceneObject* sv = nullptr;
            // Looked up apart from the control, so a press on a button inside a list can still
            // turn into a drag.
            if (FindUp<ScrollView>(hit, &sv)) g_press.scroll = ObjectHandle(sv);
            g_press.onControl = g_press.target.get() || g_press.scroll.get();
        }
    }
    if (GameInput::pointerHeld && !GameInput::pointerDown) {
        if (SceneObject* sv = g_press.scroll.get()) {
            auto* view = sv->GetComponent<ScrollView>();
            Vec2 d = p - g_press.last;
            if (!g_press.dragging && (p - g_press.start).Length() > 24) {
                g_press.dragging = true;
                SetPressed(g_press.target.get(), false);
                // Past 24 units from the start the press becomes a scroll and gives up its
                // control, so letting go does not click it.
                g_press.target = {};
            }
            // Content follows the pointer: moving up by 10 gives d.y of -10 and scrolls forward by
            // 10.
            if (g_press.dragging && view) view->ScrollBy(view->vertical ? -d.y : -d.x);
        }
        g_press.last = p;
    }
    if (GameInput::pointerUp) {
        SceneObject* t = g_press.target.get();
        SetPressed(t, false);
        // The control may have been destroyed or hidden since the press, and the pointer must
        // still be over it to click.
        if (t && t->activeInHierarchy()) {
            UINodeFrame f;
            if (NodeFrame(t, f) && HitNode(t, f, p)) {
                if (auto* b = t->GetComponent<Button>(); b && b->interactable && b->enabled()) {
                    g_clickPressBegan = g_press.beganFrame;
                    b->Click();
                    // Cleared at once, so ClickPressBegan has a value only while the button's
                    // listeners run.
                    g_clickPressBegan.reset();
                }
                else if (auto* tg = t->GetComponent<Toggle>(); tg && tg->interactable && tg->enabled()) tg->Click();
            }
        }
        g_press.target = {};
        g_press.scroll = {};
        g_press.dragging = false;
        g_press.onControl = false;
    }
}

bool PointerOverUI() { return g_press.overUI && GameInput::pointerHeld; }

bool PressBeganOnControl() { return g_press.onControl && GameInput::pointerHeld; }

std::optional<int64_t> ClickPressBegan() { return g_clickPressBegan; }

void Reset() {
    g_press = {};
    g_clickPressBegan.reset();
}
}  // namespace UISystem

namespace UIBuild {
SceneObject* Node(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    SceneObject* n = parent->AddChild(name);
    n->EnsureRect().Place(anchor, pos, size);
    return n;
}

SceneObject* Stretch(SceneObject* parent, const std::string& name) {
    SceneObject* n = parent->AddChild(name);
    n->EnsureRect().Stretch();
    return n;
}

Image* AddImage(SceneObject* node, const std::string& sprite, Color color) {
    auto* img = node->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    return img;
}

Label* AddLabel(SceneObject* node, const std::string& text, float fontSize, Color color) {
    auto* l = node->AddComponent<Label>();
    l->text = text;
    l->fontSize = fontSize;
    l->color = color;
    return l;
}

// Presses arrive through Raycast, so this node or one below it needs an enabled Graphic with
// raycastTarget set.
Button* AddButton(SceneObject* node) { return node->AddComponent<Button>(); }
}  // namespace UIBuild
