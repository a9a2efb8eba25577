/*
 * Switches a behaviour on and off and runs the hooks that go with it, in the order Awake,
 * OnEnable, then a queued Start. The empty base hooks set flags when called, which mark the
 * behaviour as having no such hook.
 */
#include "platform/Behaviour.h"

#include "platform/Scene.h"

Behaviour::~Behaviour() {
    Routines::StopAll(this);
    Scene::ForgetBehaviour(this);
}

void Behaviour::Update() { noUpdate_ = true; }
void Behaviour::LateUpdate() { noLateUpdate_ = true; }
// Bit n stands for the n-th kind of ContactEvent::Kind: TriggerBegin, TriggerStay, TriggerEnd,
// CollisionBegin, CollisionEnd.
void Behaviour::OnTriggerEnter(const Collision2D&) { emptyContactHooks_ |= 1u << 0; }
void Behaviour::OnTriggerStay(const Collision2D&) { emptyContactHooks_ |= 1u << 1; }
void Behaviour::OnTriggerExit(const Collision2D&) { emptyContactHooks_ |= 1u << 2; }
void Behaviour::OnCollisionEnter(const Collision2D&) { emptyContactHooks_ |= 1u << 3; }
void Behaviour::OnCollisionExit(const Collision2D&) { emptyContactHooks_ |= 1u << 4; }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive or missing object only the wish is stored; no hook runs.
    if (!object_ || !object_->activeInHierarchy()) return;
    if (enabled && !enableCalled_) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        // Set before OnEnable, so that StartRoutine works inside that hook.
        enableCalled_ = true;
        ++useCount_;
        OnEnable();
        if (!started_) Scene::QueueStart(this);
    } else if (!enabled && enableCalled_) {
        // Cleared first, so a routine requested from OnDisable is refused.
        enableCalled_ = false;
        StopAllRoutines();
        OnDisable();
    }
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    // A routine asked of an inactive behaviour does not run (it would never be stopped).
    if (!isActiveAndEnabled()) return 0;
    return Routines::Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { Routines::Stop(id); }
void Behaviour::StopAllRoutines() { Routines::StopAll(this); }
