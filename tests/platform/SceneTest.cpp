/*
 * Exercises the scene tree: the order of behaviour hooks, activation, deferred destruction,
 * parenting, cached transforms and handles. Probes append their name and hook to one shared list,
 * g_calls; a test clears it, acts on the tree, runs ticks and checks what was logged. Where the
 * whole list is compared, an extra, missing or misplaced call fails. The list is global and
 * outlives a test, so the tests that read it clear it first, and clearing it again midway limits
 * the next check to what followed.
 */
#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Behaviour.h"

namespace {
std::vector<std::string> g_calls;

// Logs six hooks under its own name, so that several probes can be told apart in one list. It has
// no LateUpdate.
class Probe : public Behaviour {
public:
    explicit Probe(std::string n) : name(std::move(n)) {}
    std::string name;
    // Optional. It runs after the Update entry is logged, so whatever it causes appears later in
    // the list.
    std::function<void(Probe*)> onUpdate;
    void Awake() override { g_calls.push_back(name + ".Awake"); }
    void OnEnable() override { g_calls.push_back(name + ".OnEnable"); }
    void Start() override { g_calls.push_back(name + ".Start"); }
    void Update() override {
        g_calls.push_back(name + ".Update");
        if (onUpdate) onUpdate(this);
    }
    void OnDisable() override { g_calls.push_back(name + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(name + ".OnDestroy"); }
};

using SceneLifecycle = TestWorld;

TEST_F(SceneLifecycle, HooksRunInDocumentedOrder) {
    g_calls.clear();
    SceneObject* a = Scene::Create("a");
    a->AddComponent<Probe>("a");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    RunFrames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
    g_calls.clear();
    // Switching off and on again repeats OnDisable and OnEnable but not Awake or Start, and the
    // tick spent inactive logs no Update.
    a->SetActive(false);
    RunFrames(1);
    a->SetActive(true);
    RunFrames(1);
    a->Destroy();
    // The handle reads null straight after Destroy, before the tick that ends the object. The raw
    // pointer can still be used here only because removal is deferred.
    EXPECT_EQ(a->handle().get(), nullptr);
    RunFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneLifecycle, ObjectsMadeDuringUpdateStartNextTickAndDestroyIsDeferred) {
    g_calls.clear();
    SceneObject* spawner = Scene::Create("spawner");
    auto* p = spawner->AddComponent<Probe>("s");
    ObjectHandle made;
    p->onUpdate = [&](Probe*) {
        if (made) return;
        made = ObjectHandle(Scene::Create("child"));
        made.get()->AddComponent<Probe>("c");
        spawner->Destroy();  // deferred: this update still finishes, the child lives on
    };
    RunFrames(1);
    // The child wakes inside the spawner's Update, but its Start waits for the next tick, while
    // the spawner's closing hooks come before this tick ends.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "c.Awake",
                                                 "c.OnEnable", "s.OnDisable", "s.OnDestroy"}));
    g_calls.clear();
    RunFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Start", "c.Update"}));
    EXPECT_TRUE(made.get());
}

TEST_F(SceneLifecycle, ChildrenSteppedByTheirOwnerAreLeftOutOfTheWalkButStillStart) {
    g_calls.clear();
    SceneObject* owner = Scene::Create("owner");
    owner->AddComponent<Probe>("o");
    owner->AddChild("child")->AddComponent<Probe>("c");
    Scene::Create("after")->AddComponent<Probe>("a");
    owner->childrenSteppedByOwner = true;
    // Lets all three probes start. That the child did so too shows at the end, where its first
    // Update comes without a Start before it.
    RunFrames(1);
    g_calls.clear();
    RunFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"o.Update", "a.Update"}));
    g_calls.clear();
    owner->childrenSteppedByOwner = false;
    RunFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"o.Update", "c.Update", "a.Update"})) << "tree order again";
}

