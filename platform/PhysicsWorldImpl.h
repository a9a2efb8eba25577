#pragma once
// PhysicsWorld's state, shared by the world and its crowd separation.
#include <algorithm>
#include <memory>
#include <vector>

#include <box2d/box2d.h>
#include <box2d/b2_distance.h>  // not pulled in by box2d.h

#include "platform/PhysicsWorld.h"

// Zero-area boxes give Box2D a NaN mass.
constexpr float kMinExtent = 0.005f;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

inline b2BodyType ToB2(BodyKind kind) {
    switch (kind) {
        case BodyKind::Static: return b2_staticBody;
        case BodyKind::Kinematic: return b2_kinematicBody;
        case BodyKind::Dynamic:
        case BodyKind::Sensor: return b2_dynamicBody;
    }
    return b2_dynamicBody;
}

inline bool IsTriggerContact(const b2Contact* c) {
    return c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
}

/// Box2D's own filter rule (no groups here): each side's mask must hold the other's category.
inline bool Accepts(uint16_t categoryA, uint16_t maskA, uint16_t categoryB, uint16_t maskB) {
    return (maskA & categoryB) != 0 && (maskB & categoryA) != 0;
}

/// Whether two shapes overlap: circles directly (most sensor tests are a circle against a circle),
/// anything else through Box2D's distance routine.
inline bool Overlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
    if (a->GetType() == b2Shape::e_circle && b->GetType() == b2Shape::e_circle) {
        const b2Vec2 d = b2Mul(xb, static_cast<const b2CircleShape*>(b)->m_p) - b2Mul(xa, static_cast<const b2CircleShape*>(a)->m_p);
        const float reach = a->m_radius + b->m_radius;
        return d.LengthSquared() < reach * reach;
    }
    return b2TestOverlap(a, 0, b, 0, xa, xb);
}

inline uint64_t KeyOf(uint32_t a, uint32_t b) { return a < b ? uint64_t(a) << 32 | b : uint64_t(b) << 32 | a; }

struct PhysicsWorld::Impl : b2ContactListener {
    struct BodyRec {
        b2Body* body = nullptr;
        std::optional<float> massOverride;
        int32_t sensor = -1;  ///< index into sensors for a live Sensor body
        int32_t crowd = -1;   ///< index into crowdBodies for a live crowd body
    };
    struct ShapeRec {
        b2Fixture* fixture = nullptr;
        BodyId body = 0;
        ShapeDef def;
        std::unique_ptr<b2Shape> loose;  ///< a Sensor or crowd body's shape, kept outside the b2World
        uint32_t sensorPairs = 0;        ///< entries in sensorTouching naming this shape
        uint32_t crowdPairs = 0;         ///< entries in crowdTouching naming this shape
        bool live() const { return fixture || loose; }
    };
    /// A Sensor body: where it stands and its shapes, tested against the world after each step.
    struct SensorRec {
        BodyId id = 0;
        float angleDeg = 0;  ///< as given: the transform keeps only its sine and cosine
        b2Transform xf;
        bool enabled = true;
        std::vector<ShapeId> shapes;
    };
    std::vector<SensorRec> sensors;
    /// A crowd body: integrated and kept apart here, its shapes outside the b2World.
    struct CrowdBody {
        BodyId id = 0;
        float angleDeg = 0;
        b2Transform xf;
        b2Vec2 velocity{0, 0}, force{0, 0};
        float damping = 0;
        float mass = 1, invMass = 1;
        bool enabled = true;
        std::vector<ShapeId> shapes;
        /// What the step reads of each shape, kept here so that it need not visit the shapes.
        struct Part {
            ShapeId id;
            b2Vec2 centre;  ///< in the body's frame
            float radius;   ///< a circle's, or what holds a box
            uint16_t category, mask;
            bool circle, separates, trigger;
        };
        std::vector<Part> parts;
        bool partsStale = true;
    };
    std::vector<CrowdBody> crowdBodies;
    /// Pairs with a Sensor shape touching as of the last step, by KeyOf, sorted; and this step's.
    std::vector<uint64_t> sensorTouching, sensorFound;
    struct SweepEntry {
        b2AABB box;
        ShapeId shape;
        uint32_t sensor;
    };
    std::vector<SweepEntry> sweep;
    // Index 0 stays empty so that 0 means none; ids are never reused.
    std::vector<BodyRec> bodies{1};
    std::vector<ShapeRec> shapes{1};
    /// Contacts begun during the present step: they report a Begin, not yet a Stay. A contact's
    /// fixtures never change their sensor flag (a trigger change rebuilds the fixture), so
    /// whether it is a trigger contact is read off the fixtures and needs no table.
    std::vector<uint64_t> begunThisStep;
    /// Trigger contacts touching as of the last step, by PairKey, sorted: kept from the begin and
    /// end reports, so the stays need no walk over every contact and come out in pair order.
    std::vector<uint64_t> touchingTriggers, mergedTouching;
    /// Trigger begins (touching) and ends since then, in the order reported.
    struct TouchChange {
        uint64_t key;
        uint32_t order;
        bool touching;
    };
    std::vector<TouchChange> touchChanges;
    std::vector<ContactEvent> pending;  ///< begins/ends not yet handed out
    std::vector<ContactEvent> events;   ///< the list Events() returns, replaced by Step only
    PhysicsJournal* journal = nullptr;

