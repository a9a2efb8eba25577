#include "platform/PhysicsWorld.h"

#include <algorithm>

#include <box2d/box2d.h>
#include <box2d/b2_distance.h>  // not pulled in by box2d.h

namespace {

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// Zero-area boxes give Box2D a NaN mass.
constexpr float kMinExtent = 0.005f;
// The crowd's separation: passes over its pairs a step, and the overlap each pass leaves, as
// Box2D's solver leaves its slop so that touching pairs stay touching rather than flicker.
constexpr int kCrowdPasses = 16;
constexpr float kCrowdSlop = 0.005f;
constexpr float kCrowdSettled = 0.01f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType ToB2(BodyKind kind) {
    switch (kind) {
        case BodyKind::Static: return b2_staticBody;
        case BodyKind::Kinematic: return b2_kinematicBody;
        case BodyKind::Dynamic:
        case BodyKind::Sensor: return b2_dynamicBody;
    }
    return b2_dynamicBody;
}

bool IsTriggerContact(const b2Contact* c) {
    return c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
}

/// Box2D's own filter rule (no groups here): each side's mask must hold the other's category.
bool Accepts(uint16_t categoryA, uint16_t maskA, uint16_t categoryB, uint16_t maskB) {
    return (maskA & categoryB) != 0 && (maskB & categoryA) != 0;
}

/// Whether two shapes overlap: circles directly (most sensor tests are a circle against a circle),
/// anything else through Box2D's distance routine.
bool Overlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
    if (a->GetType() == b2Shape::e_circle && b->GetType() == b2Shape::e_circle) {
        const b2Vec2 d = b2Mul(xb, static_cast<const b2CircleShape*>(b)->m_p) - b2Mul(xa, static_cast<const b2CircleShape*>(a)->m_p);
        const float reach = a->m_radius + b->m_radius;
        return d.LengthSquared() < reach * reach;
    }
    return b2TestOverlap(a, 0, b, 0, xa, xb);
}

uint64_t KeyOf(uint32_t a, uint32_t b) { return a < b ? uint64_t(a) << 32 | b : uint64_t(b) << 32 | a; }

}  // namespace

struct PhysicsWorld::Impl : b2ContactListener {
    struct BodyRec {
        b2Body* body = nullptr;
        std::optional<float> massOverride;
        int32_t sensor = -1;  ///< index into sensors for a live Sensor body
        uint32_t crowdStep = 0;   ///< the crowd pass that last gathered it, and its mover there
        uint32_t crowdMover = 0;
    };
    struct ShapeRec {
        b2Fixture* fixture = nullptr;
        BodyId body = 0;
        ShapeDef def;
        std::unique_ptr<b2Shape> loose;  ///< a Sensor body's shape, kept outside the b2World
        uint32_t sensorPairs = 0;        ///< entries in sensorTouching naming this shape
        bool crowd = false;              ///< separated by the crowd pass, not by Box2D
        bool crowdListed = false;        ///< in crowdList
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
    uint16_t crowdLayer = 0;
    std::vector<ShapeId> crowdList;  ///< every crowd shape, and some that were (dropped at the next pass)
    uint32_t crowdStep = 0;
    struct CrowdMember {
        ShapeId id;
        uint32_t mover;
        b2Vec2 offset;  ///< centre from its body's origin, in world axes
        float radius;
        uint16_t category, mask;
        uint32_t cell;
    };
    struct CrowdMover {
        b2Body* body;
        b2Vec2 position;
        float invMass;  ///< 0: does not move
        bool moved;
    };
    struct CrowdPair {
        uint32_t a, b;      ///< members
        uint32_t ma, mb;    ///< their movers
        b2Vec2 offset;      ///< B's centre offset less A's
        float reach;        ///< sum of the radii
        float shareA;       ///< A's part of a correction; B takes the rest
    };
    std::vector<b2Vec2> crowdPos;  ///< movers' positions as the passes move them
    std::vector<CrowdMember> members;
    std::vector<CrowdMover> movers;
    std::vector<uint32_t> cellStart, cellOrder;
    std::vector<CrowdPair> pairs;
    /// Crowd pairs touching as of the last step, by KeyOf, sorted; and this step's.
    std::vector<uint64_t> crowdTouching, crowdFound;

