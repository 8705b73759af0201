/*
 * Keeps each model in two containers that must hold the same set: a map for lookup by id and a
 * vector for walking in the order of adding. Both are public, so a change made directly to one of
 * them breaks the match that AddModel, RemoveModel and Clear keep.
 */
#pragma once
// Runtime models by id (an IModelType's id), in the order they were added.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Misuse.h"

namespace quorvanta {

template <typename T>
class ModelManager {
public:
    // An id already present is a misuse.
    void AddModel(std::shared_ptr<T> model) {
        const int id = model->id();
        // The map is asked first, so a duplicate id leaves both containers unchanged.
        if (!modelFromId.emplace(id, model).second)
            return platform::Misuse("ModelManager: a model with the id " + std::to_string(id) +
                                    " is already added; remove it first");
        models.push_back(std::move(model));
    }
    // The pointer does not own the model; do not keep it past RemoveModel or Clear.
    T* GetModel(int id) const {
        auto it = modelFromId.find(id);
        return it == modelFromId.end() ? nullptr : it->second.get();
    }
    bool HasModel(int id) const { return modelFromId.count(id) != 0; }
    void RemoveModel(int id) {
        auto it = modelFromId.find(id);
        if (it == modelFromId.end()) return;
        // The vector goes first, because the comparison needs the pointer still held by the map
        // entry.
        for (auto m = models.begin(); m != models.end(); ++m)
            if (m->get() == it->second.get()) {
                models.erase(m);
                break;
            }
        modelFromId.erase(it);
    }
    void Clear() {
        modelFromId.clear();
        models.clear();
    }

    std::map<int, std::shared_ptr<T>> modelFromId;
    std::vector<std::shared_ptr<T>> models;
};

}  // namespace quorvanta
