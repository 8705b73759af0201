#pragma once
// The description a laboratory object carries of its scientists' spots: for
// each spot the action done there and its animation. The first list serves
// the regular scientist, the second the premium one.
//
//   {"type": "LaboratoryStaticModel",
//    "positions": [{"action": "IDLE", "position": "Lab/Idle", "animationName": "Idle"}, ...],
//    "positionsScientist2": [...]}
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace quorvanta {

class LaboratoryStaticModel : public platform::Component {
public:
    enum class eTYPE_SCIENTIST_ACTTION { IDLE = 0, BOARD = 1, PC = 2, MICRO = 3, MAX = 4 };

    struct ActionInfo {
        eTYPE_SCIENTIST_ACTTION action = eTYPE_SCIENTIST_ACTTION::IDLE;
        platform::Ref<platform::GameObject> position;
        std::string animationName;
    };

    std::vector<ActionInfo> positions;
    std::vector<ActionInfo> positionsScientist2;

    // An unknown action name is logged and reads as IDLE.
    void Deserialize(platform::SceneFields& fields) override;
};

}  // namespace quorvanta