    /// Box2D's own filter, less the pairs the crowd pass keeps apart.
    struct CrowdFilter : b2ContactFilter {
        const Impl* impl = nullptr;
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
            const b2Filter& fa = a->GetFilterData();
            const b2Filter& fb = b->GetFilterData();
            if (!Accepts(fa.categoryBits, fa.maskBits, fb.categoryBits, fb.maskBits)) return false;
            return !(impl->shapes[IdOf(a)].crowd && impl->shapes[IdOf(b)].crowd);
        }
    } crowdFilter;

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
        crowdFilter.impl = this;
        world.SetContactFilter(&crowdFilter);
        // A sleeping body never re-tests its contacts, so a sensor placed on it would never begin.
        world.SetAllowSleeping(false);
    }
    ~Impl() override {
        world.SetContactListener(nullptr);
        world.SetContactFilter(nullptr);
    }

    b2Body* Body(BodyId id) const { return id < bodies.size() ? bodies[id].body : nullptr; }
    SensorRec* Sensor(BodyId id) {
        return id < bodies.size() && bodies[id].sensor >= 0 ? &sensors[size_t(bodies[id].sensor)] : nullptr;
    }
    const SensorRec* Sensor(BodyId id) const {
        return id < bodies.size() && bodies[id].sensor >= 0 ? &sensors[size_t(bodies[id].sensor)] : nullptr;
    }
    bool Exists(BodyId id) const { return Body(id) || Sensor(id); }
    const ShapeRec* Shape(ShapeId id) const { return id < shapes.size() && shapes[id].live() ? &shapes[id] : nullptr; }
    ShapeRec* Shape(ShapeId id) { return id < shapes.size() && shapes[id].live() ? &shapes[id] : nullptr; }

    /// The shape's geometry and where it stands, wherever it lives.
    static b2Shape* Geometry(const ShapeRec& rec) { return rec.loose ? rec.loose.get() : rec.fixture->GetShape(); }
    const b2Transform& Placement(const ShapeRec& rec) const {
        return rec.loose ? sensors[size_t(bodies[rec.body].sensor)].xf : rec.fixture->GetBody()->GetTransform();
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
    /// through its broad phase, other sensors by a sweep along x. Begins and ends against the last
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
            }
        }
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

    // --- crowd separation

    bool IsCrowd(const ShapeRec& rec) const {
        const ShapeDef& d = rec.def;
        return crowdLayer != 0 && rec.fixture && d.type == ShapeDef::Type::Circle && !d.isTrigger &&
               (d.category & crowdLayer) != 0 && (d.mask & crowdLayer) != 0;
    }

    /// After a shape's fixture, trigger flag or filter changed: whether the crowd pass has it.
    void UpdateCrowd(ShapeId id) {
        ShapeRec& rec = shapes[id];
        rec.crowd = IsCrowd(rec);
        if (rec.crowd && !rec.crowdListed) {
            rec.crowdListed = true;
            crowdList.push_back(id);
        }
    }

    void CrowdChange(uint64_t key, bool begins) {
        auto a = ShapeId(key >> 32), b = ShapeId(key);
        for (ShapeId side : {a, b})
            if (begins) ++shapes[side].crowdPairs;
            else --shapes[side].crowdPairs;
        pending.push_back({begins ? ContactEvent::Kind::CollisionBegin : ContactEvent::Kind::CollisionEnd, a, b,
                           shapes[a].def.userData, shapes[b].def.userData});
    }

    void EndCrowdPairs(ShapeId id) {
        if (shapes[id].crowdPairs == 0) return;
        size_t kept = 0;
        for (uint64_t key : crowdTouching)
            if (ShapeId(key >> 32) == id || ShapeId(key) == id) CrowdChange(key, false);
            else crowdTouching[kept++] = key;
        crowdTouching.resize(kept);
    }

    /// Gathers the enabled crowd circles, drops list entries that left the crowd.
    void GatherCrowd() {
        ++crowdStep;
        members.clear();
        movers.clear();
        size_t kept = 0;
        for (ShapeId id : crowdList) {
            ShapeRec& rec = shapes[id];
            if (!rec.crowd || !rec.fixture) {
                rec.crowdListed = false;
                continue;
            }
            crowdList[kept++] = id;
            b2Body* body = rec.fixture->GetBody();
            if (!body->IsEnabled()) continue;
            BodyRec& owner = bodies[rec.body];
            if (owner.crowdStep != crowdStep) {
                owner.crowdStep = crowdStep;
                owner.crowdMover = uint32_t(movers.size());
                const float mass = body->GetMass();
                const float invMass = body->GetType() != b2_dynamicBody ? 0.0f : mass > 0 ? 1.0f / mass : 1.0f;
                movers.push_back({body, body->GetPosition(), invMass, false});
            }
            const auto* circle = static_cast<const b2CircleShape*>(rec.fixture->GetShape());
            members.push_back({id, owner.crowdMover, b2Mul(body->GetTransform().q, circle->m_p), circle->m_radius,
                               rec.def.category, rec.def.mask, 0});
        }
        crowdList.resize(kept);
    }

    /// Pairs of members near enough to touch during this step's passes, from a uniform grid of
    /// cells no smaller than the widest circle plus a margin, so that only neighbouring cells meet.
    void FindCrowdPairs() {
        pairs.clear();
        if (members.size() < 2) return;
        float maxRadius = 0;
        b2Vec2 lo(b2_maxFloat, b2_maxFloat), hi(-b2_maxFloat, -b2_maxFloat);
        for (const CrowdMember& m : members) {
            maxRadius = std::max(maxRadius, m.radius);
            const b2Vec2 c = movers[m.mover].position + m.offset;
            lo = b2Min(lo, c);
            hi = b2Max(hi, c);
        }
        const float margin = 0.25f * maxRadius;
        float cell = std::max(2 * maxRadius + margin, 0.01f);
        // A crowd spread thin gets coarser cells rather than a grid mostly empty.
        const size_t cellLimit = 4 * members.size() + 64;
        int w = 1, h = 1;
        for (;;) {
            w = int((hi.x - lo.x) / cell) + 1;
            h = int((hi.y - lo.y) / cell) + 1;
            if (size_t(w) * size_t(h) <= cellLimit) break;
            cell *= 2;
        }
        cellStart.assign(size_t(w) * size_t(h) + 1, 0);
        for (CrowdMember& m : members) {
            const b2Vec2 c = movers[m.mover].position + m.offset;
            const int cx = std::min(w - 1, int((c.x - lo.x) / cell)), cy = std::min(h - 1, int((c.y - lo.y) / cell));
            m.cell = uint32_t(cy * w + cx);
            ++cellStart[m.cell + 1];
        }
        for (size_t i = 1; i < cellStart.size(); ++i) cellStart[i] += cellStart[i - 1];
        cellOrder.resize(members.size());
        {
            std::vector<uint32_t>& fill = crowdCursor;
            fill.assign(cellStart.begin(), cellStart.end() - 1);
            for (uint32_t i = 0; i < members.size(); ++i) cellOrder[fill[members[i].cell]++] = i;
        }
        auto consider = [&](uint32_t ia, uint32_t ib) {
            const CrowdMember& a = members[ia];
            const CrowdMember& b = members[ib];
            if (a.mover == b.mover || !Accepts(a.category, a.mask, b.category, b.mask)) return;
            const float wa = movers[a.mover].invMass, wb = movers[b.mover].invMass;
            if (wa + wb <= 0) return;
            const float reach = a.radius + b.radius;
            const b2Vec2 d = (movers[b.mover].position + b.offset) - (movers[a.mover].position + a.offset);
            const float near = reach + margin;
            if (d.LengthSquared() >= near * near) return;
            // Lower shape id first: the pair's key and its coincident-centre direction.
            if (b.id < a.id) pairs.push_back({ib, ia, b.mover, a.mover, a.offset - b.offset, reach, wb / (wa + wb)});
            else pairs.push_back({ia, ib, a.mover, b.mover, b.offset - a.offset, reach, wa / (wa + wb)});
        };
        for (uint32_t at = 0; at < cellOrder.size(); ++at) {
            const uint32_t i = cellOrder[at];
            const uint32_t c = members[i].cell;
            const int cx = int(c % uint32_t(w)), cy = int(c / uint32_t(w));
            for (uint32_t k = at + 1; k < cellStart[c + 1]; ++k) consider(i, cellOrder[k]);
            // Half the neighbours, so that each pair of cells meets once.
            static constexpr int kNeighbours[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
            for (const auto& n : kNeighbours) {
                const int nx = cx + n[0], ny = cy + n[1];
                if (nx < 0 || nx >= w || ny >= h) continue;
                const auto nc = uint32_t(ny * w + nx);
                for (uint32_t k = cellStart[nc]; k < cellStart[nc + 1]; ++k) consider(i, cellOrder[k]);
            }
        }
    }

    /// Pushes overlapping pairs apart, each side by its share of the overlap, a few passes over all
    /// pairs in a fixed order; then moves the bodies that moved and reports begins and ends.
    void SeparateCrowd() {
        GatherCrowd();
        FindCrowdPairs();
        crowdPos.resize(movers.size());
        for (size_t i = 0; i < movers.size(); ++i) crowdPos[i] = movers[i].position;
        for (int pass = 0; pass < kCrowdPasses; ++pass) {
            bool any = false;
            for (const CrowdPair& p : pairs) {
                b2Vec2& pa = crowdPos[p.ma];
                b2Vec2& pb = crowdPos[p.mb];
                const b2Vec2 d = pb - pa + p.offset;
                const float dist2 = d.LengthSquared();
                if (dist2 >= p.reach * p.reach) continue;
                const float dist = std::sqrt(dist2);
                // At most Box2D's own correction a pass: enemies spawned on top of each other
                // spread over a few steps rather than jump.
                const float overlap = std::min(p.reach - dist - kCrowdSlop, b2_maxLinearCorrection);
                if (overlap <= 0) continue;
                const b2Vec2 n = dist > 1e-6f ? (1.0f / dist) * d : b2Vec2(1, 0);
                pa -= (overlap * p.shareA) * n;
                pb += (overlap * (1 - p.shareA)) * n;
                // Another pass only while some overlap is more than a sliver of the pair's size.
                any = any || overlap > kCrowdSettled * p.reach;
            }
            if (!any) break;
        }
        for (size_t i = 0; i < movers.size(); ++i) {
            CrowdMover& m = movers[i];
            if (crowdPos[i].x == m.position.x && crowdPos[i].y == m.position.y) continue;
            m.position = crowdPos[i];
            m.moved = true;
            m.body->SetTransform(m.position, m.body->GetAngle());
        }
        crowdFound.clear();
        for (const CrowdPair& p : pairs) {
            const b2Vec2 d = crowdPos[p.mb] - crowdPos[p.ma] + p.offset;
            if (d.LengthSquared() < p.reach * p.reach) crowdFound.push_back(KeyOf(members[p.a].id, members[p.b].id));
        }
        std::sort(crowdFound.begin(), crowdFound.end());
        auto was = crowdTouching.begin();
        for (uint64_t key : crowdFound) {
            for (; was != crowdTouching.end() && *was < key; ++was) CrowdChange(*was, false);
            if (was != crowdTouching.end() && *was == key) ++was;
            else CrowdChange(key, true);
        }
        for (; was != crowdTouching.end(); ++was) CrowdChange(*was, false);
        crowdTouching.swap(crowdFound);
    }
    std::vector<uint32_t> crowdCursor;

    /// A crowd push may press a member into a rock or another body that does not move: once the
    /// contacts are tested where the crowd left them, each pushed member steps back out, so the
    /// crowd never carries one through a barrier.
    void CrowdOutOfObstacles() {
        for (const CrowdMover& m : movers) {
            if (!m.moved) continue;
            b2Vec2 shift(0, 0);
            for (b2ContactEdge* e = m.body->GetContactList(); e; e = e->next) {
                b2Contact* c = e->contact;
                if (!c->IsTouching() || e->other->GetType() == b2_dynamicBody || IsTriggerContact(c)) continue;
                b2WorldManifold wm;
                c->GetWorldManifold(&wm);
                float deepest = 0;
                for (int32 i = 0; i < c->GetManifold()->pointCount; ++i) deepest = std::min(deepest, wm.separations[i]);
                if (deepest >= -kCrowdSlop) continue;
                // The normal points from A to B.
                const float depth = -deepest - kCrowdSlop;
                shift += (c->GetFixtureA()->GetBody() == m.body ? -depth : depth) * wm.normal;
            }
            if (shift.x != 0 || shift.y != 0) m.body->SetTransform(m.body->GetPosition() + shift, m.body->GetAngle());
        }
    }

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

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    auto id = BodyId(impl_->bodies.size());
    if (def.kind == BodyKind::Sensor) {
        Impl::SensorRec s;
        s.id = id;
        s.angleDeg = def.angleDeg;
        s.xf.Set(ToB2(def.position), def.angleDeg * kDeg2Rad);
        impl_->bodies.push_back({nullptr, std::nullopt, int32_t(impl_->sensors.size())});
        impl_->sensors.push_back(std::move(s));
        impl_->NoteBody(id, def);
        return id;
    }
    b2BodyDef bd;
    bd.type = ToB2(def.kind);
    bd.position = ToB2(def.position);
    bd.angle = def.angleDeg * kDeg2Rad;
    bd.linearDamping = def.linearDamping;
    bd.fixedRotation = def.fixedRotation;
    bd.bullet = def.bullet;
    bd.userData.pointer = id;
    impl_->bodies.push_back({impl_->world.CreateBody(&bd), std::nullopt});
    impl_->NoteBody(id, def);
    return id;
}

