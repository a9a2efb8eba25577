#include "platform/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/Scene.h"

namespace {

Vec2 Rotate(Vec2 p, float deg) {
    if (deg == 0) return p;
    float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

struct Touch {
    uint32_t other = 0;  ///< registry id of the other collider
    bool isTrigger = false;
};

struct ColliderSlot {
    Collider2D* collider = nullptr;
    uint32_t generation = 0;
    std::vector<Touch> touching;  ///< contacts reported as begun and not yet ended
};

uint32_t g_epochCounter = 0;

bool IsEnd(ContactEvent::Kind k) {
    return k == ContactEvent::Kind::TriggerEnd || k == ContactEvent::Kind::CollisionEnd;
}

uint8_t HookBit(ContactEvent::Kind kind) { return uint8_t(1u << unsigned(kind)); }

/// No behaviour of `obj` has a hook for `kind` but the empty base one.
bool Quiet(const SceneObject* obj, ContactEvent::Kind kind) { return obj->quietContactHooks() & HookBit(kind); }

/// `live` answers false once a handler has ended the contact: nobody hears an enter after that.
template <class Live>
void Deliver(SceneObject* obj, ContactEvent::Kind kind, const Collision2D& other, const Live& live) {
    // Passing over an object whose hooks are all known to be empty changes nothing.
    if (Quiet(obj, kind)) return;
    const auto hook = HookBit(kind);
    const auto& bs = obj->behaviours();
    bool allEmpty = true;
    for (size_t i = 0; i < bs.size(); ++i) {
        // Passing over a hook known to be empty changes nothing: the checks below run again for
        // the next one that is not.
        if (bs[i]->emptyContactHooks() & hook) continue;
        // A handler may deactivate or destroy its own object: the rest of it hears nothing. An
        // enabled behaviour answers for its object (no walk up the parents) unless an activation
        // is being passed down right now.
        Behaviour* b = bs[i].get();
        if (b->isActiveAndEnabled() && !SceneObject::ActivationUnderWay()) {
            if (!live()) return;
        } else {
            if (!obj->activeInHierarchy() || !live()) return;
            if (!b->enabled()) {
                allEmpty = false;
                continue;
            }
        }
        switch (kind) {
            case ContactEvent::Kind::TriggerBegin: b->OnTriggerEnter(other); break;
            case ContactEvent::Kind::TriggerStay: b->OnTriggerStay(other); break;
            case ContactEvent::Kind::TriggerEnd: b->OnTriggerExit(other); break;
            case ContactEvent::Kind::CollisionBegin: b->OnCollisionEnter(other); break;
            case ContactEvent::Kind::CollisionEnd: b->OnCollisionExit(other); break;
        }
        // The base hook notes itself empty when called: then so far nothing here listens.
        if (!(b->emptyContactHooks() & hook)) allEmpty = false;
    }
    if (allEmpty) obj->NoteQuietContactHook(hook);
}

}  // namespace

struct Physics2DImpl {
    PhysicsWorld world;
    uint32_t epoch = ++g_epochCounter;
    std::vector<ColliderSlot> slots;  ///< index 0 stays empty: 0 means none
    std::vector<uint32_t> freeSlots;
    std::vector<Rigidbody2D*> bodies;
    // Whether each registered body (by index) and collider (by id) has had its OnEnable and not
    // its OnDisable since: the step passes over parked pool objects' components without
    // touching them. A superset of the enabled ones, checked again before use.
    std::vector<uint8_t> bodyOn;
    std::vector<uint8_t> colliderOn;
    std::vector<ContactEvent> events;  ///< this step's events, copied: handlers may change the world
    float stepDt = 1.0f / 60.0f;

    Physics2DImpl() {
        slots.resize(1);
        colliderOn.resize(1);
        slots.reserve(2048);
        freeSlots.reserve(2048);
        bodies.reserve(1024);
        events.reserve(4096);
    }

    static std::unique_ptr<Physics2DImpl>& Instance() {
        static std::unique_ptr<Physics2DImpl> instance;
        return instance;
    }
    static Physics2DImpl& Get() {
        auto& p = Instance();
        if (!p) p = std::make_unique<Physics2DImpl>();
        return *p;
    }
    /// The world if `epoch` is its generation, else null (the component predates a Reset).
    static Physics2DImpl* IfCurrent(uint32_t epoch) {
        auto& p = Instance();
        return p && epoch != 0 && p->epoch == epoch ? p.get() : nullptr;
    }

