/*
 * Runs the scene's tick and keeps the lists behind it: the slot table for object handles, the
 * queue of behaviours waiting for Start, the late list and the queue of objects to be freed. A
 * behaviour that becomes active is queued, and the start pass calls its Start and adds it to the
 * late list. Destroying an object marks and queues it; the memory goes when FlushDestroyed runs at
 * the end of the tick. Hooks may add to these lists during a walk, so the walks swap a queue out
 * first or go by index.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace {
// A handle holds an index and a generation and matches only while both agree. If the object in
// slot 5 has generation 2, releasing it leaves generation 3, so the handle (5, 2) answers null
// even after a new object takes slot 5.
struct Slot {
    SceneObject* obj = nullptr;
    uint32_t generation = 0;
};
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // index 0 stands for "none"
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
std::vector<Behaviour*> g_startQueue;
// Behaviours that may have a LateUpdate, in the order they started; those whose LateUpdate turns
// out to be the empty base one drop out after their first call.
std::vector<Behaviour*> g_lateList;
std::vector<SceneObject*> g_destroyQueue;
double g_physicsAccumulator = 0;

void LateUpdateAll() {
    // The count is taken first, so behaviours added during the pass wait for the next one. Entries
    // are nulled and erased only after the loop, which keeps the indexes valid if ForgetBehaviour
    // runs inside a LateUpdate.
    size_t n = g_lateList.size();
    bool dropped = false;
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = g_lateList[i];
        if (!b) {  // destroyed since
            dropped = true;
            continue;
        }
        if (!b->isActiveAndEnabled()) continue;
        b->LateUpdate();
        if (Scene::HasNoLateUpdate(b)) {
            g_lateList[i] = nullptr;
            dropped = true;
        }
    }
    if (dropped) std::erase(g_lateList, nullptr);
}

void UpdateTree(SceneObject* obj) {
    if (!obj->activeSelf() || obj->IsDestroyed()) return;
    auto& bs = obj->behaviours();
    for (size_t i = 0; i < bs.size(); ++i) {
        if (obj->IsUpdateQuiet(i)) continue;
        Behaviour* b = bs[i].get();
        // Not yet started: it was activated during this pass and waits for the next tick.
        if (!b->started() || !b->isActiveAndEnabled()) continue;
        b->Update();
        if (Scene::HasNoUpdate(b)) obj->NoteQuietUpdate(i);
    }
    if (obj->childrenSteppedByOwner) return;
    auto& cs = obj->children();
    for (size_t i = 0; i < cs.size(); ++i)
        if (obj->ChildNeedsUpdate(i)) UpdateTree(cs[i].get());
}

}  // namespace

SceneObject& Scene::Root() {
    static SceneObject* root = [] {
        auto* r = new SceneObject("Root");
        r->isRoot_ = true;
        return r;
    }();
    return *root;
}

SceneObject* Scene::Find(std::string_view path) { return Root().Find(path); }

SceneObject* Scene::Create(std::string name, SceneObject* parent) {
    return (parent ? parent : &Root())->AddChild(std::move(name));
}

void Scene::RegisterSlot(SceneObject* obj) {
    auto& slots = Slots();
    uint32_t index;
    if (!FreeSlots().empty()) {
        index = FreeSlots().back();
        FreeSlots().pop_back();
    } else {
        index = uint32_t(slots.size());
        slots.push_back({});
    }
    slots[index].obj = obj;
    obj->slot_ = index;
    obj->generation_ = slots[index].generation;
}

void Scene::ReleaseSlot(SceneObject* obj) {
    auto& slots = Slots();
    if (obj->slot_ == 0 || obj->slot_ >= slots.size()) return;
    slots[obj->slot_].obj = nullptr;
    ++slots[obj->slot_].generation;
    FreeSlots().push_back(obj->slot_);
}

SceneObject* Scene::SlotLookup(uint32_t index, uint32_t generation) {
    auto& slots = Slots();
    if (index >= slots.size() || slots[index].generation != generation) return nullptr;
    return slots[index].obj;
}

void Scene::QueueStart(Behaviour* b) { g_startQueue.push_back(b); }

void Scene::ForgetBehaviour(Behaviour* b) {
    std::erase(g_startQueue, b);
    std::replace(g_lateList.begin(), g_lateList.end(), b, static_cast<Behaviour*>(nullptr));
}

bool Scene::HasNoLateUpdate(const Behaviour* b) { return b->noLateUpdate_; }
bool Scene::HasNoUpdate(const Behaviour* b) { return b->noUpdate_; }

void Scene::QueueDestroy(SceneObject* obj) {
    // Disable hooks run now that nothing should touch the object again this tick.
    bool wasActive = obj->activeInHierarchy();
    if (wasActive) obj->PropagateActivation(false);
    // Marks the whole subtree, so handles to it answer null from here on, although the memory
    // lives until the flush.
    obj->CollectDestroy();
    g_destroyQueue.push_back(obj);
}

void Scene::FlushDestroyed() {
    // An OnDestroy may destroy further objects; they land in the emptied queue and get another
    // round.
    while (!g_destroyQueue.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(g_destroyQueue);
        // Drop entries whose ancestor is also queued: freeing the ancestor frees them.
        std::vector<SceneObject*> tops;
        // With A and its child B both queued, B is covered and only A goes into tops. An object
        // queued twice is kept once.
        for (SceneObject* o : batch) {
            bool covered = false;
            for (SceneObject* p = o->parent(); p && !covered; p = p->parent())
                covered = std::find(batch.begin(), batch.end(), p) != batch.end();
            if (!covered && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
        }
        // The OnDestroy calls of the whole batch run before its objects are freed, so a hook can
        // still read other objects of the same batch. A behaviour that never had its Awake gets no
        // OnDestroy.
        for (SceneObject* o : tops) {
            std::vector<SceneObject*> stack{o};
            while (!stack.empty()) {
                SceneObject* cur = stack.back();
                stack.pop_back();
                for (auto& b : cur->behaviours()) {
                    b->StopAllRoutines();
                    if (b->awoken_) b->OnDestroy();
                }
                Tween::KillAll(cur);
                for (auto& c : cur->children()) stack.push_back(c.get());
            }
        }
        for (SceneObject* o : tops) {
            SceneObject* p = o->parent();
            if (!p) {
                delete o;  // detached: nobody else owns it
                continue;
            }
            p->RemoveChild(o);
        }
    }
}

void Scene::Tick(float dt, float realDt) {
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = dt * Time::timeScale;
    Time::realDeltaTime = realDt;
    Time::time += Time::deltaTime;
    Time::unscaledTime += dt;
    Time::realtimeSinceStartup += realDt;
    ++Time::frameCount;

    // Start: behaviours activated by a Start get theirs in this same pass.
    while (!g_startQueue.empty()) {
        std::vector<Behaviour*> batch;
        batch.swap(g_startQueue);
        for (Behaviour* b : batch) {
            // One not active now is queued again when it next becomes active.
            if (b->started_ || !b->isActiveAndEnabled()) continue;
            // Set before the call, so a Start that switches its own object off and on again is not
            // queued a second time. The same flag skips duplicate entries, left when a behaviour
            // was enabled twice before this pass.
            b->started_ = true;
            g_lateList.push_back(b);
            b->Start();
        }
    }

    UpdateTree(&Root());

    if (physicsStep) {
        g_physicsAccumulator += Time::deltaTime;
        // Fixed steps of one tick; at most a few per tick so a stall slows the game down.
        int steps = 0;
        // The 0.999 lets a sum that rounding left just short of a tick still count. With 2.5 ticks
        // gathered, two steps run and half a tick carries over; with 6, four run and the rest is
        // dropped below.
        while (g_physicsAccumulator >= Time::fixedTick * 0.999 && steps < 4) {
            physicsStep(Time::fixedTick);
            g_physicsAccumulator -= Time::fixedTick;
            ++steps;
        }
        if (steps == 4) g_physicsAccumulator = 0;
    }

    Routines::Tick(Time::frameCount, Time::deltaTime, Time::unscaledDeltaTime, Time::realDeltaTime);
    Tween::Tick(Time::deltaTime, Time::unscaledDeltaTime);
    LateUpdateAll();
    Routines::TickEndOfFrame();
    FlushDestroyed();
}

void Scene::Reset() {
    SceneObject& root = Root();
    for (auto& c : root.children()) c->Destroy();
    FlushDestroyed();
    // Cleared after the flush, because hooks run by it may still queue work. The slot table is
    // kept, so handles from before the reset go on answering null.
    g_startQueue.clear();
    g_lateList.clear();
    Routines::Clear();
    Tween::Clear();
    g_physicsAccumulator = 0;
    Time::Reset();
    if (onReset) onReset();
}
