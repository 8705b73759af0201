#pragma once
// The engine's components that are alive, in the order they were attached,
// with a list per type asked for: what finds the cameras, the graphics or the
// colliders every frame walks its own list, not every object. A type's list
// is built by one pass the first time the type is asked for and kept from
// then on, as components come and go. Taking a component out costs the same
// however many there are (its places are kept with it and left as holes);
// the holes go in one pass at the end of the frame (Compact).
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

class LiveComponents {
public:
    LiveComponents() = default;
    ~LiveComponents();
    LiveComponents(const LiveComponents&) = delete;
    LiveComponents& operator=(const LiveComponents&) = delete;

    void Add(Component* c);
    // Also when the component is deleted without being destroyed first.
    void Remove(Component* c);
    bool Holds(const Component* c) const { return c->live_ == this; }

    // Every component in attach order, with null where one was taken out
    // since the last Compact; indexes stay valid while it grows.
    const std::vector<Component*>& slots() const { return all_; }
    // Drops the holes (of the whole list and of the type lists).
    void Compact();

    // The live (not destroyed) components that are a T, in attach order.
    template <typename T>
    std::vector<T*> OfType() {
        const TypeList& list = ListOf(std::type_index(typeid(T)), &CastTo<T>);
        std::vector<T*> out;
        out.reserve(list.entries.size() - list.holes);
        for (const Entry& e : list.entries)
            if (e.component && !e.component->destroyed_) out.push_back(static_cast<T*>(e.as));
        return out;
    }

    // For the tests and benchmarks: how many type lists exist, and how many
    // places the type lists visited or moved (a measure of the work done).
    size_t typeListCount() const { return lists_.size(); }
    long long work() const { return work_; }

private:
    using Cast = void* (*)(Component*);
    struct Entry {
        Component* component;
        void* as;  // the component as the list's type
    };
    struct TypeList {
        Cast cast;
        std::vector<Entry> entries;
        size_t holes = 0;
    };

    template <typename T>
    static void* CastTo(Component* c) {
        return dynamic_cast<T*>(c);
    }
    const TypeList& ListOf(std::type_index type, Cast cast);
    void Join(uint32_t listIndex, Component* c);

    std::vector<Component*> all_;
    size_t holes_ = 0;
    std::vector<TypeList> lists_;
    std::unordered_map<std::type_index, uint32_t> listOfType_;
    long long work_ = 0;
};

}  // namespace platform
