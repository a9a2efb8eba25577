#pragma once
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

class SceneObject;
class Behaviour;
struct RectTransform;

/// One axis of a local transform vector: read like a float; written through its vector.
class LocalAxis {
public:
    constexpr operator float() const { return v_; }  // NOLINT: implicit on purpose, like a float

private:
    friend class LocalVec3;
    float v_ = 0;
};

/// A scene object's local position or scale. Reads like a Vec3; every write goes through here
/// so that the object's cached world transform, and its subtree's, is recomputed when next read.
class LocalVec3 {
public:
    LocalAxis x, y, z;

    LocalVec3(const LocalVec3&) = delete;
    LocalVec3& operator=(const LocalVec3& o) { return *this = Vec3(o); }
    inline LocalVec3& operator=(const Vec3& v);
    void SetX(float v) { *this = Vec3(v, y, z); }
    void SetY(float v) { *this = Vec3(x, v, z); }
    void SetZ(float v) { *this = Vec3(x, y, v); }
    constexpr operator Vec3() const { return {x.v_, y.v_, z.v_}; }  // NOLINT: implicit on purpose
    constexpr Vec2 xy() const { return {x.v_, y.v_}; }

private:
    friend class SceneObject;
    LocalVec3(SceneObject* owner, Vec3 v) : owner_(owner) { Store(v); }
    void Store(Vec3 v) {
        x.v_ = v.x;
        y.v_ = v.y;
        z.v_ = v.z;
    }
    SceneObject* owner_;
};

/// A scene object's local rotation in degrees; writes mark world transforms stale as LocalVec3's do.
class LocalAngle {
public:
    LocalAngle(const LocalAngle&) = delete;
    LocalAngle& operator=(const LocalAngle& o) { return *this = float(o); }
    inline LocalAngle& operator=(float deg);
    LocalAngle& operator+=(float deg) { return *this = v_ + deg; }
    LocalAngle& operator-=(float deg) { return *this = v_ - deg; }
    constexpr operator float() const { return v_; }  // NOLINT: implicit on purpose, like a float

private:
    friend class SceneObject;
    explicit LocalAngle(SceneObject* owner) : owner_(owner) {}
    float v_ = 0;
    SceneObject* owner_;
};

/// A reference to a scene object that answers null once the object is destroyed.
class ObjectHandle {
public:
    ObjectHandle() = default;
    explicit ObjectHandle(const SceneObject* obj);
    SceneObject* get() const;
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectHandle&) const = default;

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

/// A reference to a behaviour that answers null once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* behaviour);  // NOLINT: implicit on purpose, like a pointer
    T* get() const { return handle_.get() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    ObjectHandle handle_;
    T* ptr_ = nullptr;
};

/// A node of the scene tree: name, transform, active flag, children, behaviours.
/// Transform: local position (z kept for the few places that use it), rotation about z in
/// degrees counter-clockwise, scale. World space is x right, y up for battle objects; screen
/// nodes (those with a RectTransform) lay out in design pixels instead.
/// Lifecycle: behaviours get Awake once and OnEnable each time the object becomes active in an
/// attached tree; Start before their first Update; OnDisable when it stops being active; OnDestroy
/// when destroyed. Destroy() is deferred to the end of the tick.
class SceneObject {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag;  ///< "Player", "Enemy", "Prop", "Barrier", … (what contacts report)
    /// The scene's update pass does not walk into the children: a behaviour of this object steps
    /// them itself, in child order, from its own Update (thousands of idle drops cost a walk).
    bool childrenSteppedByOwner = false;
    /// When set, each child whose world transform goes stale (it or this object moved) is added
    /// here, maybe more than once: an owner keeping its children's places elsewhere learns which
    /// to read again. The owner reads them back (so they are fresh) and empties it.
    std::vector<SceneObject*>* staleChildren = nullptr;

    // --- transform
    // World transforms are cached: recomputed, by the same walk up the parents, only after this
    // object or one above it changed (a local value written, a new parent, a rect added).
    LocalVec3 localPosition{this, {}};
    LocalAngle localRotation{this};
    LocalVec3 localScale{this, {1, 1, 1}};
    Vec3 Position() const {              ///< world position
        if (worldStale_) RefreshWorld();
        return worldPosition_;
    }
    void SetPosition(Vec3 world);
    void SetPosition(Vec2 world) { SetPosition(Vec3(world, localPosition.z)); }
    float Rotation() const {             ///< world rotation, degrees
        if (worldStale_) RefreshWorld();
        return worldRotation_;
    }
    void SetRotation(float worldDeg);
    Vec3 LossyScale() const {
        if (worldStale_) RefreshWorld();
        return worldScale_;
    }
    /// Bumped each time this object's world transform is marked stale (its own local values or
    /// any parent's changed). Once the world transform has been read, an unchanged count means
    /// nothing on the way up has changed since.
    uint32_t transformSerial() const { return transformSerial_; }
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    // --- activity
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    /// True while some object's activation is being passed down its subtree. Outside of that, a
    /// behaviour whose OnEnable has run (and not its OnDisable) is on an object active in the
    /// scene, so asking it is asking its object; during it, behaviours not reached yet lag behind.
    static bool ActivationUnderWay() { return activationDepth_ > 0; }
    void SetActive(bool active);
    /// True once the object hangs under the scene root (lifecycle calls run only then).
    bool IsAttached() const;
    bool IsDestroyed() const { return destroyed_; }

