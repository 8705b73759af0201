#pragma once
// The game's named pool: one component holding copies of many templates,
// found by the template's name (its scene-object name). Copies are made when
// the pool starts (minimumCount each), by PreInstantiate, and whenever no
// free copy is left; they are never destroyed by the pool. A copy is free
// when it is inactive in itself and not marked used, so one given back
// without deactivation is not handed out again until it is deactivated.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiEvent.h"

namespace quorvanta {

struct PooledTemplateModel {
    platform::Ref<platform::GameObject> objectTemplate;
    int minimumCount = 1;

    // A list set in a scene file: [{"objectTemplate": <template>, "minimumCount": 2}, ...],
    // the template given as Templates::Read takes it; `into` must outlive the scene's build.
    static void ReadList(platform::SceneFields& fields, const std::string& key, std::vector<PooledTemplateModel>& into);
};

class ObjectPool : public platform::Component {
public:
    // The position of a model is its type index.
    std::vector<PooledTemplateModel> pooledTemplateModels;
    std::map<int, std::vector<platform::Ref<platform::GameObject>>> objects;
    std::map<std::string, int> objectNames;

    void Deserialize(platform::SceneFields& fields) override;
    void Start() override;

    // Raised when the pool has started.
    platform::UiEvent<> OnPoolLoaded;

    // A copy under the pool at local position zero and scale one, injected
    // through the current scene's container, named as its template.
    platform::GameObject* NewInstance(platform::GameObject* objectTemplate);
    // The part of the name before its first "(" when it holds "(Clone)"; else the name.
    static std::string RemoveCloneSubstring(const std::string& nameWithClone);

    // A free copy of the named template (a "(Clone)" tail is ignored), else a
    // new one; set active or not as asked and marked used. Null for a name no
    // template has.
    platform::GameObject* getObject(const std::string& name, bool active = true);
    platform::GameObject* getObject(int type, bool active = true);
    // Gives a copy back: after `delay` seconds when above 0; deactivated when
    // `disable`; back under the pool one frame later when parented elsewhere,
    // unless handed out again meanwhile.
    void unloadObject(platform::GameObject* t, bool disable = true, float delay = 0);
    // Gives a copy back under the pool at once.
    void unloadObjectNow(platform::GameObject* t, bool disable = true);
    // Makes sure each template has at least its model's count of copies (used
    // and free), learning templates it did not know; the stored minimum becomes the given one.
    void PreInstantiate(const std::vector<PooledTemplateModel>& models);

    // Whether the pool knows the copy, and whether it is out.
    bool IsKnown(const platform::GameObject* copy) const;
    bool IsUsed(const platform::GameObject* copy) const;

private:
    struct Use {
        platform::Ref<platform::GameObject> copy;
        bool used = false;
    };
    static uint64_t Key(const platform::GameObject* o);
    void AddFreeCopies(int type, int count);
    void SetUsed(platform::GameObject* copy, bool used);
    platform::Routine UnloadObjectTask(platform::Ref<platform::GameObject> t, bool disable, float delay);
    platform::Routine WaitAndMoveBack(platform::Ref<platform::GameObject> t);

    std::map<uint64_t, Use> usedObjects;  // by object id, so a destroyed copy never matches a new one
};

}  // namespace quorvanta
