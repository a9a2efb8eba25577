#include "platform/PhysicsWorld.h"

#include <algorithm>

#include <box2d/box2d.h>
#include <box2d/b2_distance.h>  // not pulled in by box2d.h

namespace {

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// Zero-area boxes give Box2D a NaN mass.
constexpr float kMinExtent = 0.005f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType ToB2(BodyKind kind) {
    switch (kind) {
        case BodyKind::Static: return b2_staticBody;
        case BodyKind::Kinematic: return b2_kinematicBody;
        case BodyKind::Dynamic: return b2_dynamicBody;
    }
    return b2_dynamicBody;
}

bool IsTriggerContact(const b2Contact* c) {
    return c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
}

}  // namespace

struct PhysicsWorld::Impl : b2ContactListener {
    struct BodyRec {
        b2Body* body = nullptr;
        std::optional<float> massOverride;
    };
    struct ShapeRec {
        b2Fixture* fixture = nullptr;
        BodyId body = 0;
        ShapeDef def;
    };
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
    ~Impl() override { world.SetContactListener(nullptr); }

    b2Body* Body(BodyId id) const { return id < bodies.size() ? bodies[id].body : nullptr; }
    const ShapeRec* Shape(ShapeId id) const {
        return id < shapes.size() && shapes[id].fixture ? &shapes[id] : nullptr;
    }
    ShapeRec* Shape(ShapeId id) { return id < shapes.size() && shapes[id].fixture ? &shapes[id] : nullptr; }

    static ShapeId IdOf(b2Fixture* f) { return ShapeId(f->GetUserData().pointer); }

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
        if (def.type == ShapeDef::Type::Circle) {
            b2CircleShape circle;
            circle.m_radius = std::max(def.radius, kMinExtent);
            circle.m_p = ToB2(def.offset);
            b2FixtureDef fd = FixtureDef(def, id, &circle);
            return body->CreateFixture(&fd);
        }
        b2PolygonShape box;
        box.SetAsBox(std::max(def.halfSize.x, kMinExtent), std::max(def.halfSize.y, kMinExtent),
                     ToB2(def.offset), 0);
        b2FixtureDef fd = FixtureDef(def, id, &box);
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
    b2Body* b = impl_->Body(body);
    if (!b) return;
    impl_->Note(PhysicsJournal::Kind::DestroyBody, body);
    std::vector<ShapeId> owned;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) owned.push_back(Impl::IdOf(f));
    // Box2D reports the touching contacts' ends from inside DestroyBody, so shape records must still be live.
    impl_->world.DestroyBody(b);
    impl_->bodies[body].body = nullptr;
    for (ShapeId id : owned) impl_->shapes[id].fixture = nullptr;
}

ShapeId PhysicsWorld::AddShape(BodyId body, const ShapeDef& def) {
    b2Body* b = impl_->Body(body);
    if (!b) return 0;
    auto id = ShapeId(impl_->shapes.size());
    impl_->shapes.push_back({nullptr, body, def});
    impl_->shapes[id].fixture = impl_->CreateFixture(b, def, id);
    impl_->ApplyMass(body);
    impl_->NoteShape(id, body, def);
    return id;
}

void PhysicsWorld::RemoveShape(ShapeId shape) {
    Impl::ShapeRec* rec = impl_->Shape(shape);
    if (!rec) return;
    impl_->Note(PhysicsJournal::Kind::RemoveShape, shape);
    impl_->bodies[rec->body].body->DestroyFixture(rec->fixture);
    rec->fixture = nullptr;
    impl_->ApplyMass(rec->body);
}

void PhysicsWorld::SetEnabled(BodyId body, bool enabled) {
    if (b2Body* b = impl_->Body(body)) {
        impl_->Note(PhysicsJournal::Kind::SetEnabled, body, {}, 0, enabled);
        b->SetEnabled(enabled);
    }
}

bool PhysicsWorld::IsEnabled(BodyId body) const {
    b2Body* b = impl_->Body(body);
    return b && b->IsEnabled();
}

void PhysicsWorld::SetTransform(BodyId body, Vec2 position, float angleDeg) {
    if (b2Body* b = impl_->Body(body)) {
        impl_->Note(PhysicsJournal::Kind::SetTransform, body, position, angleDeg);
        b->SetTransform(ToB2(position), angleDeg * kDeg2Rad);
    }
}

