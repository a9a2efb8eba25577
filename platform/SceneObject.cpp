/*
 * Implements the nodes of the scene tree: who owns whom, where each node is in the world, whether
 * it is active, and whether the update pass needs to visit it. A parent owns its children, and
 * moving a node passes that ownership through RemoveChild and AppendChild. World transforms are
 * cached; a local change marks the subtree stale and the next read recomputes. A change of
 * activity runs down the tree and calls the behaviours' hooks, while the need for updates is
 * reported upwards from child to parent. Hooks may change the tree, so state is set before they
 * are called and checked again afterwards.
 */
#include "platform/SceneObject.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/Behaviour.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

namespace {
Vec2 Rotate(Vec2 p, float deg) {
    if (deg == 0) return p;
    float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
}  // namespace

ObjectHandle::ObjectHandle(const SceneObject* obj) {
    // A null or already destroyed object leaves the index at 0, for which get answers null.
    if (obj && !obj->IsDestroyed()) {
        index_ = obj->slot_;
        generation_ = obj->generation_;
    }
}

SceneObject* ObjectHandle::get() const {
    if (index_ == 0) return nullptr;
    // The generation rules out an object already freed; IsDestroyed covers the time between
    // Destroy and the flush.
    SceneObject* obj = Scene::SlotLookup(index_, generation_);
    return (obj && !obj->IsDestroyed()) ? obj : nullptr;
}

SceneObject::SceneObject(std::string name_) : name(std::move(name_)) { Scene::RegisterSlot(this); }

SceneObject::~SceneObject() {
    // Children first, then our behaviours, so a behaviour's destructor may still see its object.
    children_.clear();
    childNeedsUpdate_.clear();
    childrenNeedingUpdate_ = 0;
    behaviours_.clear();
    Scene::ReleaseSlot(this);
}

// A parent whose transform counts: a scene node (screens lay out by rect) other than the root,
// which never moves.
static bool MovesChildren(const SceneObject* p) { return p && !p->rect() && p->parent(); }

// One object's local transform applied to a point of its own space.
static Vec2 ApplyLocal(const SceneObject* o, Vec2 p) {
    // Scale comes first, then rotation, then position. With scale 2, rotation 90 and position (5,
    // 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    const Vec3& s = o->localScale;
    return Vec2{o->localPosition.x, o->localPosition.y} + Rotate({p.x * s.x, p.y * s.y}, o->localRotation);
}

Vec2 SceneObject::TransformPoint(Vec2 p) const {
    // Walk up instead of recursing: transforms are read for hundreds of bodies every step.
    p = ApplyLocal(this, p);
    // The walk ends at the first parent that is a screen node, the root or the top of a detached
    // tree, since none of these moves its children.
    for (const SceneObject* a = parent_; MovesChildren(a); a = a->parent_) p = ApplyLocal(a, p);
    return p;
}

Vec2 SceneObject::InverseTransformPoint(Vec2 world) const {
    // Undoes the outermost parent first, then this object's position, rotation and scale in that
    // order. A scale of 0 cannot be undone, so that axis gives 0.
    Vec2 local = MovesChildren(parent_) ? parent_->InverseTransformPoint(world) : world;
    Vec2 q = Rotate(local - Vec2{localPosition.x, localPosition.y}, -localRotation);
    return {localScale.x != 0 ? q.x / localScale.x : 0, localScale.y != 0 ? q.y / localScale.y : 0};
}

void SceneObject::RefreshWorld() const {
    // Keeps the rule that everything below a stale object is stale. If this object became fresh
    // under a stale parent, the next change to that parent would stop at its stale flag, and this
    // object would go on answering with its old place.
    if (parent_ && parent_->worldStale_) parent_->RefreshWorld();
    // The same walks, in the same order, as an uncached read: the values are bit for bit those.
    const Vec3 lp = localPosition;
    Vec2 p{lp.x, lp.y};
    float z = lp.z;
    float r = localRotation;
    Vec3 s = localScale;
    for (const SceneObject* a = parent_; MovesChildren(a); a = a->parent_) {
        p = ApplyLocal(a, p);
        z += a->localPosition.z;
        r += a->localRotation;
        s = {s.x * a->localScale.x, s.y * a->localScale.y, s.z * a->localScale.z};
    }
    worldPosition_ = {p.x, p.y, z};
    worldRotation_ = r;
    worldScale_ = s;
    worldStale_ = false;
}

void SceneObject::MarkSubtreeStale() {
    worldStale_ = true;
    ++transformSerial_;
    // An object already stale does not get here again, so it must be read before a further change
    // is reported.
    if (parent_ && parent_->staleChildren) parent_->staleChildren->push_back(this);
    for (auto& c : children_) c->TransformChanged();
}

void SceneObject::SetPosition(Vec3 world) {
    if (!MovesChildren(parent_)) {
        localPosition = world;
        return;
    }
    Vec2 l = parent_->InverseTransformPoint(world.xy());
    localPosition = {l.x, l.y, world.z - parent_->Position().z};
}

void SceneObject::SetRotation(float worldDeg) {
    localRotation = MovesChildren(parent_) ? worldDeg - parent_->Rotation() : worldDeg;
}

bool SceneObject::activeInHierarchy() const {
    if (!activeSelf_ || destroyed_) return false;
    if (isRoot_) return true;
    return parent_ && parent_->activeInHierarchy();
}

bool SceneObject::IsAttached() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->isRoot_;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent both answers are false: just the flag changes, and the hooks wait
    // until the parent becomes active.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    TellParentWhetherUpdated();
    bool now = activeInHierarchy();
    if (was != now) PropagateActivation(now);
}

