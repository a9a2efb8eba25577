#pragma once
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/SceneObject.h"

class Label;
class Button;
class Image;

/// The look shared by every screen template: palette, title, buttons, text.
namespace ScreenKit {
constexpr Color kCream = Color::Hex(0xfff4d6);
constexpr Color kBrown = Color::Hex(0x4a2f1b);
constexpr Color kGold = Color::Hex(0xffcc33);
constexpr Color kGreen = Color::Hex(0x6fbf4a);

/// The wide buttons' art: 96 units tall, corners within 34 units of the edge.
constexpr float kButtonHeight = 96;
constexpr float kButtonInset = 34;
/// The frame a button's or a plate's art draws at its edge: text stays inside it.
constexpr float kLabelInset = 12;

/// Stretch an image as nine slices: corners `inset` sprite units wide, drawn `scale` px per unit.
void Slice(Image* image, float inset, float scale);
/// A stretched screen root with its "actNode" panel.
std::unique_ptr<SceneObject> NewScreen(const std::string& name);
/// The game's title block (emblem and name) centred at pos (from the top centre).
SceneObject* Title(SceneObject* parent, Vec2 pos);
/// Cream text with a dark outline, filling the node.
Label* Text(SceneObject* node, const std::string& text, float size, Color color = kCream);
/// A sprite button with a centred caption; the node gets the given name.
Button* LabeledButton(SceneObject* parent, const std::string& name, const std::string& sprite,
                      const std::string& caption, Vec2 anchor, Vec2 pos, Vec2 size, float fontSize = 56);
}  // namespace ScreenKit
