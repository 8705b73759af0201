/*
 * Serves copies of several templates, each template known by a type number that is its position in
 * pooledTemplateModels. Start builds two lookups from that list, objectNames from name to type and
 * objects from type to copies, and makes the first copies. getObject by name resolves the type and
 * passes on to getObject by type, which reuses a free copy or makes one. The unload methods clear
 * the used mark that getObject set, and that mark, kept by object id in usedObjects, decides with
 * the active state whether a copy can go out again.
 */
#include "presentation/pools/QuorvantaObjectPool.h"

#include <nlohmann/json.hpp>

#include "kernel/di/InjectionSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"
#include "platform/scene/Templates.h"
#include "presentation/InjectedCopy.h"

namespace quorvanta {

namespace {
const std::string kCloneTail = "(Clone)";
}

void PooledTemplateModel::ReadList(platform::SceneFields& fields, const std::string& key,
                                   std::vector<PooledTemplateModel>& into) {
    const auto* models = fields.Raw(key);
    if (!models || !models->is_array()) return;
    // Sized once up front because the template callbacks write by index and may run later;
    // shrinking the list before then would leave them a bad index. An entry that is not an object
    // keeps the defaults, no template and a count of 1.
    into.assign(models->size(), {});
    for (size_t i = 0; i < models->size(); ++i) {
        const auto& m = (*models)[i];
        if (!m.is_object()) continue;
        into[i].minimumCount = m.value("minimumCount", 1);
        if (auto it = m.find("objectTemplate"); it != m.end())
            platform::Templates::ReadValue(fields, *it, [&into, i](platform::GameObject* t) {
                into[i].objectTemplate = t;
            });
    }
}

void ObjectPool::Deserialize(platform::SceneFields& fields) {
    PooledTemplateModel::ReadList(fields, "pooledTemplateModels", pooledTemplateModels);
}

uint64_t ObjectPool::Key(const platform::GameObject* o) {
    auto id = o->Id();
    // Index in the high half, generation in the low: index 2 with generation 5 gives 2 *
    // 4294967296 + 5 = 8589934597. A reused index with a new generation therefore gets another
    // key.
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

void ObjectPool::Start() {
    objects.clear();
    objectNames.clear();
    for (size_t i = 0; i < pooledTemplateModels.size(); ++i) {
        int type = static_cast<int>(i);
        // The slot is made even when the template is missing, so later types still match their
        // positions in the list.
        objects[type] = {};
        const auto& model = pooledTemplateModels[i];
        if (!model.objectTemplate) {
            platform::Log::Error("Object pool '" + name() + "' has no template at index " + std::to_string(i));
            continue;
        }
        const std::string& templateName = model.objectTemplate->name();
        // emplace leaves an existing name alone, so a second template of that name can be reached
        // by type only. It still gets its copies.
        if (!objectNames.emplace(templateName, type).second)
            platform::Log::Error("Object pool '" + name() + "' holds the template '" + templateName +
                                 "' twice; the name finds the first");
        AddFreeCopies(type, model.minimumCount);
    }
    OnPoolLoaded.Invoke();
}

void ObjectPool::AddFreeCopies(int type, int count) {
    const auto& model = pooledTemplateModels[static_cast<size_t>(type)];
    for (int n = 0; n < count; ++n) {
        platform::GameObject* copy = NewInstance(model.objectTemplate.Get());
        // One failed copy ends the batch, as the remaining rounds would use the same template.
        if (!copy) return;
        copy->SetActive(false);
        objects[type].emplace_back(copy);
        SetUsed(copy, false);
    }
}

platform::GameObject* ObjectPool::NewInstance(platform::GameObject* objectTemplate) {
    auto container = kernel::InjectionSystem::Container();
    platform::GameObject* copy = presentation::InstantiateInjected(objectTemplate, gameObject(), container.get());
    if (!copy) return nullptr;
    copy->transform.localPosition = {};
    copy->transform.localScale = {1, 1, 1};
    copy->SetName(RemoveCloneSubstring(copy->name()));
    return copy;
}

std::string ObjectPool::RemoveCloneSubstring(const std::string& nameWithClone) {
    if (nameWithClone.find(kCloneTail) == std::string::npos) return nameWithClone;
    // "Coin(Clone)" has its first parenthesis at 4 and becomes "Coin"; "Box(2)(Clone)" is cut at 3
    // and becomes "Box".
    return nameWithClone.substr(0, nameWithClone.find('('));
}

platform::GameObject* ObjectPool::getObject(const std::string& name, bool active) {
    std::string templateName = name;
    // Only a tail at the very end is dropped: "Coin(Clone)" has 11 characters, the tail 7, so the
    // first 4 remain.
    if (templateName.size() >= kCloneTail.size() &&
        templateName.compare(templateName.size() - kCloneTail.size(), kCloneTail.size(), kCloneTail) == 0)
        templateName.resize(templateName.size() - kCloneTail.size());
    auto it = objectNames.find(templateName);
    return it == objectNames.end() ? nullptr : getObject(it->second, active);
}

platform::GameObject* ObjectPool::getObject(int type, bool active) {
    auto list = objects.find(type);
    if (list == objects.end() || type < 0 || type >= static_cast<int>(pooledTemplateModels.size())) {
        platform::Log::Error("Object pool '" + name() + "' has no template of type " + std::to_string(type));
        return nullptr;
    }
    platform::GameObject* chosen = nullptr;
    for (const auto& ref : list->second) {
        platform::GameObject* copy = ref.Get();
        // Both tests matter: a copy given back while still active is unused but may be showing,
        // and one handed out with active false is inactive but taken.
        if (copy && !copy->activeSelf() && IsKnown(copy) && !IsUsed(copy)) {
            chosen = copy;
            break;
        }
    }
    if (!chosen) {
        chosen = NewInstance(pooledTemplateModels[static_cast<size_t>(type)].objectTemplate.Get());
        if (!chosen) return nullptr;
        // The new copy joins the list of its type, so it can be reused once it is given back.
        list->second.emplace_back(chosen);
    }
    chosen->SetActive(active);
    SetUsed(chosen, true);
    return chosen;
}

void ObjectPool::unloadObject(platform::GameObject* t, bool disable, float delay) {
    if (!t || !t->IsAlive()) return;
    if (delay > 0) {
        // The copy stays marked used during the wait, so it is not handed out before the delay is
        // over.
        StartRoutine(UnloadObjectTask(t, disable, delay));
        return;
    }
    if (disable) t->SetActive(false);
    // The routine reads the used mark only after its one-frame wait, so clearing the mark on the
    // next line is early enough.
    if (t->parent() != gameObject()) StartRoutine(WaitAndMoveBack(t));
    SetUsed(t, false);
}

platform::Routine ObjectPool::UnloadObjectTask(platform::Ref<platform::GameObject> t, bool disable, float delay) {
    co_await platform::WaitSeconds(delay);
    // If the copy was destroyed during the wait the reference gives null and unloadObject returns;
    // the delay of 0 keeps it from waiting again.
    unloadObject(t.Get(), disable, 0);
}

platform::Routine ObjectPool::WaitAndMoveBack(platform::Ref<platform::GameObject> t) {
    co_await platform::NextFrame();
    // Checked after the wait because getObject may have handed the copy out in between, and moving
    // it then would take it from its new parent.
    if (auto* copy = t.Get(); copy && IsKnown(copy) && !IsUsed(copy)) copy->SetParent(gameObject());
}

void ObjectPool::unloadObjectNow(platform::GameObject* t, bool disable) {
    if (!t || !t->IsAlive()) return;
    if (disable) t->SetActive(false);
    t->SetParent(gameObject());
    SetUsed(t, false);
}

void ObjectPool::PreInstantiate(const std::vector<PooledTemplateModel>& models) {
    for (const auto& model : models) {
        if (!model.objectTemplate) continue;
        const std::string& templateName = model.objectTemplate->name();
        int type;
        if (auto it = objectNames.find(templateName); it != objectNames.end()) {
            type = it->second;
        } else {
            // The size before the push is the new entry's position, which keeps type and index
            // equal.
            type = static_cast<int>(pooledTemplateModels.size());
            pooledTemplateModels.push_back({model.objectTemplate, 0});
            objectNames[templateName] = type;
            objects[type] = {};
        }
        // Counts used and free copies alike: a minimum of 5 with 3 in the list makes 2 more, and a
        // minimum of 2 makes none.
        int have = static_cast<int>(objects[type].size());
        if (model.minimumCount > have) AddFreeCopies(type, model.minimumCount - have);
        // The stored minimum may go down as well as up; lowering it removes no copies.
        pooledTemplateModels[static_cast<size_t>(type)].minimumCount = model.minimumCount;
    }
}

// Writing either value also makes the copy known, which is why AddFreeCopies records false for new
// ones.
void ObjectPool::SetUsed(platform::GameObject* copy, bool used) { usedObjects[Key(copy)] = {copy, used}; }

bool ObjectPool::IsKnown(const platform::GameObject* copy) const {
    return copy && usedObjects.count(Key(copy)) != 0;
}

bool ObjectPool::IsUsed(const platform::GameObject* copy) const {
    auto it = copy ? usedObjects.find(Key(copy)) : usedObjects.end();
    return it != usedObjects.end() && it->second.used;
}

}  // namespace quorvanta