    // --- registration

    void Register(Rigidbody2D* rb) {
        if (rb->epoch_ == epoch) return;
        rb->epoch_ = epoch;
        rb->body_ = 0;
        rb->hasMove_ = false;
        rb->attached_.clear();
        rb->index_ = uint32_t(bodies.size());
        bodies.push_back(rb);
        bodyOn.push_back(rb->isActiveAndEnabled());
    }

    void Unregister(Rigidbody2D* rb) {
        while (!rb->attached_.empty()) Detach(rb->attached_.back());
        if (rb->body_) world.DestroyBody(rb->body_);
        rb->body_ = 0;
        Rigidbody2D* last = bodies.back();
        bodies[rb->index_] = last;
        bodyOn[rb->index_] = bodyOn.back();
        last->index_ = rb->index_;
        bodies.pop_back();
        bodyOn.pop_back();
        rb->epoch_ = 0;
    }

    void Register(Collider2D* c) {
        if (c->epoch_ == epoch) return;
        c->epoch_ = epoch;
        c->shape_ = 0;
        c->rb_ = nullptr;
        c->ownBody_ = 0;
        uint32_t id;
        if (!freeSlots.empty()) {
            id = freeSlots.back();
            freeSlots.pop_back();
        } else {
            id = uint32_t(slots.size());
            slots.emplace_back();
            slots.back().touching.reserve(8);
            colliderOn.push_back(0);
        }
        slots[id].collider = c;
        colliderOn[id] = c->isActiveAndEnabled();
        c->slot_ = id;
    }

    void Unregister(Collider2D* c) {
        Detach(c);
        if (c->ownBody_) world.DestroyBody(c->ownBody_);
        c->ownBody_ = 0;
        ColliderSlot& slot = slots[c->slot_];
        slot.collider = nullptr;
        colliderOn[c->slot_] = 0;
        slot.touching.clear();
        ++slot.generation;  // events still queued for the old shape no longer resolve
        freeSlots.push_back(c->slot_);
        c->slot_ = 0;
        c->epoch_ = 0;
    }

    // --- contacts

    uint64_t UserData(const Collider2D* c) const { return uint64_t(slots[c->slot_].generation) << 32 | c->slot_; }

    Collider2D* Resolve(uint64_t user, ShapeId shape) const {
        auto id = uint32_t(user);
        if (id == 0 || id >= slots.size() || slots[id].generation != uint32_t(user >> 32)) return nullptr;
        Collider2D* c = slots[id].collider;
        return c && c->shape_ == shape ? c : nullptr;
    }

    bool Tracked(uint32_t a, uint32_t b) const {
        for (const Touch& t : slots[a].touching)
            if (t.other == b) return true;
        return false;
    }

