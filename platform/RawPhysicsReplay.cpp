/*
 * Replays a journal of physics changes into a plain b2World and measures the time of each step.
 * StepTimes passes the operations in journal order to Replay::Apply, which turns each one into
 * direct Box2D calls. Bodies and fixtures are looked up by their journal ids, so an operation
 * finds its target only if the creating one came earlier. Explicit masses are kept beside the
 * bodies because Box2D recomputes mass from density when fixtures change.
 */
#include "platform/RawPhysicsReplay.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace RawPhysicsReplay {
namespace {
constexpr float kMinExtent = 0.005f;

// The world owns the bodies and fixtures; the vectors hold plain pointers indexed by journal id. A
// null slot means not created or already destroyed, and operations on it do nothing.
struct Replay {
    b2World world{b2Vec2(0, 0)};
    std::vector<b2Body*> bodies;
    std::vector<std::optional<float>> masses;
    std::vector<b2Fixture*> fixtures;

    // Grows the vector on demand: id 5 in a vector of 2 resizes it to 6, with the new slots empty.
    // The reference is good until the same vector grows again.
    template <class T>
    static T& Slot(std::vector<T>& v, uint32_t id) {
        if (id >= v.size()) v.resize(id + 1);
        return v[id];
    }

    // Computes the mass from the fixtures' densities first, then puts the explicit mass on top if
    // there is one. The body must be live, and CreateBody has already sized both vectors for its
    // id.
    void ApplyMass(uint32_t id) {
        b2Body* body = bodies[id];
        body->ResetMassData();
        if (!masses[id] || body->GetType() != b2_dynamicBody) return;
        b2MassData md;
        body->GetMassData(&md);
        // Inertia grows in proportion to mass: mass 2 with inertia 4, set to mass 6, gets inertia
        // 12. The test avoids dividing by zero when the fixtures give no mass.
        md.I = md.mass > 0 ? md.I * (*masses[id] / md.mass) : 0;
        md.mass = *masses[id];
        body->SetMassData(&md);
    }

