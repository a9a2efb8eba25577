#pragma once
#include <cstdint>
#include <string>

#include "platform/Routine.h"
#include "platform/SceneObject.h"

class Collider2D;

/// The other side of a contact: its object, tag and shape.
struct Collision2D {
    SceneObject* gameObject = nullptr;
    Collider2D* collider = nullptr;
    std::string tag;
};

/// A behaviour attached to a scene object. Hooks run on the main loop in the order documented in
/// Scene.h. Timed routines started here belong to the behaviour: they stop when its object is
/// deactivated or destroyed (or the behaviour is disabled).
class Behaviour {
public:
    virtual ~Behaviour();

    SceneObject* gameObject() const { return object_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object active in an attached tree: OnEnable has run and OnDisable not
    /// since, so no walk up the parents is needed.
    bool isActiveAndEnabled() const { return enableCalled_; }
    /// Start has run.
    bool started() const { return started_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// Override without calling this base version: the base tells the scene a behaviour has none,
    /// and the update pass then passes it over.
    virtual void Update();
    /// Override without calling this base version: the base tells the scene a behaviour has none.
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Contact hooks. Override without calling these base versions: the base ones note that the
    /// behaviour has none, and contacts then pass it over.
    virtual void OnTriggerEnter(const Collision2D& other);
    virtual void OnTriggerStay(const Collision2D& other);
    virtual void OnTriggerExit(const Collision2D& other);
    virtual void OnCollisionEnter(const Collision2D& other);
    virtual void OnCollisionExit(const Collision2D& other);
    /// Contact hooks found to be the empty base ones, as bits of ContactEvent::Kind.
    uint8_t emptyContactHooks() const { return emptyContactHooks_; }
    /// Named event raised by an animation playing on this object.
    virtual void OnAnimationEvent(const std::string& name) {}

    /// Starts a routine: it runs now up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// Counts uses of a pooled object: bumped on every activation, so a holder can tell a reused
    /// object from the one it meant.
    uint32_t useCount() const { return useCount_; }

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  ///< OnEnable ran and OnDisable has not yet
    bool noLateUpdate_ = false;  ///< its LateUpdate is the empty base one
    bool noUpdate_ = false;      ///< its Update is the empty base one
    uint8_t emptyContactHooks_ = 0;
    uint32_t useCount_ = 0;
};