    // --- the crowd
    struct CrowdMember {
        ShapeId id;
        uint32_t mover;  ///< index into crowdBodies
        b2Vec2 offset;   ///< centre from its body's origin
        float radius;    ///< a circle's, or what holds a box
        uint16_t category, mask;
        bool circle;
        bool separates;  ///< a solid circle whose layer touches itself: kept apart from its kind
    };
    /// What the separation's passes read of a pair, packed; its key is in pairKeys.
    struct CrowdPair {
        uint32_t ma, mb;    ///< the movers, A's shape id being the lower
        float ox, oy;       ///< B's centre offset less A's
        float reach;        ///< sum of the radii
        float shareA;       ///< A's part of a correction; B takes the rest
    };
    /// Members sorted into a uniform grid of square cells, each entry carrying what a query tests
    /// first, so that a query touches only the entries of the cells it covers.
    struct CrowdGrid {
        struct Item {
            b2Vec2 centre;
            float radius;
            uint16_t category, mask;
            uint32_t member;
            bool circle;
        };
        std::vector<Item> items;  ///< by cell
        std::vector<uint32_t> cellStart, cursor, cellOf;
        b2Vec2 lo{0, 0};
        float cell = 1, maxRadius = 0;
        int w = 1, h = 1;

        /// Cells no smaller than the widest entry plus `margin`, so that only neighbouring cells meet.
        void Build(const std::vector<Item>& staged, float margin);
        /// Calls f(item) for each entry whose cell may hold something overlapping `box`, the entries
        /// having moved by at most `slack` since the grid was built.
        template <class F>
        void ForNear(const b2AABB& box, float slack, F&& f) const {
            if (items.empty()) return;
            const float reach = maxRadius + slack;
            const float fx0 = (box.lowerBound.x - reach - lo.x) / cell, fy0 = (box.lowerBound.y - reach - lo.y) / cell;
            const float fx1 = (box.upperBound.x + reach - lo.x) / cell, fy1 = (box.upperBound.y + reach - lo.y) / cell;
            if (fx1 < 0 || fy1 < 0 || fx0 >= float(w) || fy0 >= float(h)) return;
            const int x0 = std::max(0, int(fx0)), y0 = std::max(0, int(fy0));
            const int x1 = std::min(w - 1, int(fx1)), y1 = std::min(h - 1, int(fy1));
            for (int y = y0; y <= y1; ++y) {
                const uint32_t end = cellStart[size_t(y * w + x1 + 1)];
                for (uint32_t k = cellStart[size_t(y * w + x0)]; k < end; ++k) f(items[k]);
            }
        }
    };
    std::vector<float> crowdX, crowdY;  ///< movers' positions as the passes move them
    std::vector<CrowdMember> members;
    std::vector<CrowdGrid::Item> staged;
    CrowdGrid separating;  ///< the solid circles, for the separation's pairs
    /// Every member where the crowd stands after the separation, a grid for each category, so that
    /// a query looks only at the layers it touches.
    struct CrowdLayer {
        uint16_t category;
        CrowdGrid grid;
        std::vector<CrowdGrid::Item> staged;
    };
    std::vector<CrowdLayer> layers;
    float crowdSlack = 0;  ///< the most a member moved since the layers were built
    template <class F>
    void ForCrowdNear(const b2AABB& box, uint16_t mask, F&& f) const {
        for (const CrowdLayer& l : layers)
            if (l.category & mask) l.grid.ForNear(box, crowdSlack, f);
    }
    /// The members by category into the layers' grids.
    void BuildCrowdLayers();
    uint16_t memberCategories = 0, memberMasks = 0;  ///< every member's, or'ed
    bool memberTriggers = false;
    std::vector<CrowdPair> pairs;
    std::vector<uint64_t> pairKeys;
    /// Solid pairs with a crowd shape touching as of the last step, by KeyOf, sorted; and this step's.
    std::vector<uint64_t> crowdTouching, crowdFound;
    /// Trigger pairs with a crowd shape found this step, for the sensor pass to merge.
    std::vector<uint64_t> crowdTriggers;
    /// Box2D bodies the crowd pushed, and by how much.
    std::vector<std::pair<b2Body*, b2Vec2>> shoved;