    // For body operations op.id is a body id, for shape operations a shape id; AddShape names its
    // body in op.other. Definitions are looked up by op.def in the journal's own tables.
    void Apply(const PhysicsJournal& j, const PhysicsJournal::Op& op) {
        using K = PhysicsJournal::Kind;
        switch (op.kind) {
            case K::CreateBody: {
                const BodyDef& def = j.bodyDefs[op.def];
                b2BodyDef bd;
                // A sensor body is what the game kept out of Box2D: here it is the dynamic body
                // carrying sensors that bare Box2D needs for the same overlaps.
                bd.type = def.kind == BodyKind::Static ? b2_staticBody
                          : def.kind == BodyKind::Kinematic ? b2_kinematicBody : b2_dynamicBody;
                bd.position = {def.position.x, def.position.y};
                bd.angle = def.angleDeg * kDeg2Rad;
                bd.linearDamping = def.linearDamping;
                bd.fixedRotation = def.fixedRotation;
                bd.bullet = def.bullet;
                Slot(bodies, op.id) = world.CreateBody(&bd);
                // Makes room for the mass entry that ApplyMass reads, and keeps a reused id from
                // inheriting the earlier body's mass.
                Slot(masses, op.id).reset();
                break;
            }
            case K::DestroyBody:
                if (b2Body* b = Slot(bodies, op.id)) {
                    // DestroyBody frees the attached fixtures too, so their slots are cleared
                    // while the list can still be walked. Otherwise later shape operations would
                    // follow dangling pointers.
                    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures[f->GetUserData().pointer] = nullptr;
                    world.DestroyBody(b);
                    bodies[op.id] = nullptr;
                }
                break;
            case K::AddShape: {
                b2Body* b = Slot(bodies, op.other);
                if (!b) break;
                const ShapeDef& def = j.shapeDefs[op.def];
                // Both shapes are declared outside the branches because fd.shape points at one of
                // them until CreateFixture has cloned it.
                b2CircleShape circle;
                b2PolygonShape box;
                b2FixtureDef fd;
                if (def.type == ShapeDef::Type::Circle) {
                    circle.m_radius = std::max(def.radius, kMinExtent);
                    circle.m_p = {def.offset.x, def.offset.y};
                    fd.shape = &circle;
                } else {
                    box.SetAsBox(std::max(def.halfSize.x, kMinExtent), std::max(def.halfSize.y, kMinExtent),
                                 {def.offset.x, def.offset.y}, 0);
                    fd.shape = &box;
                }
                fd.density = def.density;
                fd.friction = def.friction;
                fd.restitution = def.restitution;
                fd.isSensor = def.isTrigger;
                fd.filter.categoryBits = def.category;
                fd.filter.maskBits = def.mask;
                // Stores the shape id so that DestroyBody can get from a fixture back to its slot.
                fd.userData.pointer = op.id;
                Slot(fixtures, op.id) = b->CreateFixture(&fd);
                ApplyMass(op.other);
                break;
            }
            case K::RemoveShape:
                if (b2Fixture* f = Slot(fixtures, op.id)) {
                    b2Body* b = f->GetBody();
                    b->DestroyFixture(f);
                    fixtures[op.id] = nullptr;
                    // The body does not carry its journal id, so it is searched for by pointer.
                    // DestroyFixture has just reset the mass from the remaining densities, so an
                    // explicit mass must be applied again.
                    ApplyMass(uint32_t(std::find(bodies.begin(), bodies.end(), b) - bodies.begin()));
                }
                break;
            case K::SetEnabled:
                if (b2Body* b = Slot(bodies, op.id)) b->SetEnabled(op.flag);
                break;
            case K::SetTransform:
                if (b2Body* b = Slot(bodies, op.id)) b->SetTransform({op.v.x, op.v.y}, op.f * kDeg2Rad);
                break;
            case K::SetVelocity:
                if (b2Body* b = Slot(bodies, op.id)) b->SetLinearVelocity({op.v.x, op.v.y});
                break;
            case K::AddForce:
                if (b2Body* b = Slot(bodies, op.id)) b->ApplyForceToCenter({op.v.x, op.v.y}, true);
                break;
            case K::SetMass:
                if (Slot(bodies, op.id)) {
                    // Zero or a negative value drops the explicit mass, and ApplyMass then leaves
                    // the density-based one in place.
                    masses[op.id] = op.f > 0 ? std::optional<float>(op.f) : std::nullopt;
                    ApplyMass(op.id);
                }
                break;
            case K::SetTrigger:
                if (b2Fixture* f = Slot(fixtures, op.id)) f->SetSensor(op.flag);
                break;
            case K::SetFilter:
                if (b2Fixture* f = Slot(fixtures, op.id)) {
                    // Starts from the current filter so that its group index is kept.
                    b2Filter filter = f->GetFilterData();
                    filter.categoryBits = op.category;
                    filter.maskBits = op.mask;
                    f->SetFilterData(filter);
                }
                break;
            case K::SetRadius:
            case K::SetHalfSize:
                if (b2Fixture* f = Slot(fixtures, op.id)) {
                    if (op.kind == K::SetRadius)
                        f->GetShape()->m_radius = std::max(op.f, kMinExtent);
                    else
                        static_cast<b2PolygonShape*>(f->GetShape())
                            ->SetAsBox(std::max(op.v.x, kMinExtent), std::max(op.v.y, kMinExtent));
                    b2Body* b = f->GetBody();
                    b->SetTransform(b->GetPosition(), b->GetAngle());  // refits the broad-phase box
                }
                break;
            case K::Step:
                // op.f is the time step; 8 and 3 are the velocity and position iterations.
                world.Step(op.f, 8, 3);
                break;
        }
    }
};
}  // namespace

std::vector<double> StepTimes(const PhysicsJournal& journal) {
    Replay replay;
    replay.world.SetAllowSleeping(false);  // as the game's world: sensors on still bodies keep testing
    std::vector<double> us;
    using Clock = std::chrono::steady_clock;
    // The opening content is set up untimed: the floor times steps, not building the world.
    const size_t first = std::min(journal.opening, journal.ops.size());
    // If opening exceeds the number of operations, everything is applied here and the result is
    // empty.
    for (size_t i = 0; i < first; ++i) replay.Apply(journal, journal.ops[i]);
    auto t0 = Clock::now();
    for (size_t i = first; i < journal.ops.size(); ++i) {
        replay.Apply(journal, journal.ops[i]);
        if (journal.ops[i].kind == PhysicsJournal::Kind::Step) {
            // The interval runs from the end of the previous step, so changes between two steps
            // count towards the later one. Changes after the last step are applied but reported
            // nowhere.
            const auto t1 = Clock::now();
            us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            t0 = t1;
        }
    }
    return us;
}
}  // namespace RawPhysicsReplay
