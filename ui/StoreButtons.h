#pragma once
#include "platform/Math.h"

class SceneObject;

/// The store's extras and ad blocks as screen templates carry them. Each piece hides itself where
/// the host does not offer it, so a template adds it with one line.
namespace StoreButtons {
/// A column of round buttons from pos (anchor of the parent): the daily game-centre visit
/// ("gameCenterBtn", with its dialog "gameCenterLayer" and "visitBtn"), more games ("moreBtn")
/// and the privacy policy ("privacyBtn").
SceneObject* Add(SceneObject* parent, Vec2 anchor, Vec2 pos);
/// The healthy-play notice of a domestic release; it hides itself 2 seconds after it first shows.
SceneObject* AddHealthNotice(SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size);
/// A self-rendered native ad block ("nativeAd") of the given size; hidden when ads are off.
SceneObject* AddNativeAd(SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size);
}  // namespace StoreButtons
