#pragma once
#include "platform/Math.h"

class SceneObject;

/// The store's extras, notices and ad blocks as screen templates carry them. Each piece hides
/// itself where the host does not offer it, so a template adds it with one line.
namespace StoreButtons {
/// The daily game-centre visit: an icon button ("gameCenterBtn") of the given size at pos, and its
/// dialog ("gameCenterLayer" with "visitBtn") over the whole screen.
SceneObject* AddGameCenter(SceneObject* parent, Vec2 anchor, Vec2 pos, float size);
/// A wide button to the store's page of more games ("moreBtn").
SceneObject* AddMoreGames(SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size);
/// A wide button to the privacy policy ("privacyBtn").
SceneObject* AddPrivacy(SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size);
/// The healthy-play notice of a domestic release; it hides itself 2 seconds after it first shows.
SceneObject* AddHealthNotice(SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size);
/// A self-rendered native ad block ("nativeAd") of the given size; hidden when ads are off.
SceneObject* AddNativeAd(SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size);
}  // namespace StoreButtons