TEST_F(SceneLifecycle, DeactivatingAParentDisablesTheSubtreeAndInactiveChildrenStayAsleep) {
    g_calls.clear();
    SceneObject* parent = Scene::Create("p");
    SceneObject* child = parent->AddChild("c");
    child->SetActive(false);
    child->AddComponent<Probe>("c");
    EXPECT_TRUE(g_calls.empty());  // no Awake while inactive
    parent->SetActive(false);
    child->SetActive(true);
    // The child is now active in itself but its parent is not, so it must not wake yet.
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(g_calls.back(), "c.OnDisable");
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
}

// Logs only its two update hooks, which is why no Awake or Start for f appears in the expected
// lists.
class Follower : public Behaviour {
public:
    void Update() override { g_calls.push_back("f.Update"); }
    void LateUpdate() override { g_calls.push_back("f.LateUpdate"); }
};

TEST_F(SceneLifecycle, LateUpdateRunsAfterEveryUpdateOnlyForBehavioursThatHaveOne) {
    g_calls.clear();
    // f stands before a in the tree, so f.LateUpdate coming after a.Update cannot be a result of
    // tree order. In the same way a.Start precedes f.Update, because pending starts run ahead of
    // the updates.
    SceneObject* f = Scene::Create("f");
    f->AddComponent<Follower>();
    Scene::Create("a")->AddComponent<Probe>("a");
    RunFrames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "f.Update", "a.Update",
                                                 "f.LateUpdate", "f.Update", "a.Update", "f.LateUpdate"}));
    g_calls.clear();
    f->SetActive(false);
    RunFrames(1);
    f->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "f.Update", "a.Update", "f.LateUpdate"}));
    f->Destroy();
    RunFrames(2);  // a destroyed follower leaves the list safely
}

TEST_F(SceneLifecycle, DetachedTreesWaitUntilAttached) {
    g_calls.clear();
    auto detached = std::make_unique<SceneObject>("t");
    detached->AddComponent<Probe>("t");
    EXPECT_TRUE(g_calls.empty());
    // Takes ownership of the tree and wakes it within the call, with no tick needed.
    Scene::Root().AdoptChild(std::move(detached));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
}

TEST_F(SceneLifecycle, FindByPathAndWorldTransforms) {
    SceneObject* canvas = Scene::Create("MainCanvas");
    SceneObject* ui = canvas->AddChild("UI");
    EXPECT_EQ(Scene::Find("MainCanvas/UI"), ui);
    EXPECT_EQ(Scene::Find("MainCanvas/Nope"), nullptr);

    SceneObject* a = Scene::Create("a");
    a->localPosition = {2, 0, 0};
    a->localRotation = 90;
    a->localScale = {2, 2, 1};
    SceneObject* b = a->AddChild("b");
    b->localPosition = {1, 0, 0};
    // b's offset (1, 0) is doubled to (2, 0), turned 90 degrees to (0, 2) and moved by a's (2, 0),
    // giving (2, 2).
    EXPECT_NEAR(b->Position().x, 2, 1e-5);
    EXPECT_NEAR(b->Position().y, 2, 1e-5);
    // Passing true keeps the world place: with no parent left, the local position itself must
    // become (2, 2).
    b->SetParent(nullptr, true);
    EXPECT_NEAR(b->localPosition.x, 2, 1e-5);
    EXPECT_NEAR(b->localPosition.y, 2, 1e-5);
}

