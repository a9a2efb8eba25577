#pragma once
#include <deque>
#include <map>
#include <vector>
#include <string>

#include "platform/SceneObject.h"

/// One pool's record: its tag (also the template's name) and the batch size it grows by.
struct Pool {
    std::string tag;
    std::string templateName;
    int32_t size = 0;
};

/// Inactive copies of templates kept for reuse, keyed by tag. Grows by whole batches when a
/// request finds its queue empty; never shrinks. Hands out the oldest returned object first.
class ObjectPool {
public:
    static ObjectPool* GetInstance();

    /// Registers a pool and fills it once; a tag already registered is left as it is.
    void SetBulletPool(const std::string& tag, int32_t size);
    void CreatePoolObjects(const Pool& pool);
    /// The oldest inactive object of the tag, activated; null for an unregistered tag.
    SceneObject* GetObject(const std::string& tag);
    /// Deactivates obj and queues it; under an unregistered tag it is destroyed.
    void DesObject(const std::string& tag, SceneObject* obj);
    void RemoveBulletPool(const std::string& tag);

    bool IsRegistered(const std::string& tag) const { return pools_.count(tag) > 0; }
    size_t QueuedCount(const std::string& tag) const;
    /// Objects of the tag that are out of the pool now (taken and not yet handed back).
    size_t HandedOutCount(const std::string& tag) const;
    /// Every registered tag, sorted.
    std::vector<std::string> Tags() const;

    /// Parent of every pooled object ("ObjectPool" at the scene root).
    static SceneObject* Parent();
    /// Forgets every pool (tests build a fresh world).
    static void ResetForTests();
    /// Destroys every pooled object and forgets every pool (a new battle world).
    static void DestroyAll();

private:
    std::map<std::string, Pool> pools_;
    std::map<std::string, std::deque<ObjectHandle>> poolDic_;
    std::map<std::string, std::vector<ObjectHandle>> made_;  ///< every copy the pool created, per tag
    static inline ObjectPool* m_instance = nullptr;
    static inline ObjectHandle m_objParent;
};
