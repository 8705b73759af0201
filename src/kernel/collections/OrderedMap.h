#pragma once
// A map that walks its entries in the order they were first added, with
// hashed lookup. Replacing the value of a key keeps its place; erasing a key
// and adding it again puts it last. Entries never move in memory, so
// references and iterators stay valid until their own entry is erased.
//
// The static and dynamic containers and the warehouses key their records by
// id in it, so "the first pack with this sku" or "the entities in
// registration order" mean what they say. Text keys can be looked up by
// std::string_view without making a string.
#include <cstddef>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kernel {

template <typename K, typename V>
class OrderedMap {
    // Text keys are indexed by a view of the key held in the entry itself.
    static constexpr bool kTextKey = std::is_same_v<K, std::string>;
    using IndexKey = std::conditional_t<kTextKey, std::string_view, K>;

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = size_t;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) emplace(e.first, e.second);
    }
    OrderedMap(const OrderedMap& other) {
        for (const auto& e : other) emplace(e.first, e.second);
    }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            OrderedMap copy(other);
            swap(copy);
        }
        return *this;
    }
    // Moving keeps the entries where they are, so the index stays right.
    OrderedMap(OrderedMap&& other) = default;
    OrderedMap& operator=(OrderedMap&& other) = default;

    void swap(OrderedMap& other) noexcept {
        entries_.swap(other.entries_);
        index_.swap(other.index_);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void clear() {
        index_.clear();
        entries_.clear();
    }

    iterator find(const IndexKey& key) {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : it->second;
    }
    const_iterator find(const IndexKey& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : const_iterator(it->second);
    }
    bool contains(const IndexKey& key) const { return index_.count(key) != 0; }
    size_t count(const IndexKey& key) const { return index_.count(key); }

    // The value of a key that must be present.
    V& at(const IndexKey& key) {
        auto it = find(key);
        if (it == end())
            throw std::out_of_range("OrderedMap::at: the key is not in the map; check contains first");
        return it->second;
    }
    const V& at(const IndexKey& key) const { return const_cast<OrderedMap&>(*this).at(key); }

    // Adds the key last with a value made from `args`, unless it is present.
    template <typename... Args>
    std::pair<iterator, bool> try_emplace(K key, Args&&... args) {
        if (auto it = find(key); it != end()) return {it, false};
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        auto last = std::prev(entries_.end());
        index_.emplace(IndexKey(last->first), last);
        return {last, true};
    }
    std::pair<iterator, bool> emplace(K key, V value) {
        return try_emplace(std::move(key), std::move(value));
    }
    // Sets the value of the key, which keeps its place when present.
    std::pair<iterator, bool> insert_or_assign(K key, V value) {
        auto [it, added] = try_emplace(std::move(key));
        it->second = std::move(value);
        return {it, added};
    }
    V& operator[](K key) { return try_emplace(std::move(key)).first->second; }

    // Removes the entry; the others keep their order.
    iterator erase(const_iterator position) {
        index_.erase(IndexKey(position->first));
        return entries_.erase(position);
    }
    size_t erase(const IndexKey& key) {
        auto it = find(key);
        if (it == end()) return 0;
        erase(const_iterator(it));
        return 1;
    }

    // The keys, in order.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(entries_.size());
        for (const auto& e : entries_) keys.push_back(e.first);
        return keys;
    }

    // Same entries in the same order.
    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    std::list<value_type> entries_;
    std::unordered_map<IndexKey, iterator> index_;
};

}  // namespace kernel
