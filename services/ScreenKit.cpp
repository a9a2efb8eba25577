/*
 * Builds the nodes that screens have in common on top of UIBuild. Title and LabeledButton both
 * write their words through Text, so the outline is decided in one place and a caller overrides it
 * on the label it gets back.
 */
#include "services/ScreenKit.h"

#include "platform/UI.h"

namespace ScreenKit {
std::unique_ptr<SceneObject> NewScreen(const std::string& name) {
    auto root = std::make_unique<SceneObject>(name);
    root->EnsureRect().Stretch();
    UIBuild::Stretch(root.get(), "actNode");
    return root;
}

SceneObject* Title(SceneObject* parent, Vec2 pos) {
    SceneObject* t = UIBuild::Node(parent, "title", {0.5f, 0}, pos, {900, 520});
    UIBuild::AddImage(UIBuild::Node(t, "emblem", {0.5f, 0}, {0, 170}, {340, 340}), "title/logo_emblem")
        ->preserveAspect = true;
    Label* name = Text(UIBuild::Node(t, "name", {0.5f, 0}, {0, 400}, {900, 150}), "VERDANT", 120, kGold);
    name->outlineWidth = 8;
    name->keepSize = true;
    Text(UIBuild::Node(t, "subtitle", {0.5f, 0}, {0, 500}, {900, 70}), "绿野守护者", 56)->keepSize = true;
    return t;
}

void Slice(Image* image, float inset, float scale) {
    image->sliceBorder = inset;
    image->sliceScale = scale;
}

Label* Text(SceneObject* node, const std::string& text, float size, Color color) {
    Label* l = UIBuild::AddLabel(node, text, size, color);
    l->outlineColor = kBrown;
    // The outline grows with the text: size 56 gives 4 units.
    l->outlineWidth = size / 14;
    return l;
}

Button* LabeledButton(SceneObject* parent, const std::string& name, const std::string& sprite,
                      const std::string& caption, Vec2 anchor, Vec2 pos, Vec2 size, float fontSize) {
    SceneObject* node = UIBuild::Node(parent, name, anchor, pos, size);
    Image* img = UIBuild::AddImage(node, sprite);
    // Only "ui/btn_" art is sliced. The scale follows the height, so a button 192 tall draws its
    // 34-unit corners 68 px wide.
    if (sprite.rfind("ui/btn_", 0) == 0) Slice(img, kButtonInset, size.y / kButtonHeight);
    Button* b = UIBuild::AddButton(node);
    if (!caption.empty()) {
        // Inside the frame the button's art draws at its sides, where a larger text size stops.
        SceneObject* label = UIBuild::Stretch(node, "label");
        // A negative sizeDelta narrows the stretched label. A 300x110 button loses 12 px a side; a
        // 60x60 one loses 9, as 0.15 of its shorter side is less than 12.
        label->EnsureRect().sizeDelta = {-2 * std::min(kLabelInset, 0.15f * std::min(size.x, size.y)), 0};
        Text(label, caption, fontSize);
    }
    return b;
}
}  // namespace ScreenKit