    b2World world{b2Vec2(0, 0)};  // declared last: destroyed first

    void Note(PhysicsJournal::Kind kind, uint32_t id, Vec2 v = {}, float f = 0, bool flag = false) {
        if (!journal) return;
        PhysicsJournal::Op op{kind};
        op.id = id;
        op.v = v;
        op.f = f;
        op.flag = flag;
        journal->ops.push_back(op);
    }
    void NoteBody(BodyId id, const BodyDef& def) {
        if (!journal) return;
        Note(PhysicsJournal::Kind::CreateBody, id);
        journal->ops.back().def = uint32_t(journal->bodyDefs.size());
        journal->bodyDefs.push_back(def);
    }
    void NoteShape(ShapeId id, BodyId body, const ShapeDef& def) {
        if (!journal) return;
        Note(PhysicsJournal::Kind::AddShape, id);
        journal->ops.back().other = body;
        journal->ops.back().def = uint32_t(journal->shapeDefs.size());
        journal->shapeDefs.push_back(def);
    }

    Impl() {
        world.SetContactListener(this);
        // A sleeping body never re-tests its contacts, so a sensor placed on it would never begin.
        world.SetAllowSleeping(false);
    }
    ~Impl() override {
        world.SetContactListener(nullptr);
    }

    b2Body* Body(BodyId id) const { return id < bodies.size() ? bodies[id].body : nullptr; }
    SensorRec* Sensor(BodyId id) {
        return id < bodies.size() && bodies[id].sensor >= 0 ? &sensors[size_t(bodies[id].sensor)] : nullptr;
    }
    const SensorRec* Sensor(BodyId id) const {
        return id < bodies.size() && bodies[id].sensor >= 0 ? &sensors[size_t(bodies[id].sensor)] : nullptr;
    }
    CrowdBody* Crowd(BodyId id) {
        return id < bodies.size() && bodies[id].crowd >= 0 ? &crowdBodies[size_t(bodies[id].crowd)] : nullptr;
    }
    const CrowdBody* Crowd(BodyId id) const {
        return id < bodies.size() && bodies[id].crowd >= 0 ? &crowdBodies[size_t(bodies[id].crowd)] : nullptr;
    }
    /// Ends a sensor or crowd body's pairs, frees its shapes and swap-removes it from its list (the
    /// last one moves into its place).
    template <class Rec>
    void RemoveLoose(std::vector<Rec>& list, int32_t BodyRec::*slot, BodyId body) {
        const auto at = size_t(bodies[body].*slot);
        for (ShapeId id : list[at].shapes) {
            EndSensorPairs(id);
            shapes[id].loose.reset();
        }
        if (at + 1 != list.size()) {
            list[at] = std::move(list.back());
            bodies[list[at].id].*slot = int32_t(at);
        }
        list.pop_back();
        bodies[body].*slot = -1;
    }
    bool Exists(BodyId id) const { return Body(id) || Sensor(id) || Crowd(id); }
    const ShapeRec* Shape(ShapeId id) const { return id < shapes.size() && shapes[id].live() ? &shapes[id] : nullptr; }
    ShapeRec* Shape(ShapeId id) { return id < shapes.size() && shapes[id].live() ? &shapes[id] : nullptr; }

    /// The shape's geometry and where it stands, wherever it lives.
    static b2Shape* Geometry(const ShapeRec& rec) { return rec.loose ? rec.loose.get() : rec.fixture->GetShape(); }
    const b2Transform& Placement(const ShapeRec& rec) const {
        if (!rec.loose) return rec.fixture->GetBody()->GetTransform();
        const BodyRec& b = bodies[rec.body];
        return b.sensor >= 0 ? sensors[size_t(b.sensor)].xf : crowdBodies[size_t(b.crowd)].xf;
    }