void PhysicsWorld::DestroyBody(BodyId body) {
    if (Impl::SensorRec* s = impl_->Sensor(body)) {
        impl_->Note(PhysicsJournal::Kind::DestroyBody, body);
        for (ShapeId id : s->shapes) {
            impl_->EndSensorPairs(id);
            impl_->shapes[id].loose.reset();
        }
        // Swap-remove, so the last sensor changes its index.
        auto index = size_t(impl_->bodies[body].sensor);
        if (index + 1 != impl_->sensors.size()) {
            impl_->sensors[index] = std::move(impl_->sensors.back());
            impl_->bodies[impl_->sensors[index].id].sensor = int32_t(index);
        }
        impl_->sensors.pop_back();
        impl_->bodies[body].sensor = -1;
        return;
    }
    b2Body* b = impl_->Body(body);
    if (!b) return;
    impl_->Note(PhysicsJournal::Kind::DestroyBody, body);
    impl_->EndSensorPairs(b);
    std::vector<ShapeId> owned;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) owned.push_back(Impl::IdOf(f));
    // Box2D reports the touching contacts' ends from inside DestroyBody, so shape records must still be live.
    impl_->world.DestroyBody(b);
    impl_->bodies[body].body = nullptr;
    for (ShapeId id : owned) impl_->shapes[id].fixture = nullptr;
}

