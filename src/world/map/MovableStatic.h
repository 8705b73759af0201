#pragma once
// Freezes the children of its object into one static copy for cheaper
// drawing, and thaws them again. Freezing copies every child, in order,
// under a "[Static Copy]" child (each copy named like its child followed by
// "[Static]", at the same place), remembers which children were active and
// deactivates them; thawing destroys the copy and gives each child its
// remembered active flag. It freezes on its first frame.
#include <map>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace quorvanta {

class MovableStatic : public platform::Component {
public:
    enum class EState { Movable = 0, Static = 1 };
    static constexpr const char* kStaticCopyName = "[Static Copy]";

    EState State = EState::Movable;
    platform::Ref<platform::GameObject> _staticCopy;
    std::map<std::string, bool> _cachedState;

    void Start() override { MakeStatic(); }
    void MakeStatic();
    void MakeMovable();

private:
    platform::GameObject* FindStaticCopy() const;
};

}  // namespace quorvanta