    bool EraseTouch(uint32_t from, uint32_t other) {
        auto& list = slots[from].touching;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].other == other) {
                list[i] = list.back();
                list.pop_back();
                return true;
            }
        return false;
    }

    /// Hooks on both sides: the collider's object, then its rigidbody's object if that differs.
    void DeliverPair(Collider2D* a, Collider2D* b, ContactEvent::Kind kind) {
        uint32_t ia = a->slot_, ib = b->slot_;
        SceneObject* aObj = a->gameObject();
        SceneObject* bObj = b->gameObject();
        SceneObject* aRb = a->rb_ ? a->rb_->gameObject() : nullptr;
        SceneObject* bRb = b->rb_ ? b->rb_->gameObject() : nullptr;
        // A handler that ends this contact (disabling a collider, say) has already sent the exits:
        // the remaining receivers must not hear an enter after that.
        bool end = IsEnd(kind);
        auto live = [&] { return end || Tracked(ia, ib); };
        if (aRb == aObj) aRb = nullptr;
        if (bRb == bObj) bRb = nullptr;

        // A side where nobody listens is passed over whole, its description never made.
        if (!Quiet(aObj, kind) || (aRb && !Quiet(aRb, kind))) {
            Collision2D aboutB{bObj, b, bObj->tag};
            Deliver(aObj, kind, aboutB, live);
            if (aRb) Deliver(aRb, kind, aboutB, live);
        }
        if (Quiet(bObj, kind) && (!bRb || Quiet(bRb, kind))) return;
        if (!live()) return;
        Collision2D aboutA{aObj, a, aObj->tag};
        Deliver(bObj, kind, aboutA, live);
        if (bRb) Deliver(bRb, kind, aboutA, live);
    }

    /// For destructors: the objects are half torn down, so nobody is told.
    void DropContactsSilently(Collider2D* c) {
        for (const Touch& t : slots[c->slot_].touching) EraseTouch(t.other, c->slot_);
        slots[c->slot_].touching.clear();
    }

    /// Ends every contact of `c` now, sending the exits to both sides.
    void EndAllContacts(Collider2D* c) {
        uint32_t id = c->slot_;
        // Re-read each time: handlers may end other contacts or register colliders meanwhile.
        while (!slots[id].touching.empty()) {
            Touch t = slots[id].touching.back();
            slots[id].touching.pop_back();
            EraseTouch(t.other, id);
            Collider2D* other = slots[t.other].collider;
            if (!other) continue;
            DeliverPair(c, other, t.isTrigger ? ContactEvent::Kind::TriggerEnd : ContactEvent::Kind::CollisionEnd);
        }
    }

    /// Exits for every collider on the body go out now, while both sides still exist.
    void EndAllContacts(Rigidbody2D* rb) {
        // Handlers may detach colliders meanwhile: rescan after each one.
        for (bool again = true; again;) {
            again = false;
            for (Collider2D* c : rb->attached_)
                if (!slots[c->slot_].touching.empty()) {
                    EndAllContacts(c);
                    again = true;
                    break;
                }
        }
    }

    void Dispatch(const ContactEvent& ev) {
        Collider2D* a = Resolve(ev.userA, ev.shapeA);
        Collider2D* b = Resolve(ev.userB, ev.shapeB);
        if (!a || !b || a->gameObject() == b->gameObject()) return;
        uint32_t ia = a->slot_, ib = b->slot_;
        switch (ev.kind) {
            case ContactEvent::Kind::TriggerBegin:
            case ContactEvent::Kind::CollisionBegin: {
                if (Tracked(ia, ib)) return;
                bool trigger = ev.kind == ContactEvent::Kind::TriggerBegin;
                slots[ia].touching.push_back({ib, trigger});
                slots[ib].touching.push_back({ia, trigger});
                break;
            }
            case ContactEvent::Kind::TriggerStay:
                if (!Tracked(ia, ib)) return;
                break;
            case ContactEvent::Kind::TriggerEnd:
            case ContactEvent::Kind::CollisionEnd:
                if (!EraseTouch(ia, ib)) return;
                EraseTouch(ib, ia);
                break;
        }
        DeliverPair(a, b, ev.kind);
    }

    // --- bodies and shapes

    static BodyKind Kind(RigidbodyType2D t) {
        switch (t) {
            case RigidbodyType2D::Dynamic: return BodyKind::Dynamic;
            case RigidbodyType2D::Kinematic: return BodyKind::Kinematic;
            case RigidbodyType2D::Static: return BodyKind::Static;
        }
        return BodyKind::Dynamic;
    }

    void EnsureBody(Rigidbody2D* rb) {
        Register(rb);
        if (rb->body_) return;
        SceneObject* obj = rb->gameObject();
        // Box2D pairs nothing with a kinematic body but dynamic ones, so a kinematic body carrying
        // only triggers is made dynamic: sensors take no impulses, so it still moves only as told.
        bool emulate = rb->bodyType == RigidbodyType2D::Kinematic && !HasSolidCollider(obj, rb);
        rb->emulatedDynamic_ = emulate;
        BodyDef def;
        def.kind = emulate ? BodyKind::Dynamic : Kind(rb->bodyType);
        def.position = obj->Position().xy();
        def.angleDeg = obj->Rotation();
        def.linearDamping = emulate ? 0 : rb->linearDamping;
        def.fixedRotation = rb->fixedRotation;
        // Enemies (a body carrying an obstacle circle) are moved and kept apart by the world's crowd,
        // not by Box2D's solver: hundreds cost a fraction.
        def.crowd = def.kind == BodyKind::Dynamic && !emulate && rb->fixedRotation && HasCrowdCollider(obj, rb);
        rb->body_ = world.CreateBody(def);
        if (rb->mass > 0) world.SetMass(rb->body_, rb->mass);
        rb->appliedType_ = rb->bodyType;
        rb->appliedMass_ = rb->mass;
        rb->appliedDamping_ = rb->linearDamping;
        rb->appliedFixedRotation_ = rb->fixedRotation;
        rb->lastObjPos_ = rb->lastBodyPos_ = def.position;
        rb->lastObjRot_ = rb->lastBodyRot_ = def.angleDeg;
        world.SetEnabled(rb->body_, rb->isActiveAndEnabled());
        AdoptColliders(obj, rb);
    }

    /// Whether a collider on this body (on its object or below, short of another rigidbody) passes `test`.
    template <class Test>
    static bool AnyCollider(const SceneObject* obj, const Rigidbody2D* rb, const Test& test) {
        if (obj != rb->gameObject() && obj->GetComponent<Rigidbody2D>()) return false;
        for (const auto& b : obj->behaviours()) {
            auto* c = dynamic_cast<const Collider2D*>(b.get());
            if (c && test(*c)) return true;
        }
        for (size_t i = 0; i < obj->childCount(); ++i)
            if (AnyCollider(obj->GetChild(i), rb, test)) return true;
        return false;
    }

    /// A solid collider on the crowd layer, enabled or not (a floating enemy keeps its obstacle
    /// circle switched off).
    static bool HasCrowdCollider(const SceneObject* obj, const Rigidbody2D* rb) {
        return AnyCollider(obj, rb, [](const Collider2D& c) { return (c.category & PhysicsLayer::EnemyBarrier) != 0 && !c.isTrigger; });
    }

    static bool HasSolidCollider(const SceneObject* obj, const Rigidbody2D* rb) {
        return AnyCollider(obj, rb, [](const Collider2D& c) { return !c.isTrigger && c.isActiveAndEnabled(); });
    }

    /// Colliders below a new rigidbody that were attached elsewhere move onto its body.
    void AdoptColliders(SceneObject* obj, Rigidbody2D* rb) {
        if (obj != rb->gameObject() && obj->GetComponent<Rigidbody2D>()) return;
        for (const auto& b : obj->behaviours()) {
            auto* c = dynamic_cast<Collider2D*>(b.get());
            if (c && c->epoch_ == epoch && c->shape_ && c->rb_ != rb) {
                Detach(c);
                Attach(c);
            }
        }
        for (size_t i = 0; i < obj->childCount(); ++i) AdoptColliders(obj->GetChild(i), rb);
    }

    void RebuildBody(Rigidbody2D* rb) {
        std::vector<Collider2D*> colliders = rb->attached_;  // rare: a body type or damping change
        for (Collider2D* c : colliders) Detach(c);
        world.DestroyBody(rb->body_);
        rb->body_ = 0;
        EnsureBody(rb);
        for (Collider2D* c : colliders)
            if (c->epoch_ == epoch && !c->shape_ && c->isActiveAndEnabled()) Attach(c);
    }

    /// Offset in the body's frame: the collider's offset carried up the local transforms to the
    /// body's object, then that object's scale (bodies themselves never scale).
    static Vec2 BodyOffset(const Collider2D* c, const SceneObject* bodyObj) {
        Vec2 p = c->offset;
        for (const SceneObject* o = c->gameObject(); o && o != bodyObj; o = o->parent())
            p = Vec2{o->localPosition.x, o->localPosition.y} +
                Rotate(Mul(p, {o->localScale.x, o->localScale.y}), o->localRotation);
        return Mul(p, bodyObj->LossyScale().xy());
    }

    void Attach(Collider2D* c) {
        SceneObject* obj = c->gameObject();
        Rigidbody2D* rb = obj->GetComponentInParent<Rigidbody2D>();
        BodyId body;
        SceneObject* bodyObj;
        if (rb) {
            EnsureBody(rb);
            // The scan in EnsureBody now sees this shape and picks the body kind again.
            if (rb->emulatedDynamic_ ? !c->isTrigger
                                     : rb->bodyType == RigidbodyType2D::Kinematic && c->isTrigger &&
                                           !HasSolidCollider(rb->gameObject(), rb))
                RebuildBody(rb);
            if (c->shape_) return;  // adopted while the body was being made
            rb->attached_.push_back(c);
            c->rb_ = rb;
            body = rb->body_;
            bodyObj = rb->gameObject();
        } else {
            // A trigger of its own is a sensor body: placed by its object, it only asks what it overlaps.
            if (c->ownBody_ && c->ownBodySensor_ != c->isTrigger) {
                world.DestroyBody(c->ownBody_);
                c->ownBody_ = 0;
            }
            Vec2 pos = obj->Position().xy();
            float rot = obj->Rotation();
            if (!c->ownBody_) {
                BodyDef def;
                def.kind = c->isTrigger ? BodyKind::Sensor : BodyKind::Static;
                def.position = pos;
                def.angleDeg = rot;
                c->ownBody_ = world.CreateBody(def);
                c->ownBodySensor_ = c->isTrigger;
            } else {
                world.SetTransform(c->ownBody_, pos, rot);
                world.SetVelocity(c->ownBody_, {});
                world.SetEnabled(c->ownBody_, true);
            }
            c->lastObjPos_ = pos;
            c->lastObjRot_ = rot;
            body = c->ownBody_;
            bodyObj = obj;
        }
        ShapeDef def;
        def.type = c->shapeType();
        c->appliedOffset_ = BodyOffset(c, bodyObj);
        c->appliedSize_ = c->ScaledSize(obj->LossyScale().xy());
        def.offset = c->appliedOffset_;
        def.radius = c->appliedSize_.radius;
        def.halfSize = c->appliedSize_.halfSize;
        def.isTrigger = c->appliedTrigger_ = c->isTrigger;
        def.category = c->appliedCategory_ = c->category;
        def.mask = c->appliedMask_ = c->mask;
        def.userData = UserData(c);
        c->shape_ = world.AddShape(body, def);
        NoteSynced(c);
    }

    /// After the object's lossy scale has been read (so its world transform is fresh).
    static void NoteSynced(Collider2D* c) {
        c->syncedSerial_ = c->gameObject()->transformSerial();
        c->syncedOffset_ = c->offset;
    }

    void Detach(Collider2D* c) {
        EndAllContacts(c);
        if (c->shape_) world.RemoveShape(c->shape_);
        c->shape_ = 0;
        if (c->rb_) std::erase(c->rb_->attached_, c);
        c->rb_ = nullptr;
        if (c->ownBody_) world.SetEnabled(c->ownBody_, false);
    }

    // --- the step

    void SyncBody(BodyId body, SceneObject* obj, Vec2& lastObjPos, float& lastObjRot, Vec2* lastBodyPos,
                  float* lastBodyRot) {
        Vec2 p = obj->Position().xy();
        float r = obj->Rotation();
        if (p == lastObjPos && r == lastObjRot) return;
        world.SetTransform(body, p, r);
        lastObjPos = p;
        lastObjRot = r;
        if (lastBodyPos) *lastBodyPos = p;
        if (lastBodyRot) *lastBodyRot = r;
    }

    void MoveBody(Rigidbody2D* rb, float dt) {
        Vec2 delta = rb->moveTarget_ - world.GetPosition(rb->body_);
        // Box2D caps a step's travel at 2 units: a longer move is a teleport.
        bool teleport = rb->bodyType == RigidbodyType2D::Static || delta.Length() > 1.9f;
        if (teleport) {
            rb->gameObject()->SetPosition(rb->moveTarget_);
            SyncBody(rb->body_, rb->gameObject(), rb->lastObjPos_, rb->lastObjRot_, &rb->lastBodyPos_,
                     &rb->lastBodyRot_);
        }
        if (rb->bodyType == RigidbodyType2D::Static) {
            rb->hasMove_ = false;
            return;
        }
        rb->savedVelocity_ = world.GetVelocity(rb->body_);
        world.SetVelocity(rb->body_, teleport ? Vec2{} : delta / dt);
    }

    void BeforeStep(float dt) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (!bodyOn[i]) continue;
            Rigidbody2D* rb = bodies[i];
            if (!rb->isActiveAndEnabled()) continue;
            EnsureBody(rb);
            if (rb->bodyType != rb->appliedType_ || rb->linearDamping != rb->appliedDamping_ ||
                rb->fixedRotation != rb->appliedFixedRotation_)
                RebuildBody(rb);
            if (rb->mass != rb->appliedMass_) {
                world.SetMass(rb->body_, rb->mass);
                rb->appliedMass_ = rb->mass;
            }
            SyncBody(rb->body_, rb->gameObject(), rb->lastObjPos_, rb->lastObjRot_, &rb->lastBodyPos_,
                     &rb->lastBodyRot_);
            if (rb->hasMove_) MoveBody(rb, dt);
        }
        for (size_t id = 1; id < slots.size(); ++id) {
            if (!colliderOn[id]) continue;
            Collider2D* c = slots[id].collider;
            if (!c || !c->isActiveAndEnabled()) continue;
            if (!c->shape_) {
                Attach(c);
                continue;
            }
            SyncCollider(c);
        }
    }

    void SyncCollider(Collider2D* c) {
        SceneObject* obj = c->gameObject();
        // The same serial and offset give the same offset in the body's frame, bit for bit.
        const bool moved = obj->transformSerial() != c->syncedSerial_ || !detail::SameBits(c->offset.x, c->syncedOffset_.x) ||
                           !detail::SameBits(c->offset.y, c->syncedOffset_.y);
        if ((moved && BodyOffset(c, c->rb_ ? c->rb_->gameObject() : obj) != c->appliedOffset_) ||
            c->isTrigger != c->appliedTrigger_) {
            Detach(c);
            Attach(c);
            return;
        }
        Collider2D::Size size = c->ScaledSize(obj->LossyScale().xy());
        NoteSynced(c);
        if (size.radius != c->appliedSize_.radius) world.SetCircleRadius(c->shape_, size.radius);
        if (size.halfSize != c->appliedSize_.halfSize) world.SetBoxHalfSize(c->shape_, size.halfSize);
        c->appliedSize_ = size;
        if (c->category != c->appliedCategory_ || c->mask != c->appliedMask_) {
            world.SetShapeFilter(c->shape_, c->category, c->mask);
            c->appliedCategory_ = c->category;
            c->appliedMask_ = c->mask;
        }
        if (c->ownBody_) SyncBody(c->ownBody_, obj, c->lastObjPos_, c->lastObjRot_, nullptr, nullptr);
    }

    void AfterStep() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (!bodyOn[i]) continue;
            Rigidbody2D* rb = bodies[i];
            if (!rb->body_ || !rb->isActiveAndEnabled() || rb->bodyType == RigidbodyType2D::Static) continue;
            SceneObject* obj = rb->gameObject();
            Vec2 p = world.GetPosition(rb->body_);
            if (p != rb->lastBodyPos_) {
                obj->SetPosition(p);
                rb->lastBodyPos_ = p;
                rb->lastObjPos_ = obj->Position().xy();  // as read back, so the next sync sees no move
            }
            if (!rb->fixedRotation) {
                float a = world.GetAngleDeg(rb->body_);
                if (a != rb->lastBodyRot_) {
                    obj->SetRotation(a);
                    rb->lastBodyRot_ = a;
                    rb->lastObjRot_ = obj->Rotation();
                }
            }
            if (rb->hasMove_) {
                world.SetVelocity(rb->body_, rb->savedVelocity_);
                rb->hasMove_ = false;
            }
        }
    }

    void Step(float dt) {
        stepDt = dt;
        BeforeStep(dt);
        world.Step(dt);
        AfterStep();
        const auto& src = world.Events();
        events.assign(src.begin(), src.end());
        for (const ContactEvent& ev : events) Dispatch(ev);
    }
};

