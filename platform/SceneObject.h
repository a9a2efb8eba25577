#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

class SceneObject;
class Behaviour;
struct RectTransform;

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

    // --- transform
    Vec3 localPosition;
    float localRotation = 0;
    Vec3 localScale{1, 1, 1};
    Vec3 Position() const;               ///< world position
    void SetPosition(Vec3 world);
    void SetPosition(Vec2 world) { SetPosition(Vec3(world, localPosition.z)); }
    float Rotation() const;              ///< world rotation, degrees
    void SetRotation(float worldDeg);
    Vec3 LossyScale() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    // --- activity
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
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
    void AttachBehaviour(std::unique_ptr<Behaviour> b);
    void PropagateActivation(bool nowActive);
    void CollectDestroy();

    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool isRoot_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    std::unique_ptr<RectTransform> rect_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

template <class T>
Ref<T>::Ref(T* behaviour) : ptr_(behaviour) {
    if (behaviour) handle_ = ObjectHandle(behaviour->gameObject());
}
