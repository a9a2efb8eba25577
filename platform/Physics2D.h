#pragma once
#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/PhysicsWorld.h"

/// Collision layers: a collider's `category` is one of these bits, its `mask` the bits it touches.
/// Two colliders touch only when each one's mask holds the other's category.
namespace PhysicsLayer {
inline constexpr uint16_t Player = 1 << 0;
inline constexpr uint16_t Enemy = 1 << 1;         ///< enemy body: hurts the player, takes hits
inline constexpr uint16_t EnemyBarrier = 1 << 2;  ///< enemy obstacle shape: pushes other enemies, stopped by rocks
inline constexpr uint16_t Barrier = 1 << 3;       ///< map rocks
inline constexpr uint16_t Projectile = 1 << 4;    ///< the player's weapons
inline constexpr uint16_t Prop = 1 << 5;
inline constexpr uint16_t Drop = 1 << 6;          ///< picked up by distance, not by contact
inline constexpr uint16_t BossBullet = 1 << 7;
inline constexpr uint16_t Default = 1 << 15;      ///< anything not given a layer: touches only its own kind

/// What a category touches by default. Symmetric, so either side's table entry agrees.
constexpr uint16_t DefaultMask(uint16_t category) {
    switch (category) {
        case Player: return Enemy | Barrier | Prop | BossBullet;
        // Floating enemies have no obstacle shape, so rocks stop only the EnemyBarrier one.
        case Enemy: return Player | Projectile;
        case EnemyBarrier: return EnemyBarrier | Barrier;
        case Barrier: return Player | EnemyBarrier | Projectile;
        case Projectile: return Enemy | Prop | Barrier;
        case Prop: return Player | Projectile;
        case Drop: return 0;
        case BossBullet: return Player;
        default: return 0xFFFF;
    }
}
}  // namespace PhysicsLayer

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Collider2D;

/// A physics body for its object and the colliders on it and below it. Fields may be changed at
/// any time; they take effect at the next physics step. A disabled rigidbody takes no part.
/// Dynamic and kinematic bodies write their position back to the object after each step; moving
/// the object in code teleports the body.
class Rigidbody2D : public Behaviour {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 0;           ///< kg; 0 = from the colliders' density
    float linearDamping = 0;
    bool fixedRotation = true;

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    void AddForce(Vec2 force);
    /// Moves the body to `position` over the next step (by velocity, so it pushes and is reported
    /// like any motion), keeping its own velocity afterwards.
    void MovePosition(Vec2 position);
    BodyId bodyId() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct Physics2DImpl;
    uint32_t epoch_ = 0;  ///< world generation this is registered with; 0 = none
    uint32_t index_ = 0;  ///< position in the world's rigidbody list
    BodyId body_ = 0;
    RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
    float appliedMass_ = 0, appliedDamping_ = 0;
    bool appliedFixedRotation_ = true;
    bool emulatedDynamic_ = false;  ///< kinematic with triggers only, simulated as dynamic
    Vec2 lastObjPos_, lastBodyPos_;
    float lastObjRot_ = 0, lastBodyRot_ = 0;
    bool hasMove_ = false;
    Vec2 moveTarget_, savedVelocity_;
    std::vector<Collider2D*> attached_;
};

/// A shape on the body of the nearest `Rigidbody2D` at or above its object; without one it gets a
/// body of its own that follows the object (static when solid, dynamic when a trigger so that
/// triggers always report). Sizes and offset scale with the object's lossy scale. Fields may be
/// changed at any time and take effect at the next physics step.
/// Contact hooks go to the collider's object and, if different, its rigidbody's object, describing
/// the other collider. Disabling the collider, its rigidbody or its object ends its contacts at
/// once: the exits are sent before that call returns. A handler that ends a contact from inside
/// its enter stops the enter there, so a later receiver may hear only the exit.
class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    Vec2 offset;            ///< centre in the object's local space
    bool isTrigger = false;
    uint16_t category = PhysicsLayer::Default;
    uint16_t mask = 0xFFFF;
    /// Puts the collider on a layer with that layer's default mask.
    void SetLayer(uint16_t layer) {
        category = layer;
        mask = PhysicsLayer::DefaultMask(layer);
    }

    /// World point of the shape closest to `worldPoint`; the point itself if inside (or if the
    /// collider is not in the world).
    Vec2 ClosestPoint(Vec2 worldPoint);
    Rigidbody2D* attachedRigidbody() const { return rb_; }
    ShapeId shapeId() const { return shape_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    struct Size {
        float radius = 0;
        Vec2 halfSize;
    };
    virtual ShapeDef::Type shapeType() const = 0;
    virtual Size ScaledSize(Vec2 lossyScale) const = 0;

private:
    friend struct Physics2DImpl;
    uint32_t epoch_ = 0;
    uint32_t slot_ = 0;          ///< registry id; shapes carry it (with a generation) as userData
    ShapeId shape_ = 0;
    Rigidbody2D* rb_ = nullptr;  ///< body owner, or null for an own body
    BodyId ownBody_ = 0;
    bool ownBodySensor_ = false;
    Vec2 lastObjPos_;
    float lastObjRot_ = 0;
    Vec2 appliedOffset_;
    /// The object's transform serial and the offset field when appliedOffset_ was last found to
    /// hold: while both stay, the offset in the body's frame needs no new walk up the parents.
    uint32_t syncedSerial_ = 0;
    Vec2 syncedOffset_;
    Size appliedSize_;
    bool appliedTrigger_ = false;
    uint16_t appliedCategory_ = 0, appliedMask_ = 0;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  ///< world units at scale 1

protected:
    ShapeDef::Type shapeType() const override { return ShapeDef::Type::Circle; }
    Size ScaledSize(Vec2 s) const override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};  ///< full width and height at scale 1

protected:
    ShapeDef::Type shapeType() const override { return ShapeDef::Type::Box; }
    Size ScaledSize(Vec2 s) const override;
};

/// The battle's physics world and the glue that keeps it in step with the scene.
/// One fixed step: sync bodies from moved objects, Step, write dynamic bodies back to their
/// objects, then call the contact hooks on both sides.
class Physics2D {
public:
    /// The world, created on first use.
    static PhysicsWorld& World();
    /// Makes the scene's fixed step run the physics.
    static void Install();
    /// Drops the world (tests, a new battle). Components still alive rebuild when next enabled.
    static void Reset();
    static void Step(float dt);

    /// Enabled colliders overlapping the circle whose category intersects `mask`.
    static std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, uint16_t mask = 0xFFFF);
    static Collider2D* ColliderOf(ShapeId shape);
};
