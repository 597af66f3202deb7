#pragma once
// Two-level map (key1 -> key2 -> value). Reading a missing first-level key
// adds an empty inner map, so callers can fill it in place.
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace bellhop {

template <typename T1, typename T2, typename T3>
class MultiKeyDictionary {
public:
    using Inner = std::map<T2, T3>;
    using Outer = std::map<T1, Inner>;

    Inner& operator[](const T1& key1) { return entries[key1]; }
    Inner& Get(const T1& key1) { return entries[key1]; }

    // Read-only lookup that never inserts; nullptr when key1 is missing.
    const Inner* Find(const T1& key1) const {
        auto it = entries.find(key1);
        return it == entries.end() ? nullptr : &it->second;
    }

    void Set(const T1& key1, const T2& key2, T3 value) { entries[key1].insert_or_assign(key2, std::move(value)); }

    T3* TryGet(const T1& key1, const T2& key2) { return const_cast<T3*>(std::as_const(*this).TryGet(key1, key2)); }
    const T3* TryGet(const T1& key1, const T2& key2) const {
        const Inner* inner = Find(key1);
        if (inner == nullptr) return nullptr;
        auto it = inner->find(key2);
        return it == inner->end() ? nullptr : &it->second;
    }

    bool ContainsKey(const T1& key1) const { return entries.contains(key1); }
    bool ContainsKey(const T1& key1, const T2& key2) const { return TryGet(key1, key2) != nullptr; }

    // Removes one value; the (possibly now empty) inner map stays.
    bool Remove(const T1& key1, const T2& key2) {
        auto it = entries.find(key1);
        return it != entries.end() && it->second.erase(key2) > 0;
    }
    bool Remove(const T1& key1) { return entries.erase(key1) > 0; }

    void Clear() { entries.clear(); }

    std::vector<T1> Keys() const {
        std::vector<T1> keys;
        keys.reserve(entries.size());
        for (const auto& [key, inner] : entries) keys.push_back(key);
        return keys;
    }

    // Number of first-level keys.
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    typename Outer::iterator begin() { return entries.begin(); }
    typename Outer::iterator end() { return entries.end(); }
    typename Outer::const_iterator begin() const { return entries.begin(); }
    typename Outer::const_iterator end() const { return entries.end(); }

private:
    Outer entries;
};

}  // namespace bellhop
