#pragma once
// Method calls that scene data binds to an event, in order:
//
//   "onClick": [{"target": "ShopPopup", "method": "OnCloseButtonClick"},
//               {"target": "MenuProvider", "method": "OnGameEvent", "argument": "M_ShopPopup"}]
//
// The target is resolved like any reference of the scene; the method is looked
// up by name in the component registry on the target's components when the
// event is raised.
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace platform {

class SceneFields;

class SceneCalls {
public:
    void Read(SceneFields& fields, const std::string& key);
    // Appends a call made in code (tests, tools).
    void Add(GameObject* target, std::string method, std::optional<std::string> argument = std::nullopt);
    // `argument` is used by calls whose binding gives none. Missing targets and
    // unknown methods are logged and skipped.
    void Invoke(const std::string* argument = nullptr) const;
    size_t size() const { return calls_.size(); }

private:
    struct Call {
        std::string targetName;
        Ref<GameObject> target;
        std::string method;
        std::optional<std::string> argument;
    };
    std::vector<Call> calls_;
};

}  // namespace platform
