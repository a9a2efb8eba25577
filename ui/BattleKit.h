#pragma once
#include <string>

#include "platform/Math.h"
#include "platform/SceneObject.h"

class Button;
class Image;
class Label;

/// Pieces the battle screens share: slots, cards, dimmed backdrops, child look-ups by name and
/// the number formats the screens print.
namespace BattleKit {
/// An image that never takes the pointer (decoration).
Image* Decor(SceneObject* parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 pos, Vec2 size);
/// Outlined text in a fixed box.
Label* Caption(SceneObject* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 pos,
               Vec2 size, float fontSize, Color color = Color::Hex(0xfff4d6));
/// A full-screen veil that swallows presses, so the screen below cannot be used.
SceneObject* Dim(SceneObject* parent, float alpha = 0.6f);
/// A red ribbon with its title "words" on it (the title of panels and banners); the caption box
/// keeps 70 px clear at each end for the ribbon's tails, and sits a little high on the band.
SceneObject* Ribbon(SceneObject* parent, const std::string& name, const std::string& title, Vec2 anchor, Vec2 pos,
                    Vec2 size, float fontSize);
/// A nine-sliced cream (or dark) panel.
SceneObject* Panel(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, bool dark = false);
/// An item slot: dark square with children "icon", "grade" (bottom badge), and optionally
/// "name" (caption below) and "levelup" (marker), all hidden.
SceneObject* Slot(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, float size, bool withName,
                  bool withLevelUp);
/// The same look and children on an existing node of the given size.
void SlotInto(SceneObject* slot, float size, bool withName, bool withLevelUp);
/// A round icon button with an optional caption underneath (the node carries the button).
Button* IconButton(SceneObject* parent, const std::string& name, const std::string& bg, const std::string& icon,
                   Vec2 anchor, Vec2 pos, float size, const std::string& caption = "");

/// Child look-ups by (deep) name; null when absent.
Label* LabelAt(SceneObject* root, const std::string& child);
Image* ImageAt(SceneObject* root, const std::string& child);
Button* ButtonAt(SceneObject* root, const std::string& child);
void SetText(SceneObject* root, const std::string& child, const std::string& text);
void SetSprite(SceneObject* root, const std::string& child, const std::string& sprite);
void SetShown(SceneObject* root, const std::string& child, bool shown);

/// The nearest integer, halves to the even neighbour. Float attributes carry representation
/// noise (1.135f is 1.13499999…), so the value is first snapped to 1e-4.
long NearestEven(double value);
/// The shortest decimal text that reads back as the same float ("0.2", "100", "12.5").
std::string Shortest(float value);
}  // namespace BattleKit
