/*
 * Builds small pieces of UI and finds their parts again by name. The larger builders place a node
 * and hang Decor images or Captions under it with fixed child names, sized mostly as fractions of
 * the piece. The look-ups return null for a missing root, child or component, and the setters
 * built on the same search then do nothing. Two number helpers at the end round values and print
 * floats for display.
 */
#include "ui/BattleKit.h"

#include <charconv>
#include <cmath>

#include "platform/UI.h"
#include "services/ScreenKit.h"

namespace BattleKit {
Image* Decor(SceneObject* parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 pos, Vec2 size) {
    Image* img = UIBuild::AddImage(UIBuild::Node(parent, name, anchor, pos, size), sprite);
    img->raycastTarget = false;
    img->preserveAspect = true;
    return img;
}

Label* Caption(SceneObject* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 pos,
               Vec2 size, float fontSize, Color color) {
    return ScreenKit::Text(UIBuild::Node(parent, name, anchor, pos, size), text, fontSize, color);
}

SceneObject* Dim(SceneObject* parent, float alpha) {
    SceneObject* n = UIBuild::Stretch(parent, "dim");
    // Alpha must lie in 0 to 1 to fit a byte; 0.35 becomes 89, as the fraction is cut off. The
    // image is left as a pointer target, which is what lets the veil stop presses.
    UIBuild::AddImage(n, "", Color{20, 14, 28, uint8_t(alpha * 255)});
    return n;
}

SceneObject* Ribbon(SceneObject* parent, const std::string& name, const std::string& title, Vec2 anchor, Vec2 pos,
                    Vec2 size, float fontSize) {
    SceneObject* ribbon = UIBuild::Node(parent, name, anchor, pos, size);
    UIBuild::AddImage(ribbon, "ui/ribbon")->raycastTarget = false;
    // A 700 x 210 ribbon with font size 84 gets a 560 px wide caption, raised 14 px from the
    // centre.
    Caption(ribbon, "words", title, {0.5f, 0.5f}, {0, -size.y / 15}, {size.x - 140, fontSize * 1.35f}, fontSize);
    return ribbon;
}

SceneObject* Panel(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, bool dark) {
    SceneObject* n = UIBuild::Node(parent, name, anchor, pos, size);
    Image* img = UIBuild::AddImage(n, dark ? "ui/panel_dark" : "ui/panel");
    ScreenKit::Slice(img, 32, 1.5f);
    return n;
}

SceneObject* Slot(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, float size, bool withName,
                  bool withLevelUp) {
    SceneObject* slot = UIBuild::Node(parent, name, anchor, pos, {size, size});
    SlotInto(slot, size, withName, withLevelUp);
    return slot;
}

// Everything scales with the size: a slot of 100 has a 78 px icon and a 24 px grade text centred
// 14 px above the bottom edge. The children start hidden because they have no content yet; whoever
// fills one must also show it.
void SlotInto(SceneObject* slot, float size, bool withName, bool withLevelUp) {
    UIBuild::AddImage(slot, "ui/slot")->raycastTarget = false;
    Decor(slot, "icon", "", {0.5f, 0.5f}, {0, 0}, {size * 0.78f, size * 0.78f})->gameObject()->SetActive(false);
    Label* grade = Caption(slot, "grade", "", {0.5f, 1}, {0, -size * 0.14f}, {size * 1.1f, size * 0.3f}, size * 0.24f,
                           ScreenKit::kGold);
    grade->gameObject()->SetActive(false);
    if (withName) {
        // The positive offset from the bottom anchor puts the name outside the slot, centred 20 px
        // below a slot of 100.
        Caption(slot, "name", "", {0.5f, 1}, {0, size * 0.2f}, {size * 1.2f, size * 0.32f}, size * 0.24f)
            ->gameObject()
            ->SetActive(false);
    }
    if (withLevelUp) {
        Decor(slot, "levelup", "ui/levelup_arrow", {1, 0}, {-size * 0.12f, size * 0.12f}, {size * 0.46f, size * 0.46f})
            ->gameObject()
            ->SetActive(false);
    }
}

Button* IconButton(SceneObject* parent, const std::string& name, const std::string& bg, const std::string& icon,
                   Vec2 anchor, Vec2 pos, float size, const std::string& caption) {
    SceneObject* node = UIBuild::Node(parent, name, anchor, pos, {size, size});
    // Unlike Decor, this image stays a pointer target, since the button on the same node needs the
    // presses.
    UIBuild::AddImage(node, bg)->preserveAspect = true;
    Button* b = UIBuild::AddButton(node);
    // The icon sits 4% of the size above the centre. An empty icon or caption creates no child, so
    // a later look-up of that name finds nothing.
    if (!icon.empty()) Decor(node, "iconImg", icon, {0.5f, 0.5f}, {0, -size * 0.04f}, {size * 0.6f, size * 0.6f});
    if (!caption.empty()) Caption(node, "caption", caption, {0.5f, 1}, {0, size * 0.16f}, {size * 1.6f, size * 0.3f}, size * 0.24f);
    return b;
}

// Null means that the root, the child or the Label on it is missing; callers cannot tell which.
Label* LabelAt(SceneObject* root, const std::string& child) {
    SceneObject* n = root ? root->FindDeep(child) : nullptr;
    return n ? n->GetComponent<Label>() : nullptr;
}

Image* ImageAt(SceneObject* root, const std::string& child) {
    SceneObject* n = root ? root->FindDeep(child) : nullptr;
    return n ? n->GetComponent<Image>() : nullptr;
}

Button* ButtonAt(SceneObject* root, const std::string& child) {
    SceneObject* n = root ? root->FindDeep(child) : nullptr;
    return n ? n->GetComponent<Button>() : nullptr;
}

void SetText(SceneObject* root, const std::string& child, const std::string& text) {
    if (Label* l = LabelAt(root, child)) l->text = text;
}

void SetSprite(SceneObject* root, const std::string& child, const std::string& sprite) {
    if (Image* i = ImageAt(root, child)) i->sprite = sprite;
}

void SetShown(SceneObject* root, const std::string& child, bool shown) {
    // Works on the node itself, so the child needs no particular component.
    if (SceneObject* n = root ? root->FindDeep(child) : nullptr) n->SetActive(shown);
}

// 113.499999 snaps to 113.5 and then gives 114; without the snap it would give 113. The halves
// rule comes from nearbyint under the default rounding mode, so 2.5 gives 2 and 3.5 gives 4.
long NearestEven(double value) {
    const double snapped = std::round(value * 1e4) / 1e4;
    return long(std::nearbyint(snapped));
}

std::string Shortest(float value) {
    char buf[32];
    // Fixed notation: a boss of 100000 hit points reads "100000", not "1e+05".
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buf, r.ptr);
}
}  // namespace BattleKit
