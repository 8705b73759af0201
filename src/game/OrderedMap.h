#pragma once
// An id-keyed map that remembers the order in which its keys were first
// added, as the designers' data lists them: "the first farm of that type",
// the research list of a farm and the event scan all walk the data in that
// order. Lookups are hashed; replacing a key's value keeps its position.
// The JSON system reads and writes it as a JSON object, in that order.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kernel/json/JsonCodec.h"

namespace quorvanta {

template <typename K, typename V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    iterator find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    const_iterator find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    bool contains(const K& key) const { return index_.count(key) != 0; }

    // Adds the key at the end with a default value when absent.
    std::pair<iterator, bool> try_emplace(K key) {
        if (auto it = index_.find(key); it != index_.end())
            return {entries_.begin() + static_cast<std::ptrdiff_t>(it->second), false};
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), V{});
        return {entries_.end() - 1, true};
    }
    // Adds or replaces; a replaced key keeps its position.
    void insert_or_assign(K key, V value) { try_emplace(std::move(key)).first->second = std::move(value); }
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    void clear() {
        entries_.clear();
        index_.clear();
    }

    // The keys in order.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(entries_.size());
        for (const auto& e : entries_) keys.push_back(e.first);
        return keys;
    }

private:
    std::vector<value_type> entries_;
    std::unordered_map<K, size_t> index_;
};

}  // namespace quorvanta

template <typename K, typename V>
struct kernel::JsonCodec<quorvanta::OrderedMap<K, V>> : kernel::JsonMapCodec<quorvanta::OrderedMap<K, V>> {};
