/*
 * Presents bodies and shapes as plain ids and sends each call to one of three stores: a Box2D
 * body, a sensor record or a crowd record, the last two kept outside the b2World. An id is an
 * index into a list that grows as things are created, so it stays valid as a number after its body
 * or shape is gone. Calls that change something are also noted in a journal while one is attached,
 * and Record opens it with the present content. Step moves the Box2D bodies first and the crowd
 * second, looks for contacts again, and then publishes the events gathered in pending.
 */
#include "platform/PhysicsWorld.h"

#include <algorithm>

#include "platform/PhysicsWorldImpl.h"

namespace {

// These two counts steer Box2D's solver alone; the crowd has its own passes and its own limit on
// them.
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;

}  // namespace

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// Box2D times every step, every island and every pass for a profile nothing here reads: two reads
// of the wall clock each, some 8 % of a battle's tick. Its timer, called from the shared library
// through the dynamic linker, is replaced by one that reads nothing; the simulation never sees it.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
// Where this definition is in force, the times in a b2Profile come out as 0.
float b2Timer::GetMilliseconds() const { return 0; }
#endif

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// The id is the list's size before the new record goes in, so nothing else may be added to bodies
// in between.
BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    auto id = BodyId(impl_->bodies.size());
    if (def.kind == BodyKind::Sensor) {
        Impl::SensorRec s;
        s.id = id;
        s.angleDeg = def.angleDeg;
        s.xf.Set(ToB2(def.position), def.angleDeg * kDeg2Rad);
        // The record stores the sensor's place in sensors, read before the push below so that it
        // names the entry about to be added.
        impl_->bodies.push_back({nullptr, std::nullopt, int32_t(impl_->sensors.size())});
        impl_->sensors.push_back(std::move(s));
        impl_->NoteBody(id, def);
        return id;
    }
    // The crowd flag counts for dynamic bodies only; with another kind the body goes to Box2D.
    // fixedRotation and bullet are not read here, as the crowd's step neither turns bodies nor
    // sweeps them.
    if (def.kind == BodyKind::Dynamic && def.crowd) {
        Impl::CrowdBody c;
        c.id = id;
        c.angleDeg = def.angleDeg;
        c.xf.Set(ToB2(def.position), def.angleDeg * kDeg2Rad);
        c.damping = def.linearDamping;
        Impl::BodyRec rec;
        rec.crowd = int32_t(impl_->crowdBodies.size());
        impl_->bodies.push_back(rec);
        impl_->crowdBodies.push_back(std::move(c));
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
    // Leads from a b2Body back to its id.
    bd.userData.pointer = id;
    impl_->bodies.push_back({impl_->world.CreateBody(&bd), std::nullopt});
    impl_->NoteBody(id, def);
    return id;
}

void PhysicsWorld::DestroyBody(BodyId body) {
    if (impl_->Sensor(body)) {
        impl_->Note(PhysicsJournal::Kind::DestroyBody, body);
        impl_->RemoveLoose(impl_->sensors, &Impl::BodyRec::sensor, body);
        return;
    }
    if (impl_->Crowd(body)) {
        impl_->Note(PhysicsJournal::Kind::DestroyBody, body);
        impl_->RemoveLoose(impl_->crowdBodies, &Impl::BodyRec::crowd, body);
        return;
    }
    b2Body* b = impl_->Body(body);
    if (!b) return;
    impl_->Note(PhysicsJournal::Kind::DestroyBody, body);
    impl_->EndSensorPairs(b);
    // The ids are collected first, because destroying the body frees its fixtures and the user
    // data that holds them.
    std::vector<ShapeId> owned;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) owned.push_back(Impl::IdOf(f));
    // Box2D reports the touching contacts' ends from inside DestroyBody, so shape records must still be live.
    impl_->world.DestroyBody(b);
    // The slot stays, with a null body, so other ids keep their meaning and this one is not handed
    // out again.
    impl_->bodies[body].body = nullptr;
    for (ShapeId id : owned) impl_->shapes[id].fixture = nullptr;
}