ShapeId PhysicsWorld::AddShape(BodyId body, const ShapeDef& def) {
    if (Impl::SensorRec* s = impl_->Sensor(body)) {
        auto id = ShapeId(impl_->shapes.size());
        impl_->shapes.push_back({nullptr, body, def, Impl::MakeShape(def)});
        s->shapes.push_back(id);
        impl_->NoteShape(id, body, def);
        return id;
    }
    b2Body* b = impl_->Body(body);
    if (!b) return 0;
    auto id = ShapeId(impl_->shapes.size());
    impl_->shapes.push_back({nullptr, body, def});
    impl_->shapes[id].fixture = impl_->CreateFixture(b, def, id);
    impl_->UpdateCrowd(id);
    impl_->ApplyMass(body);
    impl_->NoteShape(id, body, def);
    return id;
}

void PhysicsWorld::RemoveShape(ShapeId shape) {
    Impl::ShapeRec* rec = impl_->Shape(shape);
    if (!rec) return;
    impl_->Note(PhysicsJournal::Kind::RemoveShape, shape);
    impl_->EndSensorPairs(shape);
    if (rec->loose) {
        rec->loose.reset();
        std::erase(impl_->Sensor(rec->body)->shapes, shape);
        return;
    }
    impl_->bodies[rec->body].body->DestroyFixture(rec->fixture);
    rec->fixture = nullptr;
    impl_->ApplyMass(rec->body);
}

