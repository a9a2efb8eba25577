#pragma once
#include <functional>
#include <string>
#include <vector>

/// A list of callbacks bound to an object and one of its operations. Add appends; Remove takes
/// out the most recently added entry with the same object and operation; Raise calls every entry
/// in the order of adding (over a copy, so a handler may remove itself); raising an empty list
/// does nothing.
template <class... Args>
class EventList {
public:
    void Add(const void* owner, std::string operation, std::function<void(Args...)> fn) {
        entries_.push_back({owner, std::move(operation), std::move(fn)});
    }
    void Remove(const void* owner, const std::string& operation) {
        for (size_t i = entries_.size(); i-- > 0;)
            if (entries_[i].owner == owner && entries_[i].operation == operation) {
                entries_.erase(entries_.begin() + long(i));
                return;
            }
    }
    void Raise(Args... args) const {
        auto copy = entries_;
        for (auto& e : copy)
            if (e.fn) e.fn(args...);
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        const void* owner;
        std::string operation;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> entries_;
};