// Gives 0 when there is no such body. A sensor's or crowd body's shape holds its own geometry in
// loose and has no fixture, while a Box2D shape has a fixture and no loose geometry; later calls
// choose their path by that difference.
ShapeId PhysicsWorld::AddShape(BodyId body, const ShapeDef& def) {
    if (Impl::SensorRec* s = impl_->Sensor(body)) {
        auto id = ShapeId(impl_->shapes.size());
        impl_->shapes.push_back({nullptr, body, def, Impl::MakeShape(def)});
        s->shapes.push_back(id);
        impl_->NoteShape(id, body, def);
        return id;
    }
    if (Impl::CrowdBody* c = impl_->Crowd(body)) {
        auto id = ShapeId(impl_->shapes.size());
        impl_->shapes.push_back({nullptr, body, def, Impl::MakeShape(def)});
        c->shapes.push_back(id);
        // Comes after the id joins the body's list, since the mass is summed over that list.
        impl_->CrowdShapesChanged(body);
        impl_->NoteShape(id, body, def);
        return id;
    }
    b2Body* b = impl_->Body(body);
    if (!b) return 0;
    auto id = ShapeId(impl_->shapes.size());
    impl_->shapes.push_back({nullptr, body, def});
    // The record is added before the fixture is made, so the id given to CreateFixture already
    // names a live record.
    impl_->shapes[id].fixture = impl_->CreateFixture(b, def, id);
    // Box2D recomputes a body's mass when a fixture with density is added or one is destroyed, so
    // the mass has to be applied again after either.
    impl_->ApplyMass(body);
    impl_->NoteShape(id, body, def);
    return id;
}

void PhysicsWorld::RemoveShape(ShapeId shape) {
    Impl::ShapeRec* rec = impl_->Shape(shape);
    if (!rec) return;
    impl_->Note(PhysicsJournal::Kind::RemoveShape, shape);
    // Pairs are ended while the record still has its geometry or fixture.
    impl_->EndSensorPairs(shape);
    if (rec->loose) {
        rec->loose.reset();
        if (Impl::CrowdBody* c = impl_->Crowd(rec->body)) {
            // CrowdShapesChanged and GatherCrowd dereference loose for each listed shape, so the
            // id must leave the list before either runs.
            std::erase(c->shapes, shape);
            impl_->CrowdShapesChanged(rec->body);
        } else {
            // Loose geometry belongs to a crowd or a sensor body, so once the first is ruled out
            // the sensor is used without a null test.
            std::erase(impl_->Sensor(rec->body)->shapes, shape);
        }
        return;
    }
    impl_->bodies[rec->body].body->DestroyFixture(rec->fixture);
    rec->fixture = nullptr;
    impl_->ApplyMass(rec->body);
}

void PhysicsWorld::SetEnabled(BodyId body, bool enabled) {
    // A sensor or crowd body ends its pairs itself; Box2D ends a body's contacts.
    auto loose = [&](auto* rec) {
        impl_->Note(PhysicsJournal::Kind::SetEnabled, body, {}, 0, enabled);
        if (!enabled)
            for (ShapeId id : rec->shapes) impl_->EndSensorPairs(id);
        rec->enabled = enabled;
    };
    if (Impl::SensorRec* s = impl_->Sensor(body)) return loose(s);
    if (Impl::CrowdBody* c = impl_->Crowd(body)) return loose(c);
    if (b2Body* b = impl_->Body(body)) {
        impl_->Note(PhysicsJournal::Kind::SetEnabled, body, {}, 0, enabled);
        // Must come before SetEnabled, while IsEnabled still tells the old state. Disabling a body
        // twice ends its pairs once.
        if (!enabled && b->IsEnabled()) impl_->EndSensorPairs(b);
        b->SetEnabled(enabled);
    }
}

