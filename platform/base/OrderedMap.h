/*
 * Keeps the entries in a vector and finds them through a hash map from key to vector position.
 * Lookups go through the hash map, iteration runs over the vector, and insertion and removal
 * update both.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace base {

// A dictionary enumerated in insertion order. Erase keeps the order of the rest.
template <typename K, typename V, typename Hash = std::hash<K>>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    void clear() {
        m_Entries.clear();
        m_Index.clear();
    }
    void reserve(size_t n) {
        m_Entries.reserve(n);
        m_Index.reserve(n);
    }

    // The key in the pair is writable here, but changing it would leave m_Index filed under the
    // old key.
    iterator begin() { return m_Entries.begin(); }
    iterator end() { return m_Entries.end(); }
    const_iterator begin() const { return m_Entries.begin(); }
    const_iterator end() const { return m_Entries.end(); }

    bool contains(const K& key) const { return m_Index.count(key) != 0; }

    // The pointer goes stale when an insertion reallocates the vector or an erase shifts entries.
    V* find(const K& key) {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
    }
    const V* find(const K& key) const {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
    }

    // Inserts at the end; false (and no change) when the key is present.
    bool insert(const K& key, V value) {
        // The size before the append is the new entry's position; a key already present leaves the
        // index untouched.
        auto [it, added] = m_Index.emplace(key, m_Entries.size());
        if (!added) return false;
        m_Entries.emplace_back(key, std::move(value));
        return true;
    }

    // Sets the value; a new key goes to the end, an existing one keeps its place.
    V& operator[](const K& key) {
        auto [it, added] = m_Index.emplace(key, m_Entries.size());
        // Merely reading a missing key also adds it, with a value-initialized V.
        if (added) m_Entries.emplace_back(key, V{});
        return m_Entries[it->second].second;
    }

    bool erase(const K& key) {
        auto it = m_Index.find(key);
        if (it == m_Index.end()) return false;
        size_t pos = it->second;
        m_Index.erase(it);
        m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(pos));
        // Entries behind the gap moved down one place: erasing A from A, B, C leaves B at 0 and C
        // at 1. The cost grows with the number of entries after the erased one.
        for (size_t i = pos; i < m_Entries.size(); ++i) m_Index[m_Entries[i].first] = i;
        return true;
    }

    // There is no range check; i must be below size().
    const value_type& at_index(size_t i) const { return m_Entries[i]; }
    value_type& at_index(size_t i) { return m_Entries[i]; }

private:
    std::vector<value_type> m_Entries;
    // Invariant: for each position i, the key of m_Entries[i] maps to i, and both containers have
    // the same size.
    std::unordered_map<K, size_t, Hash> m_Index;
};

}  // namespace base