void PhysicsWorld::SetEnabled(BodyId body, bool enabled) {
    if (Impl::SensorRec* s = impl_->Sensor(body)) {
        impl_->Note(PhysicsJournal::Kind::SetEnabled, body, {}, 0, enabled);
        if (!enabled)
            for (ShapeId id : s->shapes) impl_->EndSensorPairs(id);
        s->enabled = enabled;
        return;
    }
    if (b2Body* b = impl_->Body(body)) {
        impl_->Note(PhysicsJournal::Kind::SetEnabled, body, {}, 0, enabled);
        if (!enabled && b->IsEnabled()) impl_->EndSensorPairs(b);
        b->SetEnabled(enabled);
    }
}

bool PhysicsWorld::IsEnabled(BodyId body) const {
    if (const Impl::SensorRec* s = impl_->Sensor(body)) return s->enabled;
    b2Body* b = impl_->Body(body);
    return b && b->IsEnabled();
}

void PhysicsWorld::SetTransform(BodyId body, Vec2 position, float angleDeg) {
    if (Impl::SensorRec* s = impl_->Sensor(body)) {
        impl_->Note(PhysicsJournal::Kind::SetTransform, body, position, angleDeg);
        s->angleDeg = angleDeg;
        s->xf.Set(ToB2(position), angleDeg * kDeg2Rad);
        return;
    }
    if (b2Body* b = impl_->Body(body)) {
        impl_->Note(PhysicsJournal::Kind::SetTransform, body, position, angleDeg);
        b->SetTransform(ToB2(position), angleDeg * kDeg2Rad);
    }
}