bool PhysicsWorld::IsEnabled(BodyId body) const {
    if (const Impl::SensorRec* s = impl_->Sensor(body)) return s->enabled;
    if (const Impl::CrowdBody* c = impl_->Crowd(body)) return c->enabled;
    b2Body* b = impl_->Body(body);
    return b && b->IsEnabled();
}

void PhysicsWorld::SetTransform(BodyId body, Vec2 position, float angleDeg) {
    if (Impl::SensorRec* s = impl_->Sensor(body)) {
        impl_->Note(PhysicsJournal::Kind::SetTransform, body, position, angleDeg);
        // The angle is kept in degrees beside the transform, since b2Rot stores only sine and
        // cosine: a body set to 450 degrees reports 450, not 90.
        s->angleDeg = angleDeg;
        s->xf.Set(ToB2(position), angleDeg * kDeg2Rad);
        return;
    }
    if (Impl::CrowdBody* c = impl_->Crowd(body)) {
        impl_->Note(PhysicsJournal::Kind::SetTransform, body, position, angleDeg);
        c->angleDeg = angleDeg;
        // Velocity and touching pairs stay as they are; the next step finds what the jump has
        // changed.
        c->xf.Set(ToB2(position), angleDeg * kDeg2Rad);
        return;
    }
    if (b2Body* b = impl_->Body(body)) {
        impl_->Note(PhysicsJournal::Kind::SetTransform, body, position, angleDeg);
        b->SetTransform(ToB2(position), angleDeg * kDeg2Rad);
    }
}

// An id without a body gives a default Vec2, so the result does not tell whether the body exists.
Vec2 PhysicsWorld::GetPosition(BodyId body) const {
    if (const Impl::SensorRec* s = impl_->Sensor(body)) return FromB2(s->xf.p);
    if (const Impl::CrowdBody* c = impl_->Crowd(body)) return FromB2(c->xf.p);
    b2Body* b = impl_->Body(body);
    return b ? FromB2(b->GetPosition()) : Vec2{};
}

float PhysicsWorld::GetAngleDeg(BodyId body) const {
    if (const Impl::SensorRec* s = impl_->Sensor(body)) return s->angleDeg;
    if (const Impl::CrowdBody* c = impl_->Crowd(body)) return c->angleDeg;
    b2Body* b = impl_->Body(body);
    return b ? b->GetAngle() * kRad2Deg : 0.0f;
}

// Velocity, force and mass are noted for a sensor body too, so the floor replays the same calls;
// a sensor body does not move by them.
void PhysicsWorld::SetVelocity(BodyId body, Vec2 velocity) {
    // Leaves before the note, so calls for an id that does not exist stay out of the journal.
    if (!impl_->Exists(body)) return;
    impl_->Note(PhysicsJournal::Kind::SetVelocity, body, velocity);
    if (b2Body* b = impl_->Body(body)) b->SetLinearVelocity(ToB2(velocity));
    else if (Impl::CrowdBody* c = impl_->Crowd(body)) c->velocity = ToB2(velocity);
}

