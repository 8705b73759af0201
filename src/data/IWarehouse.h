#pragma once
// The id-keyed registry of the run-time entities of one kind. Entities are
// registered first and their references to other entities (often in other
// warehouses) resolved afterwards: ResolvePending after a batch of
// registrations, or ResolveAllReferences over everything. Walking a warehouse
// (range-for, Walk, Find with a filter) yields its entities in registration
// order.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace corebase {

// A lazy single-pass walk: each step goes on from where the last one stopped.
// Iterating it again goes on too; ask the warehouse for a new walk to start
// over.
template <typename T>
class WarehouseWalk {
public:
    using Entity = std::shared_ptr<T>;
    // `next` gives the following entity, or null at the end.
    explicit WarehouseWalk(std::function<Entity()> next)
        : next_(std::make_shared<std::function<Entity()>>(std::move(next))) {}

    Entity Next() { return (*next_)(); }

    class iterator {
    public:
        iterator() = default;
        iterator(std::shared_ptr<std::function<Entity()>> next, Entity current)
            : next_(std::move(next)), current_(std::move(current)) {}
        const Entity& operator*() const { return current_; }
        iterator& operator++() {
            current_ = (*next_)();
            return *this;
        }
        bool operator==(const iterator& o) const { return current_ == o.current_; }

    private:
        std::shared_ptr<std::function<Entity()>> next_;
        Entity current_;
    };
    iterator begin() { return iterator(next_, Next()); }
    iterator end() { return iterator(); }

private:
    std::shared_ptr<std::function<Entity()>> next_;
};

template <typename T>
class IWarehouse {
public:
    using Entity = std::shared_ptr<T>;
    using Filter = std::function<bool(const T&)>;
    virtual ~IWarehouse() = default;

    // Stores the entity and queues it as unresolved; an id already registered
    // is refused with a warning and the earlier entity stays.
    virtual void Register(const std::string& id, Entity entity) = 0;
    // An id that is not registered is refused with a warning.
    virtual void Unregister(const std::string& id) = 0;
    virtual void RegisterAndResolve(const std::string& id, Entity entity) = 0;
    // None for a missing id argument or an id that is not registered.
    virtual Entity Find(std::optional<std::string_view> id) const = 0;
    // The entities for which the filter holds, lazily.
    virtual WarehouseWalk<T> Find(Filter filter) const = 0;
    virtual void Clear() = 0;
    virtual bool ResolveReferences(const std::string& id) = 0;
    virtual bool ResolveReferences(const Entity& entity) = 0;
    virtual bool ResolveAllReferences() = 0;
    // At most two passes over the unresolved entities.
    virtual bool ResolvePending() = 0;
    // One pass over the unresolved entities.
    virtual bool ResolveFailed() = 0;

    WarehouseWalk<T> Walk() const {
        return Find([](const T&) { return true; });
    }
    typename WarehouseWalk<T>::iterator begin() const { return Walk().begin(); }
    typename WarehouseWalk<T>::iterator end() const { return {}; }
};

}  // namespace corebase