// --- Rigidbody2D

Rigidbody2D::~Rigidbody2D() {
    if (auto* p = Physics2DImpl::IfCurrent(epoch_)) {
        for (Collider2D* c : attached_) p->DropContactsSilently(c);
        p->Unregister(this);
    }
}

Vec2 Rigidbody2D::velocity() const {
    auto* p = Physics2DImpl::IfCurrent(epoch_);
    return p && body_ ? p->world.GetVelocity(body_) : Vec2{};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!gameObject()) return;
    auto& p = Physics2DImpl::Get();
    p.EnsureBody(this);
    p.world.SetVelocity(body_, v);
}

void Rigidbody2D::AddForce(Vec2 force) {
    if (!gameObject()) return;
    auto& p = Physics2DImpl::Get();
    p.EnsureBody(this);
    p.world.AddForce(body_, force);
}

void Rigidbody2D::MovePosition(Vec2 position) {
    moveTarget_ = position;
    hasMove_ = true;
}

BodyId Rigidbody2D::bodyId() const { return Physics2DImpl::IfCurrent(epoch_) ? body_ : 0; }

void Rigidbody2D::OnEnable() {
    auto& p = Physics2DImpl::Get();
    p.Register(this);
    p.bodyOn[index_] = 1;
    if (body_) p.world.SetEnabled(body_, true);  // a new body is made at the next step
}

