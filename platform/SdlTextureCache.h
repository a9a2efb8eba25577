#pragma once
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

/// Least-recently-used cache of GPU resources keyed by string, bounded by an estimated byte
/// budget. Entries own their textures; evicting destroys them.
template <class Entry>
class SdlTextureCache {
public:
    explicit SdlTextureCache(size_t budgetBytes) : m_budget(budgetBytes) {}

    /// The entry for key (now the most recently used), or null.
    Entry* Find(const std::string& key) {
        auto it = m_index.find(key);
        if (it == m_index.end()) return nullptr;
        m_order.splice(m_order.begin(), m_order, it->second);
        return &it->second->entry;
    }

    /// Stores entry under key, evicting the least recently used ones beyond the budget (never the
    /// new entry itself, so one oversized entry still works).
    Entry& Insert(const std::string& key, Entry entry, size_t bytes) {
        Erase(key);
        m_order.push_front(Node{key, std::move(entry), bytes});
        m_index[key] = m_order.begin();
        m_bytes += bytes;
        Trim();
        return m_order.front().entry;
    }

    /// Re-estimates an entry's size after something was added to it.
    void Resize(const std::string& key, size_t bytes) {
        auto it = m_index.find(key);
        if (it == m_index.end()) return;
        m_bytes = m_bytes - it->second->bytes + bytes;
        it->second->bytes = bytes;
        Trim();
    }

    /// A new byte budget, evicting at once what no longer fits.
    void SetBudget(size_t budgetBytes) {
        m_budget = budgetBytes;
        Trim();
    }

    void Clear() {
        m_index.clear();
        m_order.clear();
        m_bytes = 0;
    }
    size_t Bytes() const { return m_bytes; }
    size_t Count() const { return m_order.size(); }

private:
    struct Node {
        std::string key;
        Entry entry;
        size_t bytes = 0;
    };

    void Erase(const std::string& key) {
        auto it = m_index.find(key);
        if (it == m_index.end()) return;
        m_bytes -= it->second->bytes;
        m_order.erase(it->second);
        m_index.erase(it);
    }

    void Trim() {
        while (m_bytes > m_budget && m_order.size() > 1) {
            Node& last = m_order.back();
            m_bytes -= last.bytes;
            m_index.erase(last.key);
            m_order.pop_back();
        }
    }

    size_t m_budget;
    size_t m_bytes = 0;
    std::list<Node> m_order;  // most recently used first
    std::unordered_map<std::string, typename std::list<Node>::iterator> m_index;
};
