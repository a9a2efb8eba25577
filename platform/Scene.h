#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/SceneObject.h"

/// The one scene: a root holding every attached object, and the tick that drives them.
///
/// Order of one tick (written here and nowhere else):
///   1. clocks advance (Time)
///   2. Start of every behaviour activated since the last tick, in activation order
///      (behaviours activated by these Starts get theirs in the same pass)
///   3. Update of every active, enabled behaviour, depth-first in tree order; objects created
///      during this pass wait for the next tick, objects deactivated or destroyed are skipped;
///      the children of an object marked childrenSteppedByOwner are left to its behaviours
///   4. physics: fixed steps of the scaled time, then contact hooks (enter/stay/exit)
///   5. timed routines, then tweens
///   6. LateUpdate of the behaviours that have one, in the order they started (cameras follow here)
///   7. routines waiting for the end of the frame
///   8. deferred destruction: OnDisable/OnDestroy of destroyed subtrees, then freeing
class Scene {
public:
    static SceneObject& Root();
    /// Path from the root: "MainCanvas/UI". Null if missing.
    static SceneObject* Find(std::string_view path);
    /// Makes a new object under parent (root if null); active, lifecycle starts at once.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);

    /// One tick of dt unscaled seconds (real seconds given separately for the wall clock).
    static void Tick(float dt, float realDt);
    static void FlushDestroyed();

    /// Destroys everything and resets routines, tweens and the clocks (tests, shutdown).
    static void Reset();

    /// Called by step 4; the physics layer installs it.
    static inline std::function<void(float scaledDt)> physicsStep;
    /// Called at the end of Reset (the physics layer drops its world there).
    static inline std::function<void()> onReset;

    // Used by SceneObject/Behaviour.
    static void QueueStart(class Behaviour* b);
    static void QueueDestroy(SceneObject* obj);
    static SceneObject* SlotLookup(uint32_t index, uint32_t generation);
    static void RegisterSlot(SceneObject* obj);
    static void ReleaseSlot(SceneObject* obj);
    static void ForgetBehaviour(class Behaviour* b);
    static bool HasNoLateUpdate(const class Behaviour* b);
    static bool HasNoUpdate(const class Behaviour* b);
};