Vec2 PhysicsWorld::GetPosition(BodyId body) const {
    if (const Impl::SensorRec* s = impl_->Sensor(body)) return FromB2(s->xf.p);
    b2Body* b = impl_->Body(body);
    return b ? FromB2(b->GetPosition()) : Vec2{};
}

float PhysicsWorld::GetAngleDeg(BodyId body) const {
    if (const Impl::SensorRec* s = impl_->Sensor(body)) return s->angleDeg;
    b2Body* b = impl_->Body(body);
    return b ? b->GetAngle() * kRad2Deg : 0.0f;
}

// Velocity, force and mass are noted for a sensor body too, so the floor replays the same calls;
// a sensor body does not move by them.
void PhysicsWorld::SetVelocity(BodyId body, Vec2 velocity) {
    if (!impl_->Exists(body)) return;
    impl_->Note(PhysicsJournal::Kind::SetVelocity, body, velocity);
    if (b2Body* b = impl_->Body(body)) b->SetLinearVelocity(ToB2(velocity));
}

Vec2 PhysicsWorld::GetVelocity(BodyId body) const {
    b2Body* b = impl_->Body(body);
    return b ? FromB2(b->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::AddForce(BodyId body, Vec2 force) {
    if (!impl_->Exists(body)) return;
    impl_->Note(PhysicsJournal::Kind::AddForce, body, force);
    if (b2Body* b = impl_->Body(body)) b->ApplyForceToCenter(ToB2(force), true);
}

void PhysicsWorld::SetMass(BodyId body, float mass) {
    if (!impl_->Exists(body)) return;
    impl_->Note(PhysicsJournal::Kind::SetMass, body, {}, mass);
    if (!impl_->Body(body)) return;
    // A non-positive mass hands the body back to its shapes' density.
    impl_->bodies[body].massOverride = mass > 0 ? std::optional<float>(mass) : std::nullopt;
    impl_->ApplyMass(body);
}

float PhysicsWorld::GetMass(BodyId body) const {
    b2Body* b = impl_->Body(body);
    return b ? b->GetMass() : 0.0f;
}

void PhysicsWorld::SetShapeTrigger(ShapeId shape, bool isTrigger) {
    Impl::ShapeRec* rec = impl_->Shape(shape);
    if (!rec || rec->def.isTrigger == isTrigger) return;
    impl_->Note(PhysicsJournal::Kind::SetTrigger, shape, {}, 0, isTrigger);
    // Rebuilt rather than flipped, so current contacts end as what they began as and begin anew next step.
    rec->def.isTrigger = isTrigger;
    impl_->EndSensorPairs(shape);
    if (rec->loose) return;  // a sensor's shape overlaps as a trigger whatever it is told
    b2Fixture* old = rec->fixture;
    b2Body* body = old->GetBody();
    body->DestroyFixture(old);
    rec->fixture = impl_->CreateFixture(body, rec->def, shape);
    impl_->UpdateCrowd(shape);
    impl_->ApplyMass(rec->body);
}

void PhysicsWorld::SetShapeFilter(ShapeId shape, uint16_t category, uint16_t mask) {
    Impl::ShapeRec* rec = impl_->Shape(shape);
    if (!rec) return;
    impl_->Note(PhysicsJournal::Kind::SetFilter, shape);
    if (impl_->journal) impl_->journal->ops.back().category = category, impl_->journal->ops.back().mask = mask;
    rec->def.category = category;
    rec->def.mask = mask;
    if (rec->loose) return;  // read at the next step's query
    impl_->UpdateCrowd(shape);  // before Box2D filters the shape's pairs again
    b2Filter filter = rec->fixture->GetFilterData();
    filter.categoryBits = category;
    filter.maskBits = mask;
    rec->fixture->SetFilterData(filter);
}

void PhysicsWorld::SetCircleRadius(ShapeId shape, float radius) {
    Impl::ShapeRec* rec = impl_->Shape(shape);
    if (!rec || rec->def.type != ShapeDef::Type::Circle) return;
    impl_->Note(PhysicsJournal::Kind::SetRadius, shape, {}, radius);
    rec->def.radius = radius;
    Impl::SetRadius(*static_cast<b2CircleShape*>(impl_->Geometry(*rec)), radius);
    if (rec->fixture) impl_->ShapeEdited(*rec);
}

void PhysicsWorld::SetBoxHalfSize(ShapeId shape, Vec2 halfSize) {
    Impl::ShapeRec* rec = impl_->Shape(shape);
    if (!rec || rec->def.type != ShapeDef::Type::Box) return;
    impl_->Note(PhysicsJournal::Kind::SetHalfSize, shape, halfSize);
    rec->def.halfSize = halfSize;
    Impl::SetHalfSize(*static_cast<b2PolygonShape*>(impl_->Geometry(*rec)), halfSize, rec->def.offset);
    if (rec->fixture) impl_->ShapeEdited(*rec);
}

BodyId PhysicsWorld::BodyOf(ShapeId shape) const {
    const Impl::ShapeRec* rec = impl_->Shape(shape);
    return rec ? rec->body : 0;
}

void PhysicsWorld::Step(float dt) {
    impl_->begunThisStep.clear();
    impl_->Note(PhysicsJournal::Kind::Step, 0, {}, dt);
    // Ends from destroy/disable since the last step are already in pending, ahead of this step's.
    impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
    impl_->SeparateCrowd();
    // Box2D tests contacts before it moves bodies; testing them again where the bodies ended makes the
    // events describe the positions the caller reads now. This is all a zero-length step would do here
    // (the step already found the new pairs and cleared the forces), without its timers and passes.
    const_cast<b2ContactManager&>(impl_->world.GetContactManager()).Collide();
    impl_->CrowdOutOfObstacles();
    impl_->FindSensorTouches();
    // Swap, not move: both vectors keep their capacity, so a steady battle allocates nothing here.
    impl_->events.swap(impl_->pending);
    impl_->pending.clear();
    impl_->AppendStays();
}

const std::vector<ContactEvent>& PhysicsWorld::Events() const { return impl_->events; }

Vec2 PhysicsWorld::ClosestPoint(ShapeId shape, Vec2 point) const {
    const Impl::ShapeRec* rec = impl_->Shape(shape);
    if (!rec) return {};
    const b2Shape* s = impl_->Geometry(*rec);
    b2Vec2 target = ToB2(point);
    b2DistanceInput input;
    input.proxyA.Set(s, 0);
    input.proxyB.Set(&target, 1, 0.0f);
    input.transformA = impl_->Placement(*rec);
    input.transformB.SetIdentity();
    input.useRadii = false;  // the polygon skin is not part of the shape
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &input);

    if (s->GetType() == b2Shape::e_circle) {
        // The core of a circle is its centre.
        float r = s->m_radius;
        if (out.distance <= r) return point;
        return FromB2(out.pointA + (r / out.distance) * (target - out.pointA));
    }
    if (out.distance <= 10.0f * b2_epsilon) return point;
    return FromB2(out.pointA);
}

std::vector<ShapeId> PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint16_t mask) const {
    struct Query : b2QueryCallback {
        b2CircleShape circle;
        b2Transform identity;
        uint16_t mask = 0;
        std::vector<ShapeId> hits;
        bool ReportFixture(b2Fixture* f) override {
            if ((f->GetFilterData().categoryBits & mask) == 0) return true;
            if (!f->GetBody()->IsEnabled()) return true;
            if (Overlap(&circle, identity, f->GetShape(), f->GetBody()->GetTransform()))
                hits.push_back(ShapeId(f->GetUserData().pointer));
            return true;
        }
    } query;
    query.circle.m_p = ToB2(center);
    query.circle.m_radius = std::max(radius, 0.0f);
    query.identity.SetIdentity();
    query.mask = mask;
    b2AABB box;
    box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
    box.upperBound = ToB2(center) + b2Vec2(radius, radius);
    impl_->world.QueryAABB(&query, box);
    for (const Impl::SensorRec& s : impl_->sensors) {
        if (!s.enabled) continue;
        for (ShapeId id : s.shapes) {
            const Impl::ShapeRec& rec = impl_->shapes[id];
            if ((rec.def.category & mask) == 0) continue;
            if (Overlap(&query.circle, query.identity, rec.loose.get(), s.xf)) query.hits.push_back(id);
        }
    }
    std::sort(query.hits.begin(), query.hits.end());
    query.hits.erase(std::unique(query.hits.begin(), query.hits.end()), query.hits.end());
    return query.hits;
}

