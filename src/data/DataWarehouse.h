#pragma once
// The generic warehouse every concrete one derives from. A concrete
// warehouse overrides DoResolveReferences (the resolution of one entity,
// true here) and may override Register. Warnings carry the warehouse's class
// name, given by the concrete class. A walk must not outlive its warehouse,
// and entities must not be removed while one is under way (that throws).
#include <stdexcept>
#include <string>

#include "data/DataMaps.h"
#include "data/IWarehouse.h"
#include "kernel/collections/LinkedQueue.h"
#include "platform/core/Log.h"
#include "platform/core/Misuse.h"

namespace corebase {

template <typename T>
class DataWarehouse : public IWarehouse<T> {
public:
    using typename IWarehouse<T>::Entity;
    using typename IWarehouse<T>::Filter;

    explicit DataWarehouse(std::string className = "DataWarehouse") : className_(std::move(className)) {}

    // The entities whose references are not resolved yet, oldest first.
    kernel::LinkedQueue<Entity> FailedElements;

    const std::string& ClassName() const { return className_; }
    int Count() const { return static_cast<int>(dictionary_.size()); }

    void Register(const std::string& id, Entity entity) override {
        if (!entity)
            throw std::invalid_argument(className_ + "::Register: no entity for id " + id +
                                        "; make one first");
        if (dictionary_.contains(id)) {
            platform::Log::Warning("#Warehouse# Model element with id " + id + " is already in warehouse " +
                                   className_);
            return;
        }
        FailedElements.Enqueue(entity);
        dictionary_.emplace(id, std::move(entity));
    }

    void Unregister(const std::string& id) override {
        auto it = dictionary_.find(id);
        if (it == dictionary_.end()) {
            platform::Log::Warning("#Warehouse# Model elemen with id " + id +
                                   " is not registered in the warehouse " + className_);
            return;
        }
        FailedElements.Remove(it->second);
        dictionary_.erase(it);
        ++removals_;
    }

    void RegisterAndResolve(const std::string& id, Entity entity) override {
        Register(id, std::move(entity));
        ResolveReferences(id);
    }

    Entity Find(std::optional<std::string_view> id) const override {
        if (!id) return nullptr;
        auto it = dictionary_.find(*id);
        return it == dictionary_.end() ? nullptr : it->second;
    }

    WarehouseWalk<T> Find(Filter filter) const override {
        auto at = dictionary_.begin();
        return WarehouseWalk<T>(
            [this, at, filter = std::move(filter), stamp = removals_]() mutable -> Entity {
                if (stamp != removals_) {
                    platform::Misuse(className_ + ": entities were removed during a walk; collect them first");
                    return nullptr;  // the walk ends
                }
                while (at != dictionary_.end()) {
                    const Entity& e = (at++)->second;
                    if (!filter || filter(*e)) return e;
                }
                return nullptr;
            });
    }

    void Clear() override {
        dictionary_.clear();
        FailedElements.Clear();
        ++removals_;
    }

    // False for an id that is not registered.
    bool ResolveReferences(const std::string& id) override {
        Entity entity = Find(std::string_view(id));
        if (!entity) return false;
        bool resolved = DoResolveReferences(entity);
        if (resolved) FailedElements.Remove(entity);
        bool pass = ResolveFailed();
        return resolved || pass;
    }

    bool ResolveReferences(const Entity& entity) override { return entity && DoResolveReferences(entity); }

    bool ResolveAllReferences() override {
        FailedElements.Clear();
        bool failed = false;
        for (const auto& [id, entity] : dictionary_)
            if (!DoResolveReferences(entity)) {
                FailedElements.Enqueue(entity);
                failed = true;
            }
        return failed ? ResolveFailed() : true;
    }

    bool ResolvePending() override { return ResolveFailed() || ResolveFailed(); }

    bool ResolveFailed() override {
        bool failed = false;
        for (int n = FailedElements.Count(); n > 0; --n) {
            Entity entity = FailedElements.Dequeue();
            if (!DoResolveReferences(entity)) {
                FailedElements.Enqueue(entity);
                failed = true;
            }
        }
        return !failed;
    }

protected:
    // The resolution of one entity: true when all its references are set.
    virtual bool DoResolveReferences(const Entity&) { return true; }

private:
    std::string className_;
    IdMap<Entity> dictionary_;
    unsigned long removals_ = 0;
};

}  // namespace corebase
