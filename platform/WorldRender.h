#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Renderer.h"

/// Orthographic camera of the battle world: its object's position is the view centre;
/// orthographicSize is half the visible height in world units.
class Camera : public Behaviour {
public:
    float orthographicSize = 5.5f;
    Color background = Color::Hex(0x3d6b35);
    /// The camera the world is drawn through (the last enabled one).
    static Camera* main();
    void OnEnable() override;
    void OnDisable() override;
    /// World units → design pixels.
    float PixelsPerUnit() const { return kDesignHeight / (2 * orthographicSize); }
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    /// Half the visible width in world units.
    float HalfWidth() const { return orthographicSize * kDesignWidth / kDesignHeight; }
};

/// Everything that draws in the battle world. Drawn sorted by sortingOrder, then (when
/// sortByY) higher objects first so lower ones overlap them, then tree order.
class WorldDrawable : public Behaviour {
public:
    int sortingOrder = 0;
    bool sortByY = false;
    virtual void Draw(Renderer& r, const Camera& cam) = 0;
    /// False only when a Draw now would surely put nothing on screen: the frame then leaves it out
    /// before sorting (most of a late battle's drops and enemies lie off screen).
    virtual bool Shows(const Camera& /*cam*/) const { return true; }
};

class SpriteRenderer : public WorldDrawable {
public:
    std::string sprite;
    /// World size; a zero height follows the sprite's aspect from the width.
    Vec2 size{1, 0};
    Vec2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    bool flipX = false, flipY = false;
    Color flashColor = Color::White();
    float flashAmount = 0;  ///< 0 none … 1 solid flashColor
    void Draw(Renderer& r, const Camera& cam) override;
    bool Shows(const Camera& cam) const override;

private:
    /// Screen position and pixel size with the sprite's height known; false when nothing shows.
    bool Place(const Camera& cam, Vec2 sz, Vec2* pos, Vec2* px) const;
    std::string naturalOf_;  // the sprite natural_ was looked up for, and from which renderer
    const Renderer* naturalFrom_ = nullptr;
    Vec2 natural_;
};

/// World-space text (damage numbers, labels over objects).
class WorldText : public WorldDrawable {
public:
    std::string text;
    float fontSize = 0.35f;  ///< world units
    Color color = Color::White();
    Color outlineColor = Color::Black();
    float outlineWidth = 0.03f;
    void Draw(Renderer& r, const Camera& cam) override;
    bool Shows(const Camera& cam) const override;

private:
    bool Place(const Camera& cam, float* size, Vec2* pos) const;
};

namespace WorldRender {
/// Draws every active world drawable (everything outside the screen canvas) through the camera.
void Draw(Renderer& r, SceneObject* skipSubtree);
}
