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
    /// Where it lands this frame; false only when a Draw now would surely put nothing on screen,
    /// and the frame then leaves it out before sorting (most of a late battle's drops and enemies
    /// lie off screen). The frame's Draw follows with the same camera and may use what this found.
    virtual bool Prepare(const Camera& /*cam*/) { return true; }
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
    bool Prepare(const Camera& cam) override;

private:
    /// World size, the height from the sprite's aspect when not given (natural_ looked up).
    Vec2 WorldSize() const;
    /// Screen position and pixel size; false when nothing shows.
    bool Place(const Camera& cam, Vec2* pos, Vec2* px) const;
    std::string naturalOf_;  // the sprite natural_ was looked up for, and from which renderer
    const Renderer* naturalFrom_ = nullptr;
    Vec2 natural_;
    bool placed_ = false;  // Prepare found placedPos_ and placedPx_ for the coming Draw
    Vec2 placedPos_, placedPx_;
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
    bool Prepare(const Camera& cam) override;

private:
    bool Place(const Camera& cam, float* size, Vec2* pos) const;
    bool placed_ = false;  // Prepare found placedSize_ and placedPos_ for the coming Draw
    float placedSize_ = 0;
    Vec2 placedPos_;
};

namespace WorldRender {
/// Draws every active world drawable (everything outside the screen canvas) through the camera.
void Draw(Renderer& r, SceneObject* skipSubtree);
}
