#pragma once
#include <memory>
#include <string>

#include "platform/Animator.h"
#include "platform/Physics2D.h"
#include "platform/SceneObject.h"
#include "platform/WorldRender.h"

/// A pooled round projectile of class B: a sprite `size` units across, animated by its tag's
/// controller, over a trigger circle of `radius` on the projectile layer, drawn at `layer`.
template <class B>
std::unique_ptr<SceneObject> RoundProjectile(const std::string& tag, float size, float radius, int layer) {
    auto root = std::make_unique<SceneObject>(tag);
    auto* sr = root->AddComponent<SpriteRenderer>();
    sr->size = {size, size};
    sr->sortingOrder = layer;
    root->AddComponent<Animator>()->SetController(tag);
    auto* col = root->AddComponent<CircleCollider2D>();
    col->radius = radius;
    col->isTrigger = true;
    col->SetLayer(PhysicsLayer::Projectile);
    root->AddComponent<B>()->poolTag = tag;
    return root;
}