    // --- hierarchy
    SceneObject* parent() const { return parent_; }
    /// Re-parents (nullptr = scene root). With worldPositionStays the world position is kept.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    /// Creates a child (for builders). The child is active.
    SceneObject* AddChild(std::string childName);
    /// Takes ownership of a detached object and adds it as the last child.
    SceneObject* AdoptChild(std::unique_ptr<SceneObject> child);
    size_t childCount() const { return children_.size(); }
    SceneObject* GetChild(size_t i) const { return children_[i].get(); }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    /// Whether the update pass has anything to do in child i: it is active and it or something
    /// below it has a behaviour whose Update is not the empty base one. Kept beside the child
    /// list, so the pass skips parked pool objects, still sprites and whole still subtrees
    /// without touching them.
    bool ChildNeedsUpdate(size_t i) const { return childNeedsUpdate_[i] != 0; }
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// Child path "a/b/c" below this object; null if any step is missing.
    SceneObject* Find(std::string_view path) const;
    /// Depth-first search below this object for a node with this name.
    SceneObject* FindDeep(std::string_view childName) const;
    std::string Path() const;

    // --- behaviours
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = b.get();
        AttachBehaviour(std::move(b));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& c : children_)
            if (auto* t = c->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    /// Behaviour i is known to have the empty base Update: kept here, on the object, so the update
    /// pass need not touch the behaviour to pass it over (for the first 64 behaviours).
    bool IsUpdateQuiet(size_t i) const { return i < 64 && (quietUpdates_ >> i & 1u); }
    void NoteQuietUpdate(size_t i) {
        if (i >= 64) return;
        quietUpdates_ |= uint64_t(1) << i;
        TellParentWhetherUpdated();
    }

    /// Contact hooks (bits of ContactEvent::Kind) that every behaviour here is known to have as
    /// the empty base one, so a contact of that kind need not visit them; a new behaviour clears it.
    uint8_t quietContactHooks() const { return quietContactHooks_; }
    void NoteQuietContactHook(uint8_t hook) { quietContactHooks_ |= hook; }

    /// Marks this object (and its subtree) for destruction at the end of the tick.
    void Destroy();

    /// Screen layout, present on screen nodes only.
    RectTransform* rect() const { return rect_.get(); }
    RectTransform& EnsureRect();

    ObjectHandle handle() const { return ObjectHandle(this); }
    uint32_t slot() const { return slot_; }

private:
    friend class Scene;
    friend class ObjectHandle;
    friend class LocalVec3;
    friend class LocalAngle;
    void AttachBehaviour(std::unique_ptr<Behaviour> b);
    void PropagateActivation(bool nowActive);
    void CollectDestroy();
    /// Marks this object's world transform and its subtree's stale. A stale object's descendants
    /// are all stale (refreshing one refreshes its parents first), so the walk stops at one.
    void TransformChanged() {
        if (!worldStale_) MarkSubtreeStale();
    }
    void MarkSubtreeStale();
    void RefreshWorld() const;
    void AppendChild(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> RemoveChild(SceneObject* child);
    void RenumberChildren(size_t from, size_t to);
    bool NeedsUpdate() const;
    /// Puts this object's NeedsUpdate into its parent's list, and on up while that changes the
    /// parent's own answer.
    void TellParentWhetherUpdated();

    static inline int activationDepth_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool isRoot_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<uint8_t> childNeedsUpdate_;  ///< children_[i]->NeedsUpdate(), in the same order
    uint32_t childrenNeedingUpdate_ = 0;     ///< how many of childNeedsUpdate_ are set
    uint32_t siblingIndex_ = 0;         ///< place in the parent's children_
    uint64_t quietUpdates_ = 0;
    uint8_t quietContactHooks_ = 0;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    std::unique_ptr<RectTransform> rect_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    mutable bool worldStale_ = true;
    uint32_t transformSerial_ = 0;
    mutable float worldRotation_ = 0;
    mutable Vec3 worldPosition_;
    mutable Vec3 worldScale_{1, 1, 1};
};

namespace detail {
inline bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
}  // namespace detail

LocalVec3& LocalVec3::operator=(const Vec3& v) {
    // Bitwise, so that even a zero changing sign is seen as the change it is.
    if (detail::SameBits(x.v_, v.x) && detail::SameBits(y.v_, v.y) && detail::SameBits(z.v_, v.z)) return *this;
    Store(v);
    owner_->TransformChanged();
    return *this;
}

LocalAngle& LocalAngle::operator=(float deg) {
    if (detail::SameBits(v_, deg)) return *this;
    v_ = deg;
    owner_->TransformChanged();
    return *this;
}

template <class T>
Ref<T>::Ref(T* behaviour) : ptr_(behaviour) {
    if (behaviour) handle_ = ObjectHandle(behaviour->gameObject());
}