void Rigidbody2D::OnDisable() {
    auto* p = Physics2DImpl::IfCurrent(epoch_);
    if (!p) return;
    hasMove_ = false;
    p->EndAllContacts(this);
    if (body_) p->world.SetEnabled(body_, false);
    if (epoch_ == p->epoch) p->bodyOn[index_] = 0;
}

void Rigidbody2D::OnDestroy() {
    if (auto* p = Physics2DImpl::IfCurrent(epoch_)) p->Unregister(this);
}

// --- Collider2D

Collider2D::~Collider2D() {
    if (auto* p = Physics2DImpl::IfCurrent(epoch_)) {
        p->DropContactsSilently(this);
        p->Unregister(this);
    }
}

Vec2 Collider2D::ClosestPoint(Vec2 worldPoint) {
    auto* p = Physics2DImpl::IfCurrent(epoch_);
    if (!p || !isActiveAndEnabled()) return worldPoint;
    if (!shape_) p->Attach(this);
    else if (ownBody_) p->SyncBody(ownBody_, gameObject(), lastObjPos_, lastObjRot_, nullptr, nullptr);
    return p->world.ClosestPoint(shape_, worldPoint);
}

void Collider2D::OnEnable() {  // attached at the next step
    auto& p = Physics2DImpl::Get();
    p.Register(this);
    p.colliderOn[slot_] = 1;
}

