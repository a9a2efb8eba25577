#pragma once
#include <string>

#include "platform/Math.h"
#include "platform/SceneObject.h"

class Button;
class Label;

/// Pieces the between-run menus share: the garden backdrop, the gold counter, back buttons,
/// red dots and pointing hands, and the click sound.
namespace MenuKit {
/// Plays a clip through the audio manager, when there is one.
void Sound(const std::string& clip);
/// The button click every menu press starts with.
void Click();
/// The start screen's garden, veiled by `veil` (0: none).
void Backdrop(SceneObject* act, float veil);
/// A dark pill with a coin and the number label `labelName`; the pill node is named `name`.
SceneObject* GoldBar(SceneObject* parent, const std::string& name, const std::string& labelName, Vec2 anchor,
                     Vec2 pos, float width = 360);
/// A round back button in the top-left corner.
Button* BackButton(SceneObject* parent, const std::string& name);
/// A red dot in the top-right corner of `parent`, hidden.
SceneObject* RedDot(SceneObject* parent, const std::string& name, float size = 56);
/// A pointing hand, hidden; its fingertip is near its top-left, so it sits below and right of
/// what it points at. By default over the bottom-right of `parent`; `anchor` and `pos` place it.
SceneObject* Hand(SceneObject* parent, const std::string& name, float size = 130, Vec2 anchor = {1, 1},
                  Vec2 pos = {-32, 13});
/// Shows or hides a node if it exists.
void Show(SceneObject* node, bool shown);
bool Shown(const SceneObject* node);
}  // namespace MenuKit