Vec2 PhysicsWorld::GetVelocity(BodyId body) const {
    if (const Impl::CrowdBody* c = impl_->Crowd(body)) return FromB2(c->velocity);
    b2Body* b = impl_->Body(body);
    return b ? FromB2(b->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::AddForce(BodyId body, Vec2 force) {
    if (!impl_->Exists(body)) return;
    impl_->Note(PhysicsJournal::Kind::AddForce, body, force);
    // The last argument wakes a sleeping body, which would otherwise ignore the force.
    if (b2Body* b = impl_->Body(body)) b->ApplyForceToCenter(ToB2(force), true);
    else if (Impl::CrowdBody* c = impl_->Crowd(body); c && c->enabled) c->force += ToB2(force);
}

void PhysicsWorld::SetMass(BodyId body, float mass) {
    if (!impl_->Exists(body)) return;
    impl_->Note(PhysicsJournal::Kind::SetMass, body, {}, mass);
    if (impl_->Sensor(body)) return;
    // A non-positive mass hands the body back to its shapes' density.
    impl_->bodies[body].massOverride = mass > 0 ? std::optional<float>(mass) : std::nullopt;
    // The override must be stored by now, because CrowdShapesChanged reads it in place of the
    // shapes' density.
    if (impl_->Crowd(body)) impl_->CrowdShapesChanged(body);
    else impl_->ApplyMass(body);
}

float PhysicsWorld::GetMass(BodyId body) const {
    if (const Impl::CrowdBody* c = impl_->Crowd(body)) return c->mass;
    b2Body* b = impl_->Body(body);
    return b ? b->GetMass() : 0.0f;
}

void PhysicsWorld::SetShapeTrigger(ShapeId shape, bool isTrigger) {
    Impl::ShapeRec* rec = impl_->Shape(shape);
    // Setting the flag to what it already is must not disturb current contacts, so it returns
    // before anything is ended or noted.
    if (!rec || rec->def.isTrigger == isTrigger) return;
    impl_->Note(PhysicsJournal::Kind::SetTrigger, shape, {}, 0, isTrigger);
    // Rebuilt rather than flipped, so current contacts end as what they began as and begin anew next step.
    rec->def.isTrigger = isTrigger;
    impl_->EndSensorPairs(shape);
    // A sensor's shape overlaps as a trigger whatever it is told; a crowd shape reads the flag.
    if (rec->loose) {
        if (impl_->Crowd(rec->body)) impl_->CrowdShapesChanged(rec->body);
        return;
    }
    b2Fixture* old = rec->fixture;
    b2Body* body = old->GetBody();
    // Destroying the fixture ends its Box2D contacts. The new one is built from the changed
    // definition under the same shape id, so callers' ids stay good, but a b2Fixture pointer held
    // from before does not.
    body->DestroyFixture(old);
    rec->fixture = impl_->CreateFixture(body, rec->def, shape);
    impl_->ApplyMass(rec->body);
}

void PhysicsWorld::SetShapeFilter(ShapeId shape, uint16_t category, uint16_t mask) {
    Impl::ShapeRec* rec = impl_->Shape(shape);
    if (!rec) return;
    impl_->Note(PhysicsJournal::Kind::SetFilter, shape);
    // Note has no arguments for the filter bits, so they are written into the operation it has
    // just appended. Nothing may be noted between the two lines.
    if (impl_->journal) impl_->journal->ops.back().category = category, impl_->journal->ops.back().mask = mask;
    rec->def.category = category;
    rec->def.mask = mask;
    if (rec->loose) {  // read at the next step
        if (impl_->Crowd(rec->body)) impl_->CrowdShapesChanged(rec->body);
        return;
    }
    // Starting from the present filter keeps its groupIndex. SetFilterData also marks the
    // fixture's contacts to be filtered again, so a pair that is no longer accepted ends at the
    // next contact pass.
    b2Filter filter = rec->fixture->GetFilterData();
    filter.categoryBits = category;
    filter.maskBits = mask;
    rec->fixture->SetFilterData(filter);
}

void PhysicsWorld::SetCircleRadius(ShapeId shape, float radius) {
    Impl::ShapeRec* rec = impl_->Shape(shape);
    if (!rec || rec->def.type != ShapeDef::Type::Circle) return;
    impl_->Note(PhysicsJournal::Kind::SetRadius, shape, {}, radius);
    // The definition must follow the geometry, since SetShapeTrigger rebuilds a fixture from it
    // and Record notes it as the shape's present state.
    rec->def.radius = radius;
    Impl::SetRadius(*static_cast<b2CircleShape*>(impl_->Geometry(*rec)), radius);
    // The radius was changed inside the shape, which Box2D does not notice by itself. A crowd body
    // needs its cached parts and mass renewed instead, and a sensor needs neither.
    if (rec->fixture) impl_->ShapeEdited(*rec);
    else if (impl_->Crowd(rec->body)) impl_->CrowdShapesChanged(rec->body);
}

void PhysicsWorld::SetBoxHalfSize(ShapeId shape, Vec2 halfSize) {
    Impl::ShapeRec* rec = impl_->Shape(shape);
    if (!rec || rec->def.type != ShapeDef::Type::Box) return;
    impl_->Note(PhysicsJournal::Kind::SetHalfSize, shape, halfSize);
    rec->def.halfSize = halfSize;
    // The offset is passed again because a polygon's vertices are stored in the body's frame, with
    // the offset already in them.
    Impl::SetHalfSize(*static_cast<b2PolygonShape*>(impl_->Geometry(*rec)), halfSize, rec->def.offset);
    if (rec->fixture) impl_->ShapeEdited(*rec);
    else if (impl_->Crowd(rec->body)) impl_->CrowdShapesChanged(rec->body);
}

BodyId PhysicsWorld::BodyOf(ShapeId shape) const {
    const Impl::ShapeRec* rec = impl_->Shape(shape);
    return rec ? rec->body : 0;
}

void PhysicsWorld::Step(float dt) {
    // Emptied before anything in the step can report a beginning.
    impl_->begunThisStep.clear();
    impl_->Note(PhysicsJournal::Kind::Step, 0, {}, dt);
    // Ends from destroy/disable since the last step are already in pending, ahead of this step's.
    impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
    // Runs after Box2D so that the crowd meets bodies where they have moved to, and before the
    // contact test below because a push from the crowd can shift a dynamic body.
    impl_->StepCrowd(dt);
    // Box2D tests contacts before it moves bodies; testing them again where the bodies ended makes the
    // events describe the positions the caller reads now. This is all a zero-length step would do here
    // (the step already found the new pairs and cleared the forces), without its timers and passes.
    const_cast<b2ContactManager&>(impl_->world.GetContactManager()).Collide();
    // Comes after the last movement of the step, so the touches match the final positions of
    // sensors, crowd and Box2D bodies alike.
    impl_->FindSensorTouches();
    // Swap, not move: both vectors keep their capacity, so a steady battle allocates nothing here.
    impl_->events.swap(impl_->pending);
    // After the swap pending holds the events of the step before, which are dropped here. Events
    // that arise between steps then start to gather in it again.
    impl_->pending.clear();
    impl_->AppendStays();
}

// The reference stays good, but Step replaces what it shows, so a caller must copy any event it
// wants to keep longer.
const std::vector<ContactEvent>& PhysicsWorld::Events() const { return impl_->events; }

// Measures from the shape's core to a target made of a single point. A point inside the shape
// comes back unchanged, and an unknown shape gives a default Vec2.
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
    // A count of zero tells b2Distance that there is no earlier result to start from; it reads
    // this field, so it must be set.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &input);

    if (s->GetType() == b2Shape::e_circle) {
        // The core of a circle is its centre.
        float r = s->m_radius;
        // With the centre at x = 0, a radius of 2 and the target at x = 5, the distance is 5 and
        // the result 0 + (2 / 5) * 5 = 2. A target on the centre returns here too, which keeps the
        // division below away from zero.
        if (out.distance <= r) return point;
        return FromB2(out.pointA + (r / out.distance) * (target - out.pointA));
    }
    // Rounding can leave a tiny distance for a point on the edge or inside, so anything this small
    // counts as inside.
    if (out.distance <= 10.0f * b2_epsilon) return point;
    return FromB2(out.pointA);
}

// Finds the shapes of enabled bodies that overlap a circle and whose category shares a bit with
// the mask. A shape's own mask is not consulted. Triggers are reported like solid shapes.
std::vector<ShapeId> PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint16_t mask) const {
    struct Query : b2QueryCallback {
        b2CircleShape circle;
        b2Transform identity;
        uint16_t mask = 0;
        std::vector<ShapeId> hits;
        bool ReportFixture(b2Fixture* f) override {
            // Returning true carries the query on to the next fixture, while false would stop it.
            // The exact overlap test is needed because Box2D's tree works with enlarged boxes.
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
    // Sensor and crowd bodies' shapes live outside the b2World.
    auto looseHits = [&](const auto& list) {
        for (const auto& body : list) {
            if (!body.enabled) continue;
            for (ShapeId id : body.shapes) {
                const Impl::ShapeRec& rec = impl_->shapes[id];
                if ((rec.def.category & mask) == 0) continue;
                if (Overlap(&query.circle, query.identity, rec.loose.get(), body.xf)) query.hits.push_back(id);
            }
        }
    };
    looseHits(impl_->sensors);
    looseHits(impl_->crowdBodies);
    // Sorting gives an order that does not depend on the layout of Box2D's tree, and brings equal
    // ids together for the removal of repeats.
    std::sort(query.hits.begin(), query.hits.end());
    query.hits.erase(std::unique(query.hits.begin(), query.hits.end()), query.hits.end());
    return query.hits;
}

uint64_t PhysicsWorld::ShapeUserData(ShapeId shape) const {
    const Impl::ShapeRec* rec = impl_->Shape(shape);
    return rec ? rec->def.userData : 0;
}

// Sums the three stores, because the bodies list still has slots for destroyed bodies.
size_t PhysicsWorld::BodyCount() const {
    return size_t(impl_->world.GetBodyCount()) + impl_->sensors.size() + impl_->crowdBodies.size();
}

size_t PhysicsJournal::Steps() const {
    return size_t(std::count_if(ops.begin(), ops.end(), [](const Op& op) { return op.kind == Kind::Step; }));
}

// Attaches a journal, or stops recording when given null. The journal is emptied and then filled
// with a snapshot, so a replay can begin from the present state. Only a pointer is kept, so the
// journal must outlive the recording.
void PhysicsWorld::Record(PhysicsJournal* journal) {
    impl_->journal = nullptr;
    if (!journal) return;
    journal->ops.clear();
    journal->bodyDefs.clear();
    journal->shapeDefs.clear();
    // Set before the loop, since the notes made there are written through it.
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
        if (const Impl::CrowdBody* c = impl_->Crowd(id)) {
            BodyDef def;
            def.kind = BodyKind::Dynamic;
            def.crowd = true;
            def.position = FromB2(c->xf.p);
            def.angleDeg = c->angleDeg;
            def.linearDamping = c->damping;
            impl_->NoteBody(id, def);
            for (ShapeId sid : c->shapes) impl_->NoteShape(sid, id, impl_->shapes[sid].def);
            // The mass is noted only when it was overridden; otherwise it follows from the shapes
            // noted just before.
            if (const auto& mass = impl_->bodies[id].massOverride) impl_->Note(PhysicsJournal::Kind::SetMass, id, {}, *mass);
            impl_->Note(PhysicsJournal::Kind::SetVelocity, id, FromB2(c->velocity));
            if (!c->enabled) impl_->Note(PhysicsJournal::Kind::SetEnabled, id, {}, 0, false);
            continue;
        }
        b2Body* b = impl_->bodies[id].body;
        // A destroyed body's slot is skipped, so ids in the journal can have gaps.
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
        // Box2D puts a new fixture at the head of its list, so the latest shape is noted first;
        // each note carries the shape's own id.
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            ShapeId sid = Impl::IdOf(f);
            impl_->NoteShape(sid, id, impl_->shapes[sid].def);
        }
        if (const auto& mass = impl_->bodies[id].massOverride) impl_->Note(PhysicsJournal::Kind::SetMass, id, {}, *mass);
        impl_->Note(PhysicsJournal::Kind::SetVelocity, id, FromB2(b->GetLinearVelocity()));
        // A Box2D body is created enabled, so only the disabled state needs a note.
        if (!b->IsEnabled()) impl_->Note(PhysicsJournal::Kind::SetEnabled, id, {}, 0, false);
    }
    // Marks where the snapshot ends: operations before this index rebuild the content, and those
    // from it on are calls made while recording.
    journal->opening = journal->ops.size();
}
