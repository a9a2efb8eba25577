/*
 * Checks the life of pooled scene objects: a tag is registered with a batch size, objects are
 * taken from its queue and handed back, and the pool can be removed while some are still out.
 * Objects are built from the template registered under the same tag, and waiting ones sit inactive
 * under a shared parent. Destruction takes effect when a frame runs, so tests hold an ObjectHandle
 * and run one frame before looking.
 */
#include "TestWorld.h"
#include "platform/Templates.h"
#include "services/ObjectPool.h"

namespace {
class Pooling : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The pool is a single shared instance, so it is reset on both sides of each test.
        ObjectPool::ResetForTests();
        Templates::Register("Bullet_Test", [] { return std::make_unique<SceneObject>("Bullet_Test"); });
    }
    void TearDown() override {
        ObjectPool::ResetForTests();
        TestWorld::TearDown();
    }
};

TEST_F(Pooling, RegisteringTwiceKeepsTheFirstPool) {
    auto* pool = ObjectPool::GetInstance();
    pool->SetBulletPool("Bullet_Test", 3);
    pool->SetBulletPool("Bullet_Test", 10);
    // The second call's size of 10 is ignored and adds no objects.
    EXPECT_EQ(pool->QueuedCount("Bullet_Test"), 3u);
    SceneObject* first = ObjectPool::Parent()->GetChild(0);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->parent()->name, "ObjectPool");
}

TEST_F(Pooling, EmptyQueueGrowsByAWholeBatchAndReturnsComeBackOldestFirst) {
    auto* pool = ObjectPool::GetInstance();
    pool->SetBulletPool("Bullet_Test", 4);
    std::vector<SceneObject*> taken;
    for (int i = 0; i < 5; ++i) taken.push_back(pool->GetObject("Bullet_Test"));
    for (auto* o : taken) {
        ASSERT_TRUE(o);
        EXPECT_TRUE(o->activeSelf());
    }
    // Four were made up front; the fifth request found the queue empty, added another four and
    // took one, leaving 3.
    EXPECT_EQ(pool->QueuedCount("Bullet_Test"), 3u);
    EXPECT_EQ(pool->HandedOutCount("Bullet_Test"), 5u);
    for (auto* o : taken) pool->DesObject("Bullet_Test", o);
    EXPECT_EQ(pool->QueuedCount("Bullet_Test"), 8u);
    EXPECT_EQ(pool->HandedOutCount("Bullet_Test"), 0u);
    // Queue order: the three never taken, then the five in the order they came back.
    for (int i = 0; i < 3; ++i) pool->GetObject("Bullet_Test");
    EXPECT_EQ(pool->GetObject("Bullet_Test"), taken[0]);
}

TEST_F(Pooling, UnregisteredTagsGiveNothingAndDestroyWhatComesBack) {
    auto* pool = ObjectPool::GetInstance();
    EXPECT_EQ(pool->GetObject("Nope"), nullptr);
    // An unknown tag is a quiet null, with nothing written to the log.
    EXPECT_TRUE(Log::History().empty());
    SceneObject* stray = Scene::Create("stray");
    ObjectHandle h(stray);
    pool->DesObject("Nope", stray);
    RunFrames(1);
    EXPECT_FALSE(h.get());
}

TEST_F(Pooling, RemovedPoolDestroysQueuedObjectsAndLaterReturns) {
    auto* pool = ObjectPool::GetInstance();
    pool->SetBulletPool("Bullet_Test", 2);
    SceneObject* out = pool->GetObject("Bullet_Test");
    ObjectHandle outHandle(out);
    pool->RemoveBulletPool("Bullet_Test");
    RunFrames(1);
    EXPECT_FALSE(pool->IsRegistered("Bullet_Test"));
    // Removing the pool leaves objects in use alone; this one is destroyed only when it is handed
    // back.
    EXPECT_TRUE(outHandle.get());
    pool->DesObject("Bullet_Test", out);
    RunFrames(1);
    EXPECT_FALSE(outHandle.get());
}
}  // namespace
