#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Math.h"

/// 2D physics on Box2D 2.4 in world units (no gravity: the battle is top-down).
/// The world never calls back during Step: contacts are collected and read afterwards.
using BodyId = uint32_t;   ///< 0 = none
using ShapeId = uint32_t;  ///< 0 = none

/// Sensor: a body placed only by SetTransform that carries only triggers and never moves on its own
/// (a projectile, a pickup zone). It is not simulated: after each step the world asks which shapes
/// overlap it, which costs a query instead of a body, its broad-phase moves and its contacts.
/// Velocity, force and mass do nothing to it.
enum class BodyKind { Static, Kinematic, Dynamic, Sensor };

struct BodyDef {
    BodyKind kind = BodyKind::Dynamic;
    Vec2 position;
    float angleDeg = 0;
    float linearDamping = 0;
    bool fixedRotation = true;
    bool bullet = false;     ///< continuous collision for fast bodies
    /// A Dynamic body of the crowd (an enemy): moved by this world, not by Box2D. Its velocity,
    /// damping, forces and mass mean what they mean for any dynamic body; its solid circles keep
    /// apart from other crowd bodies' through a uniform grid, it steps out of solid Box2D shapes
    /// (sharing the overlap by inverse mass with a dynamic one), and its shapes take part in
    /// triggers and contacts as any shape does. It never rotates.
    bool crowd = false;
    uint64_t userData = 0;   ///< opaque owner reference, reported back in contacts
};

struct ShapeDef {
    enum class Type { Circle, Box } type = Type::Circle;
    float radius = 0.5f;     ///< circle
    Vec2 halfSize{0.5f, 0.5f}; ///< box
    Vec2 offset;             ///< centre relative to the body
    bool isTrigger = false;  ///< sensor: reports overlaps, never pushes
    uint16_t category = 1;   ///< bit this shape is
    uint16_t mask = 0xFFFF;  ///< bits it touches (both sides must accept)
    float density = 1;
    float friction = 0;
    float restitution = 0;
    uint64_t userData = 0;
};

struct ContactEvent {
    /// Trigger: Begin on the first step of an overlap, Stay on every later step while it lasts,
    /// End when it stops. Solid: Begin and End only.
    enum class Kind { TriggerBegin, TriggerStay, TriggerEnd, CollisionBegin, CollisionEnd };
    Kind kind;
    ShapeId shapeA, shapeB;
    uint64_t userA, userB;   ///< the shapes' userData
};

/// Every change made to a world from one moment on, starting with what it held then, so the same
/// work can be replayed into a bare Box2D world (the benchmark's floor).
struct PhysicsJournal {
    enum class Kind : uint8_t {
        CreateBody, DestroyBody, AddShape, RemoveShape, SetEnabled, SetTransform, SetVelocity, AddForce, SetMass,
        SetTrigger, SetFilter, SetRadius, SetHalfSize, Step
    };
    struct Op {
        Kind kind;
        uint32_t id = 0;      ///< body or shape id; AddShape: the new shape's
        uint32_t other = 0;   ///< AddShape: its body
        uint32_t def = 0;     ///< CreateBody/AddShape: index into bodyDefs/shapeDefs
        Vec2 v;               ///< position, velocity, force, half size
        float f = 0;          ///< angle, mass, radius, dt
        uint16_t category = 0, mask = 0;
        bool flag = false;    ///< enabled, trigger
    };
    std::vector<Op> ops;
    std::vector<BodyDef> bodyDefs;
    std::vector<ShapeDef> shapeDefs;
    size_t opening = 0;  ///< ops[0, opening) build what the world held when recording began
    size_t Steps() const;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    BodyId CreateBody(const BodyDef& def);
    /// Destroys the body and its shapes; touching contacts report End in the next Events().
    void DestroyBody(BodyId body);
    ShapeId AddShape(BodyId body, const ShapeDef& def);
    void RemoveShape(ShapeId shape);
    /// A disabled body takes no part in the simulation (inactive scene objects); its contacts end.
    void SetEnabled(BodyId body, bool enabled);
    bool IsEnabled(BodyId body) const;

    void SetTransform(BodyId body, Vec2 position, float angleDeg);
    Vec2 GetPosition(BodyId body) const;
    float GetAngleDeg(BodyId body) const;
    void SetVelocity(BodyId body, Vec2 velocity);
    Vec2 GetVelocity(BodyId body) const;
    void AddForce(BodyId body, Vec2 force);
    /// Overrides the mass computed from density (kg); the inertia follows.
    void SetMass(BodyId body, float mass);
    float GetMass(BodyId body) const;
    void SetShapeTrigger(ShapeId shape, bool isTrigger);
    void SetShapeFilter(ShapeId shape, uint16_t category, uint16_t mask);
    /// Circle radius / box half size of an existing shape (bodies grow with their sprites).
    void SetCircleRadius(ShapeId shape, float radius);
    void SetBoxHalfSize(ShapeId shape, Vec2 halfSize);
    BodyId BodyOf(ShapeId shape) const;

    /// One fixed step of dt seconds; replaces the event list.
    void Step(float dt);
    /// Contact events of the last Step (plus Ends caused by destroy/disable since), in order.
    const std::vector<ContactEvent>& Events() const;

    /// Closest point of the shape (in world space) to `point`; the point itself if inside.
    Vec2 ClosestPoint(ShapeId shape, Vec2 point) const;
    /// Enabled shapes overlapping the circle whose category intersects `mask`.
    std::vector<ShapeId> OverlapCircle(Vec2 center, float radius, uint16_t mask = 0xFFFF) const;
    uint64_t ShapeUserData(ShapeId shape) const;

    size_t BodyCount() const;

    /// Starts writing every change into journal (opened with the world's present content);
    /// null stops. The journal must outlive the recording.
    void Record(PhysicsJournal* journal);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
