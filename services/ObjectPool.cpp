/*
 * Keeps inactive template copies in a queue per tag, so that frequent objects are reused instead
 * of rebuilt. SetBulletPool registers a tag and builds the first batch, GetObject takes from the
 * front of the queue, and DesObject puts back at the end. Only handles are stored, so an object
 * destroyed elsewhere reads as null and is skipped.
 */
#include "services/ObjectPool.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Templates.h"

ObjectPool* ObjectPool::GetInstance() {
    if (!m_instance) m_instance = new ObjectPool();
    // Rebuilds the parent if the scene that held it is gone.
    Parent();
    return m_instance;
}

SceneObject* ObjectPool::Parent() {
    if (!m_objParent.get()) m_objParent = ObjectHandle(Scene::Create("ObjectPool"));
    return m_objParent.get();
}

void ObjectPool::SetBulletPool(const std::string& tag, int32_t size) {
    if (pools_.count(tag)) return;
    CreatePoolObjects(Pool{tag, tag, size});
}

void ObjectPool::CreatePoolObjects(const Pool& pool) {
    // Also called to refill a registered tag; then only new copies are added.
    if (!pools_.count(pool.tag)) {
        pools_[pool.tag] = pool;
        poolDic_[pool.tag];
    }
    auto& queue = poolDic_[pool.tag];
    for (int32_t i = 0; i < pool.size; ++i) {
        auto copy = Templates::Build(pool.templateName);
        if (!copy) continue;  // a missing template yields copies of nothing
        SceneObject* obj = Parent()->AdoptChild(std::move(copy));
        obj->SetActive(false);
        queue.push_back(ObjectHandle(obj));
        made_[pool.tag].push_back(ObjectHandle(obj));
    }
}

SceneObject* ObjectPool::GetObject(const std::string& tag) {
    auto q = poolDic_.find(tag);
    if (q == poolDic_.end()) return nullptr;
    auto& queue = q->second;
    // Objects destroyed behind the pool's back (a scene reset) are dropped.
    while (!queue.empty() && !queue.front().get()) queue.pop_front();
    if (queue.empty()) {
        auto rec = pools_.find(tag);
        // pools_ and poolDic_ are filled and erased together, so a queue normally has its record.
        if (rec == pools_.end()) {
            Log::Error("对象池对象为空！");
            return nullptr;
        }
        // Grows by a full batch: with size 20, a 21st object in use at once builds 20 more.
        CreatePoolObjects(rec->second);
        while (!queue.empty() && !queue.front().get()) queue.pop_front();
        // Still empty when the template can't be built.
        if (queue.empty()) return nullptr;
    }
    SceneObject* obj = queue.front().get();
    queue.pop_front();
    obj->SetActive(true);
    return obj;
}

void ObjectPool::DesObject(const std::string& tag, SceneObject* obj) {
    if (!obj) return;
    obj->SetActive(false);
    auto q = poolDic_.find(tag);
    if (q == poolDic_.end()) {
        obj->Destroy();
        return;
    }
    // Duplicates aren't checked here; the caller must return an object once per taking.
    q->second.push_back(ObjectHandle(obj));
}

void ObjectPool::RemoveBulletPool(const std::string& tag) {
    auto q = poolDic_.find(tag);
    if (q == poolDic_.end()) return;
    // Only queued objects are destroyed. One still in use lives on until DesObject, which destroys
    // it because the tag is gone.
    for (auto& h : q->second)
        if (SceneObject* o = h.get()) o->Destroy();
    poolDic_.erase(q);
    pools_.erase(tag);
    made_.erase(tag);
}

size_t ObjectPool::QueuedCount(const std::string& tag) const {
    auto q = poolDic_.find(tag);
    if (q == poolDic_.end()) return 0;
    size_t n = 0;
    for (auto& h : q->second)
        if (h.get()) ++n;
    return n;
}

size_t ObjectPool::HandedOutCount(const std::string& tag) const {
    auto m = made_.find(tag);
    if (m == made_.end()) return 0;
    size_t n = 0;
    // Queued objects are always inactive, so the live active ones are exactly those taken.
    for (auto& h : m->second)
        if (SceneObject* o = h.get(); o && o->activeSelf()) ++n;
    return n;
}

std::vector<std::string> ObjectPool::Tags() const {
    std::vector<std::string> tags;
    for (auto& [tag, pool] : pools_) tags.push_back(tag);
    return tags;
}

void ObjectPool::DestroyAll() {
    if (SceneObject* parent = m_objParent.get()) parent->Destroy();
    ResetForTests();
}

void ObjectPool::ResetForTests() {
    // Pointers kept from GetInstance are invalid after this; the next call creates an empty pool.
    delete m_instance;
    m_instance = nullptr;
    m_objParent = {};
}
