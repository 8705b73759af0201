#pragma once
// Marks a collider of the map as something the player can tap: what it is,
// the farm slot it belongs to and, for belts, the kitchen it stands for.
//
//   {"type": "SelectController", "selectType": "CONVEYOR_BELT", "farmTypeIndex": 0, "elementIndex": 0}
#include <string>

#include "platform/scene/Component.h"

namespace quorvanta {

class SelectController : public platform::Component {
public:
    enum class eType {
        CONVEYOR_BELT = 0,
        LABORATORY = 1,
        SILO = 2,
        SHIPPING_DEPOT = 3,
        KITCHEN = 4,
        BIRD = 5,
        PRODUCTION = 6,
        QUEST = 7,
        PRESTIGE = 8,
        NONE = 9,
        INVALID = 10,
        IDLE_EVENT = 11,
    };

    eType type = eType::NONE;
    int farmTypeIndex = 0;
    int elementIndex = 0;

    // "selectType" by name or number; an unknown name is logged and leaves NONE.
    void Deserialize(platform::SceneFields& fields) override;
    static bool TypeFromName(const std::string& name, eType& out);
};

}  // namespace quorvanta