void Collider2D::OnDisable() {
    auto* p = Physics2DImpl::IfCurrent(epoch_);
    if (!p) return;
    p->Detach(this);
    // Exits sent by the detach may have run handlers that unregistered this collider.
    if (epoch_ == p->epoch) p->colliderOn[slot_] = 0;
}

void Collider2D::OnDestroy() {
    if (auto* p = Physics2DImpl::IfCurrent(epoch_)) p->Unregister(this);
}

Collider2D::Size CircleCollider2D::ScaledSize(Vec2 s) const {
    return {radius * std::max(std::fabs(s.x), std::fabs(s.y)), {}};
}

Collider2D::Size BoxCollider2D::ScaledSize(Vec2 s) const {
    return {0, {size.x * 0.5f * std::fabs(s.x), size.y * 0.5f * std::fabs(s.y)}};
}

// --- Physics2D

PhysicsWorld& Physics2D::World() { return Physics2DImpl::Get().world; }

void Physics2D::Install() {
    Scene::physicsStep = [](float dt) { Physics2D::Step(dt); };
    Scene::onReset = [] { Physics2D::Reset(); };
}

void Physics2D::Reset() { Physics2DImpl::Instance().reset(); }

void Physics2D::Step(float dt) { Physics2DImpl::Get().Step(dt); }

std::vector<Collider2D*> Physics2D::OverlapCircle(Vec2 center, float radius, uint16_t mask) {
    auto& p = Physics2DImpl::Get();
    std::vector<Collider2D*> out;
    for (ShapeId s : p.world.OverlapCircle(center, radius, mask))
        if (Collider2D* c = p.Resolve(p.world.ShapeUserData(s), s)) out.push_back(c);
    return out;
}

Collider2D* Physics2D::ColliderOf(ShapeId shape) {
    auto& p = Physics2DImpl::Get();
    return p.Resolve(p.world.ShapeUserData(shape), shape);
}