uint64_t PhysicsWorld::ShapeUserData(ShapeId shape) const {
    const Impl::ShapeRec* rec = impl_->Shape(shape);
    return rec ? rec->def.userData : 0;
}

void PhysicsWorld::SetCrowdLayer(uint16_t category) {
    impl_->crowdLayer = category;
    for (ShapeId id = 1; id < impl_->shapes.size(); ++id) {
        Impl::ShapeRec& rec = impl_->shapes[id];
        if (!rec.fixture) continue;
        if (rec.crowd) impl_->EndCrowdPairs(id);
        impl_->UpdateCrowd(id);
        rec.fixture->Refilter();
    }
}

size_t PhysicsWorld::BodyCount() const { return size_t(impl_->world.GetBodyCount()) + impl_->sensors.size(); }

size_t PhysicsJournal::Steps() const {
    return size_t(std::count_if(ops.begin(), ops.end(), [](const Op& op) { return op.kind == Kind::Step; }));
}

void PhysicsWorld::Record(PhysicsJournal* journal) {
    impl_->journal = nullptr;
    if (!journal) return;
    journal->ops.clear();
    journal->bodyDefs.clear();
    journal->shapeDefs.clear();
    impl_->journal = journal;
    // The present content first, as the calls that would make it.
    for (BodyId id = 1; id < impl_->bodies.size(); ++id) {
        if (const Impl::SensorRec* s = impl_->Sensor(id)) {
            BodyDef def;
            def.kind = BodyKind::Sensor;
            def.position = FromB2(s->xf.p);
            def.angleDeg = s->angleDeg;
            impl_->NoteBody(id, def);
            for (ShapeId sid : s->shapes) impl_->NoteShape(sid, id, impl_->shapes[sid].def);
            if (!s->enabled) impl_->Note(PhysicsJournal::Kind::SetEnabled, id, {}, 0, false);
            continue;
        }
        b2Body* b = impl_->bodies[id].body;
        if (!b) continue;
        BodyDef def;
        def.kind = b->GetType() == b2_staticBody ? BodyKind::Static
                   : b->GetType() == b2_kinematicBody ? BodyKind::Kinematic : BodyKind::Dynamic;
        def.position = FromB2(b->GetPosition());
        def.angleDeg = b->GetAngle() * kRad2Deg;
        def.linearDamping = b->GetLinearDamping();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        impl_->NoteBody(id, def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            ShapeId sid = Impl::IdOf(f);
            impl_->NoteShape(sid, id, impl_->shapes[sid].def);
        }
        if (const auto& mass = impl_->bodies[id].massOverride) impl_->Note(PhysicsJournal::Kind::SetMass, id, {}, *mass);
        impl_->Note(PhysicsJournal::Kind::SetVelocity, id, FromB2(b->GetLinearVelocity()));
        if (!b->IsEnabled()) impl_->Note(PhysicsJournal::Kind::SetEnabled, id, {}, 0, false);
    }
    journal->opening = journal->ops.size();
}