void SceneObject::PropagateActivation(bool nowActive) {
    // A guard object, so the depth is also counted down on the early returns below.
    struct UnderWay {
        UnderWay() { ++activationDepth_; }
        ~UnderWay() { --activationDepth_; }
    } underWay;
    // Goes by index because a hook may add behaviours. One added to an active object has had its
    // Awake and OnEnable from AttachBehaviour, and its flags keep this loop from repeating them.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i].get();
        if (nowActive) {
            if (!b->awoken_) {
                b->awoken_ = true;
                b->Awake();
                if (!activeInHierarchy()) return;  // Awake deactivated us
            }
            if (b->enabled_ && !b->enableCalled_) {
                // Set before the hook, so that if OnEnable deactivates the object, the nested call
                // sees the flag and runs the matching OnDisable.
                b->enableCalled_ = true;
                ++b->useCount_;
                b->OnEnable();
                if (!b->started_) Scene::QueueStart(b);
                if (!activeInHierarchy()) return;
            }
        } else if (b->enableCalled_) {
            b->enableCalled_ = false;
            b->StopAllRoutines();
            b->OnDisable();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        SceneObject* c = children_[i].get();
        // A hook above may have switched this object off again while true was being passed down;
        // its children then no longer match and are skipped.
        if (c->activeSelf_ && !c->destroyed_ && c->activeInHierarchy() == nowActive) c->PropagateActivation(nowActive);
    }
}

void SceneObject::AttachBehaviour(std::unique_ptr<Behaviour> b) {
    Behaviour* raw = b.get();
    raw->object_ = this;
    behaviours_.push_back(std::move(b));
    quietContactHooks_ = 0;
    // The new behaviour's quiet bit is unset, so an active object counts as needing updates until
    // that Update proves to be the empty base one.
    TellParentWhetherUpdated();
    if (!activeInHierarchy()) return;
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have switched the object off, or off and on again; in the second case
    // PropagateActivation has already enabled this behaviour.
    if (raw->enabled_ && activeInHierarchy() && !raw->enableCalled_) {
        raw->enableCalled_ = true;
        ++raw->useCount_;
        raw->OnEnable();
        Scene::QueueStart(raw);
    }
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (!newParent) newParent = &Scene::Root();
    if (newParent == parent_ || newParent == this) return;
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before the move to capture the place under the old parent. It also leaves the cache
    // fresh, so TransformChanged below really marks the object and reports it to the new parent's
    // staleChildren.
    Vec3 world = Position();
    float worldRot = Rotation();
    bool was = activeInHierarchy();
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        self = parent_->RemoveChild(this);
    } else {
        // Takes ownership of this object, so a caller holding it in a smart pointer must release
        // it first, as AdoptChild does.
        self.reset(this);  // a detached root handed to the tree (AdoptChild path)
    }
    parent_ = newParent;
    newParent->AppendChild(std::move(self));
    TransformChanged();
    if (worldPositionStays) {
        SetPosition(world);
        SetRotation(worldRot);
    }
    bool now = activeInHierarchy();
    if (was != now) PropagateActivation(now);
}

SceneObject* SceneObject::AddChild(std::string childName) {
    return AdoptChild(std::make_unique<SceneObject>(std::move(childName)));
}

SceneObject* SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.release();
    // RemoveChild leaves the old parent_ in place; clearing it sends SetParent down its detached
    // path.
    raw->parent_ = nullptr;
    raw->SetParent(this, false);
    return raw;
}