// World transforms are cached: a grandchild read once must see each later way its ancestors change.
TEST_F(SceneLifecycle, CachedWorldTransformsFollowEveryChangeAbove) {
    SceneObject* a = Scene::Create("a");
    SceneObject* b = a->AddChild("b");
    SceneObject* c = b->AddChild("c");
    c->localPosition = {1, 0, 0};
    SceneObject* other = Scene::Create("other");
    other->localPosition = {0, 10, 0};
    struct Case {
        const char* what;
        std::function<void()> change;
        Vec2 expected;  ///< c's world position afterwards
        float rotation, scaleX;
    };
    // The changes add up, each starting from the tree the last one left. In the scaling case c is
    // at (1, 2) seen from a, doubled to (2, 4), turned to (-4, 2) and moved by (5, 0), giving (1,
    // 2). Re-parenting passes false, so b keeps its local (0, 2) and c lands at (0, 10) + (0, 2) +
    // (1, 0) = (1, 12).
    const Case cases[] = {
        {"grandparent moved", [&] { a->localPosition = {5, 0, 0}; }, {6, 0}, 0, 1},
        {"one axis of the parent", [&] { b->localPosition.SetY(2); }, {6, 2}, 0, 1},
        {"grandparent turned", [&] { a->localRotation += 90; }, {3, 1}, 90, 1},
        {"grandparent scaled", [&] { a->localScale = {2, 2, 1}; }, {1, 2}, 90, 2},
        {"parent re-parented", [&] { b->SetParent(other, false); }, {1, 12}, 0, 1},
        {"parent became a screen node", [&] { b->EnsureRect(); }, {1, 0}, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        (void)c->Position();  // cached before the change
        k.change();
        EXPECT_NEAR(c->Position().x, k.expected.x, 1e-5);
        EXPECT_NEAR(c->Position().y, k.expected.y, 1e-5);
        EXPECT_NEAR(c->Rotation(), k.rotation, 1e-5);
        EXPECT_NEAR(c->LossyScale().x, k.scaleX, 1e-5);
    }
}

// The update pass skips parked objects and still subtrees from the parent's side: each way such an
// object, or one deep in a still subtree, can come to need its update again must bring it back.
TEST_F(SceneLifecycle, SkippedObjectsWakeWhenTheyNeedUpdatesAgain) {
    struct Case {
        const char* what;
        std::function<void(SceneObject* still)> wake;
        const char* expected;  ///< the probe that must then update
    };
    const Case cases[] = {
        {"a behaviour added", [](SceneObject* o) { o->AddComponent<Probe>("added"); }, "added.Update"},
        {"a child added", [](SceneObject* o) { o->AddChild("kid")->AddComponent<Probe>("kid"); }, "kid.Update"},
        {"re-parented with an updating child",
         [](SceneObject* o) {
             SceneObject* other = Scene::Create("other");
             other->AddComponent<Probe>("moved");
             other->SetParent(o);
         },
         "moved.Update"},
    };
    // Depth 0 wakes a direct child of pool. Depth 2 leaves two still objects between pool and the
    // one woken, so the wake has to carry up through them.
    for (int depth : {0, 2})
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.what) + " at depth " + std::to_string(depth));
        SceneObject* pool = Scene::Create("pool");
        SceneObject* still = pool->AddChild("still");
        still->AddComponent<Behaviour>();  // the empty base Update: still after one tick
        for (int d = 0; d < depth; ++d) {
            still = still->AddChild("deeper");
            still->AddComponent<Behaviour>();
        }
        SceneObject* parked = pool->AddChild("parked");
        parked->AddComponent<Probe>("parked");
        parked->SetActive(false);
        // Gives the walk time to find the subtree still and leave it out before anything is woken.
        RunFrames(2);
        g_calls.clear();
        k.wake(still);
        parked->SetActive(true);
        RunFrames(2);
        int woke = 0, parkedUpdates = 0;
        for (const std::string& c : g_calls) {
            woke += c == k.expected;
            parkedUpdates += c == "parked.Update";
        }
        // Two ticks must give exactly two updates: one would mean a wake that came a tick late,
        // more would mean a double visit.
        EXPECT_EQ(woke, 2);
        EXPECT_EQ(parkedUpdates, 2);
        pool->Destroy();
        RunFrames(1);
    }
}

TEST_F(SceneLifecycle, HandlesOfReusedSlotsStayNull) {
    SceneObject* a = Scene::Create("a");
    ObjectHandle h(a);
    a->Destroy();
    RunFrames(1);
    SceneObject* b = Scene::Create("b");  // may take the freed slot
    // The old handle must not come to mean b, even if b now sits in a's slot, while a fresh handle
    // to b must work.
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_EQ(ObjectHandle(b).get(), b);
}
}  // namespace