    /// The shape a definition describes, with its size set as SetCircleRadius and SetBoxHalfSize set it.
    static std::unique_ptr<b2Shape> MakeShape(const ShapeDef& def) {
        if (def.type == ShapeDef::Type::Circle) {
            auto circle = std::make_unique<b2CircleShape>();
            circle->m_p = ToB2(def.offset);
            SetRadius(*circle, def.radius);
            return circle;
        }
        auto box = std::make_unique<b2PolygonShape>();
        SetHalfSize(*box, def.halfSize, def.offset);
        return box;
    }
    static void SetRadius(b2CircleShape& circle, float radius) { circle.m_radius = std::max(radius, kMinExtent); }
    static void SetHalfSize(b2PolygonShape& box, Vec2 halfSize, Vec2 offset) {
        box.SetAsBox(std::max(halfSize.x, kMinExtent), std::max(halfSize.y, kMinExtent), ToB2(offset), 0);
    }

    // --- sensor overlaps

    /// A sensor pair begins or ends, reported as Box2D's contacts are.
    void SensorChange(uint64_t key, bool begins) {
        auto a = ShapeId(key >> 32), b = ShapeId(key);
        for (ShapeId side : {a, b})
            if (begins) ++shapes[side].sensorPairs;
            else --shapes[side].sensorPairs;
        if (begins) begunThisStep.push_back(key);
        touchChanges.push_back({key, uint32_t(touchChanges.size()), begins});
        pending.push_back({begins ? ContactEvent::Kind::TriggerBegin : ContactEvent::Kind::TriggerEnd, a, b,
                           shapes[a].def.userData, shapes[b].def.userData});
    }

    /// Ends now every sensor and crowd pair of a shape that leaves (destroyed, disabled, rebuilt),
    /// as Box2D ends a fixture's contacts: the end is reported with the next step's events.
    void EndSensorPairs(ShapeId id) {
        EndCrowdPairs(id);
        if (shapes[id].sensorPairs == 0) return;
        size_t kept = 0;
        for (uint64_t key : sensorTouching)
            if (ShapeId(key >> 32) == id || ShapeId(key) == id) SensorChange(key, false);
            else sensorTouching[kept++] = key;
        sensorTouching.resize(kept);
    }