void SceneObject::AppendChild(std::unique_ptr<SceneObject> child) {
    child->siblingIndex_ = uint32_t(children_.size());
    const bool needs = child->NeedsUpdate();
    childNeedsUpdate_.push_back(needs);
    childrenNeedingUpdate_ += needs;
    children_.push_back(std::move(child));
    TellParentWhetherUpdated();
}

bool SceneObject::NeedsUpdate() const {
    if (!activeSelf_) return false;
    // The children count whether or not the owner steps them: that flag may change any time.
    if (childrenNeedingUpdate_ > 0 || behaviours_.size() > 64) return true;
    // Three behaviours give the mask 0b111, and quiet bits 0b101 mean the second still needs its
    // Update. Shifting a 64-bit value by 64 is undefined, hence the separate case.
    const uint64_t all = behaviours_.size() == 64 ? ~uint64_t(0) : (uint64_t(1) << behaviours_.size()) - 1;
    return (quietUpdates_ & all) != all;
}

void SceneObject::TellParentWhetherUpdated() {
    for (SceneObject* o = this; SceneObject* p = o->parent_; o = p) {
        // An object being freed after leaving its parent may still name it.
        const size_t i = o->siblingIndex_;
        if (i >= p->children_.size() || p->children_[i].get() != o) return;
        const uint8_t needs = o->NeedsUpdate();
        uint8_t& known = p->childNeedsUpdate_[i];
        // An unchanged answer changes nothing further up either, so the walk can stop.
        if (known == needs) return;
        known = needs;
        if (needs) ++p->childrenNeedingUpdate_;
        else --p->childrenNeedingUpdate_;
    }
}

// Hands ownership to the caller, and dropping the result frees the child. The siblings after it
// move down one place, so their indexes are rewritten.
std::unique_ptr<SceneObject> SceneObject::RemoveChild(SceneObject* child) {
    const size_t i = child->siblingIndex_;
    assert(i < children_.size() && children_[i].get() == child);
    std::unique_ptr<SceneObject> owned = std::move(children_[i]);
    children_.erase(children_.begin() + long(i));
    childrenNeedingUpdate_ -= childNeedsUpdate_[i];
    childNeedsUpdate_.erase(childNeedsUpdate_.begin() + long(i));
    RenumberChildren(i, children_.size());
    TellParentWhetherUpdated();
    return owned;
}

void SceneObject::RenumberChildren(size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) children_[i]->siblingIndex_ = uint32_t(i);
}

int SceneObject::GetSiblingIndex() const { return parent_ ? int(siblingIndex_) : 0; }

void SceneObject::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    auto& a = parent_->childNeedsUpdate_;
    const size_t i = siblingIndex_;
    // Moving index 1 of A, B, C, D gives A, C, D, B. The flags turn the same way to stay in step
    // with the children; their count does not change, so the parent's own answer stands.
    std::rotate(s.begin() + long(i), s.begin() + long(i) + 1, s.end());
    std::rotate(a.begin() + long(i), a.begin() + long(i) + 1, a.end());
    parent_->RenumberChildren(i, s.size());
}

void SceneObject::SetAsFirstSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    auto& a = parent_->childNeedsUpdate_;
    const size_t i = siblingIndex_;
    // Moving index 2 of A, B, C, D gives C, A, B, D; places after the old index keep their
    // numbers.
    std::rotate(s.begin(), s.begin() + long(i), s.begin() + long(i) + 1);
    std::rotate(a.begin(), a.begin() + long(i), a.begin() + long(i) + 1);
    parent_->RenumberChildren(0, i + 1);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        // Takes the first live child of that name and does not go back: if two children are called
        // "a" and only the second has a "b", "a/b" gives null. An empty path gives the starting
        // object.
        for (auto& c : cur->children_)
            if (!c->destroyed_ && c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

SceneObject* SceneObject::FindDeep(std::string_view childName) const {
    // Searches a child's whole subtree before its next sibling, so a deep match in the first child
    // wins over a direct second child.
    for (auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->name == childName) return c.get();
        if (auto* f = c->FindDeep(childName)) return f;
    }
    return nullptr;
}

std::string SceneObject::Path() const {
    // The root's name is left out, which gives the form Scene::Find expects.
    if (!parent_ || parent_->isRoot_) return name;
    return parent_->Path() + "/" + name;
}

void SceneObject::Destroy() {
    if (destroyed_ || isRoot_) return;
    Scene::QueueDestroy(this);
}

void SceneObject::CollectDestroy() {
    destroyed_ = true;
    for (auto& c : children_) c->CollectDestroy();
}

RectTransform& SceneObject::EnsureRect() {
    if (!rect_) {
        rect_ = std::make_unique<RectTransform>();
        TransformChanged();  // screens lay their children out by rect, not by this transform
    }
    return *rect_;
}