Vec2 PhysicsWorld::GetPosition(BodyId body) const {
    b2Body* b = impl_->Body(body);
    return b ? FromB2(b->GetPosition()) : Vec2{};
}

float PhysicsWorld::GetAngleDeg(BodyId body) const {
    b2Body* b = impl_->Body(body);
    return b ? b->GetAngle() * kRad2Deg : 0.0f;
}

void PhysicsWorld::SetVelocity(BodyId body, Vec2 velocity) {
    if (b2Body* b = impl_->Body(body)) {
        impl_->Note(PhysicsJournal::Kind::SetVelocity, body, velocity);
        b->SetLinearVelocity(ToB2(velocity));
    }
}

Vec2 PhysicsWorld::GetVelocity(BodyId body) const {
    b2Body* b = impl_->Body(body);
    return b ? FromB2(b->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::AddForce(BodyId body, Vec2 force) {
    if (b2Body* b = impl_->Body(body)) {
        impl_->Note(PhysicsJournal::Kind::AddForce, body, force);
        b->ApplyForceToCenter(ToB2(force), true);
    }
}

void PhysicsWorld::SetMass(BodyId body, float mass) {
    if (!impl_->Body(body)) return;
    impl_->Note(PhysicsJournal::Kind::SetMass, body, {}, mass);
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
    b2Fixture* old = rec->fixture;
    b2Body* body = old->GetBody();
    body->DestroyFixture(old);
    rec->fixture = impl_->CreateFixture(body, rec->def, shape);
    impl_->ApplyMass(rec->body);
}

void PhysicsWorld::SetShapeFilter(ShapeId shape, uint16_t category, uint16_t mask) {
    Impl::ShapeRec* rec = impl_->Shape(shape);
    if (!rec) return;
    impl_->Note(PhysicsJournal::Kind::SetFilter, shape);
    if (impl_->journal) impl_->journal->ops.back().category = category, impl_->journal->ops.back().mask = mask;
    rec->def.category = category;
    rec->def.mask = mask;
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
    static_cast<b2CircleShape*>(rec->fixture->GetShape())->m_radius = std::max(radius, kMinExtent);
    impl_->ShapeEdited(*rec);
}

void PhysicsWorld::SetBoxHalfSize(ShapeId shape, Vec2 halfSize) {
    Impl::ShapeRec* rec = impl_->Shape(shape);
    if (!rec || rec->def.type != ShapeDef::Type::Box) return;
    impl_->Note(PhysicsJournal::Kind::SetHalfSize, shape, halfSize);
    rec->def.halfSize = halfSize;
    static_cast<b2PolygonShape*>(rec->fixture->GetShape())
        ->SetAsBox(std::max(halfSize.x, kMinExtent), std::max(halfSize.y, kMinExtent), ToB2(rec->def.offset), 0);
    impl_->ShapeEdited(*rec);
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
    // Box2D tests contacts before it moves bodies; testing them again where the bodies ended makes the
    // events describe the positions the caller reads now. This is all a zero-length step would do here
    // (the step already found the new pairs and cleared the forces), without its timers and passes.
    const_cast<b2ContactManager&>(impl_->world.GetContactManager()).Collide();
    // Swap, not move: both vectors keep their capacity, so a steady battle allocates nothing here.
    impl_->events.swap(impl_->pending);
    impl_->pending.clear();
    impl_->AppendStays();
}

const std::vector<ContactEvent>& PhysicsWorld::Events() const { return impl_->events; }

Vec2 PhysicsWorld::ClosestPoint(ShapeId shape, Vec2 point) const {
    const Impl::ShapeRec* rec = impl_->Shape(shape);
    if (!rec) return {};
    const b2Shape* s = rec->fixture->GetShape();
    b2Vec2 target = ToB2(point);
    b2DistanceInput input;
    input.proxyA.Set(s, 0);
    input.proxyB.Set(&target, 1, 0.0f);
    input.transformA = rec->fixture->GetBody()->GetTransform();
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
            if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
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
    std::sort(query.hits.begin(), query.hits.end());
    query.hits.erase(std::unique(query.hits.begin(), query.hits.end()), query.hits.end());
    return query.hits;
}

uint64_t PhysicsWorld::ShapeUserData(ShapeId shape) const {
    const Impl::ShapeRec* rec = impl_->Shape(shape);
    return rec ? rec->def.userData : 0;
}

size_t PhysicsWorld::BodyCount() const { return size_t(impl_->world.GetBodyCount()); }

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