    void EndSensorPairs(b2Body* body) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) EndSensorPairs(IdOf(f));
    }

    /// Which shapes every Sensor shape overlaps where everything now stands: the world's fixtures
    /// through its broad phase, the crowd through its grid, other sensors by a sweep along x; with
    /// the crowd's own trigger pairs. Begins and ends against the last
    /// step's pairs join the step's reports.
    void FindSensorTouches() {
        sweep.clear();
        sensorFound.clear();
        struct Query : b2QueryCallback {
            Impl* impl = nullptr;
            ShapeId self = 0;
            const ShapeRec* rec = nullptr;
            const b2Transform* xf = nullptr;
            bool ReportFixture(b2Fixture* f) override {
                const b2Filter& filter = f->GetFilterData();
                if (!Accepts(rec->def.category, rec->def.mask, filter.categoryBits, filter.maskBits)) return true;
                if (Overlap(rec->loose.get(), *xf, f->GetShape(), f->GetBody()->GetTransform()))
                    impl->sensorFound.push_back(KeyOf(self, IdOf(f)));
                return true;
            }
        } query;
        query.impl = this;
        for (uint32_t si = 0; si < sensors.size(); ++si) {
            const SensorRec& s = sensors[si];
            if (!s.enabled) continue;
            for (ShapeId id : s.shapes) {
                const ShapeRec& rec = shapes[id];
                b2AABB box;
                rec.loose->ComputeAABB(&box, s.xf, 0);
                sweep.push_back({box, id, si});
                if (rec.def.mask == 0) continue;
                query.self = id;
                query.rec = &rec;
                query.xf = &s.xf;
                world.QueryAABB(&query, box);
                const bool circle = rec.loose->GetType() == b2Shape::e_circle;
                const b2Vec2 centre = circle ? b2Mul(s.xf, static_cast<const b2CircleShape*>(rec.loose.get())->m_p) : s.xf.p;
                const float radius = rec.loose->m_radius;
                ForCrowdNear(box, rec.def.mask, [&](const CrowdGrid::Item& item) {
                    if (!Accepts(rec.def.category, rec.def.mask, item.category, item.mask)) return;
                    const CrowdMember& m = members[item.member];
                    if (circle && item.circle) {
                        const float reach = radius + item.radius;
                        if ((item.centre - centre).LengthSquared() < reach * reach) sensorFound.push_back(KeyOf(id, m.id));
                    } else if (Overlap(rec.loose.get(), s.xf, shapes[m.id].loose.get(), crowdBodies[m.mover].xf)) {
                        sensorFound.push_back(KeyOf(id, m.id));
                    }
                });
            }
        }
        sensorFound.insert(sensorFound.end(), crowdTriggers.begin(), crowdTriggers.end());
        std::sort(sweep.begin(), sweep.end(), [](const SweepEntry& l, const SweepEntry& r) {
            return l.box.lowerBound.x != r.box.lowerBound.x ? l.box.lowerBound.x < r.box.lowerBound.x : l.shape < r.shape;
        });
        for (size_t i = 0; i < sweep.size(); ++i) {
            const SweepEntry& a = sweep[i];
            const ShapeDef& da = shapes[a.shape].def;
            for (size_t j = i + 1; j < sweep.size() && sweep[j].box.lowerBound.x <= a.box.upperBound.x; ++j) {
                const SweepEntry& b = sweep[j];
                const ShapeDef& db = shapes[b.shape].def;
                if (a.sensor == b.sensor || !Accepts(da.category, da.mask, db.category, db.mask)) continue;
                if (b.box.lowerBound.y > a.box.upperBound.y || a.box.lowerBound.y > b.box.upperBound.y) continue;
                if (Overlap(shapes[a.shape].loose.get(), sensors[a.sensor].xf, shapes[b.shape].loose.get(), sensors[b.sensor].xf))
                    sensorFound.push_back(KeyOf(a.shape, b.shape));
            }
        }
        std::sort(sensorFound.begin(), sensorFound.end());
        sensorFound.erase(std::unique(sensorFound.begin(), sensorFound.end()), sensorFound.end());
        // Both lists are sorted: one walk finds what began and what ended.
        auto was = sensorTouching.begin();
        for (uint64_t key : sensorFound) {
            for (; was != sensorTouching.end() && *was < key; ++was) SensorChange(*was, false);
            if (was != sensorTouching.end() && *was == key) ++was;
            else SensorChange(key, true);
        }
        for (; was != sensorTouching.end(); ++was) SensorChange(*was, false);
        sensorTouching.swap(sensorFound);
    }

    static ShapeId IdOf(b2Fixture* f) { return ShapeId(f->GetUserData().pointer); }

    // --- the crowd (PhysicsCrowd.cpp)

    void CrowdChange(uint64_t key, bool begins);
    void EndCrowdPairs(ShapeId id);
    /// After a crowd body's shapes changed: its mass from their density unless one was set (1 when
    /// they weigh nothing, as Box2D does), and its parts read again at the next step.
    void CrowdShapesChanged(BodyId id);
    /// Velocity, damping and forces over one step, as Box2D integrates a dynamic body.
    void IntegrateCrowd(float dt);
    /// Gathers the enabled crowd bodies' shapes into members.
    void GatherCrowd();
    /// The members that separate, as grid entries where their bodies now stand.
    void StageSeparating();
    /// Pairs of solid circles near enough to touch during this step's passes.
    void FindCrowdPairs();
    /// Pushes overlapping pairs apart, each side by its share of the overlap, a few passes over all
    /// pairs in a fixed order, and moves the bodies.
    void SeparateCrowd();
    /// The crowd against the b2World's shapes: solid ones push crowd members out (a dynamic body
    /// takes its share), touching pairs are noted; trigger overlaps too, and triggers among the crowd.
    void CrowdAgainstWorld();
    /// Begins and ends of the crowd's solid pairs against the last step's.
    void ReportCrowdPairs();
    void StepCrowd(float dt);

    ContactEvent MakeEvent(ContactEvent::Kind kind, b2Contact* c) const {
        ShapeId a = IdOf(c->GetFixtureA()), b = IdOf(c->GetFixtureB());
        if (b < a) std::swap(a, b);
        return {kind, a, b, shapes[a].def.userData, shapes[b].def.userData};
    }

    /// The contact's shape ids, lower first: the order stays are reported in.
    static uint64_t PairKey(b2Contact* c) {
        ShapeId a = IdOf(c->GetFixtureA()), b = IdOf(c->GetFixtureB());
        if (b < a) std::swap(a, b);
        return uint64_t(a) << 32 | b;
    }

    void BeginContact(b2Contact* c) override {
        bool isTrigger = IsTriggerContact(c);
        if (isTrigger) {
            begunThisStep.push_back(PairKey(c));
            touchChanges.push_back({PairKey(c), uint32_t(touchChanges.size()), true});
        }
        pending.push_back(MakeEvent(isTrigger ? ContactEvent::Kind::TriggerBegin
                                              : ContactEvent::Kind::CollisionBegin, c));
    }

    // Box2D reports an end for every touching contact it drops (a destroyed or disabled body, a
    // removed shape, a filter that no longer matches), so the touching set stays exact.
    void EndContact(b2Contact* c) override {
        bool isTrigger = IsTriggerContact(c);
        if (isTrigger) touchChanges.push_back({PairKey(c), uint32_t(touchChanges.size()), false});
        pending.push_back(MakeEvent(isTrigger ? ContactEvent::Kind::TriggerEnd : ContactEvent::Kind::CollisionEnd, c));
    }

    /// Folds the begins and ends since the last step into the sorted touching list: for each pair
    /// its last report wins.
    void MergeTouchChanges() {
        if (touchChanges.empty()) return;
        std::sort(touchChanges.begin(), touchChanges.end(), [](const TouchChange& l, const TouchChange& r) {
            return l.key != r.key ? l.key < r.key : l.order < r.order;
        });
        // One change per pair, its last.
        size_t kept = 0;
        for (size_t i = 0; i < touchChanges.size(); ++i)
            if (i + 1 == touchChanges.size() || touchChanges[i + 1].key != touchChanges[i].key) touchChanges[kept++] = touchChanges[i];
        touchChanges.resize(kept);
        mergedTouching.clear();
        auto change = touchChanges.begin();
        for (uint64_t key : touchingTriggers) {
            for (; change != touchChanges.end() && change->key < key; ++change)
                if (change->touching) mergedTouching.push_back(change->key);
            if (change != touchChanges.end() && change->key == key) {
                if (change->touching) mergedTouching.push_back(key);
                ++change;
            } else {
                mergedTouching.push_back(key);
            }
        }
        for (; change != touchChanges.end(); ++change)
            if (change->touching) mergedTouching.push_back(change->key);
        touchingTriggers.swap(mergedTouching);
        touchChanges.clear();
    }

    void AppendStays() {
        MergeTouchChanges();
        std::sort(begunThisStep.begin(), begunThisStep.end());
        for (uint64_t key : touchingTriggers) {
            if (std::binary_search(begunThisStep.begin(), begunThisStep.end(), key)) continue;
            auto a = ShapeId(key >> 32), b = ShapeId(key);
            events.push_back({ContactEvent::Kind::TriggerStay, a, b, shapes[a].def.userData, shapes[b].def.userData});
        }
    }

    /// Recomputes mass from density, then re-applies an explicit mass if one was set.
    void ApplyMass(BodyId id) {
        b2Body* body = bodies[id].body;
        body->ResetMassData();
        const auto& mass = bodies[id].massOverride;
        if (!mass || body->GetType() != b2_dynamicBody) return;
        b2MassData md;
        body->GetMassData(&md);
        // Inertia about the origin scales with mass when the shapes stay the same.
        md.I = md.mass > 0 ? md.I * (*mass / md.mass) : 0;
        md.mass = *mass;
        body->SetMassData(&md);
    }

    b2FixtureDef FixtureDef(const ShapeDef& def, ShapeId id, b2Shape* shape) const {
        b2FixtureDef fd;
        fd.shape = shape;
        fd.density = def.density;
        fd.friction = def.friction;
        fd.restitution = def.restitution;
        fd.isSensor = def.isTrigger;
        fd.filter.categoryBits = def.category;
        fd.filter.maskBits = def.mask;
        fd.userData.pointer = id;
        return fd;
    }

    b2Fixture* CreateFixture(b2Body* body, const ShapeDef& def, ShapeId id) const {
        const auto shape = MakeShape(def);  // the fixture keeps a copy
        b2FixtureDef fd = FixtureDef(def, id, shape.get());
        return body->CreateFixture(&fd);
    }

    /// After editing a shape in place: new mass and a broad-phase box that fits again.
    void ShapeEdited(const ShapeRec& rec) {
        ApplyMass(rec.body);
        b2Body* body = bodies[rec.body].body;
        body->SetTransform(body->GetPosition(), body->GetAngle());
    }
};
