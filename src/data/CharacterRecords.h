#pragma once
// Character definitions of the static game data (map "characters"), and the
// character and player records of the player state. A character's level and
// experience are observable: a merged reply notifies their subscribers.
#include <string>
#include <vector>

#include "data/DataRecord.h"
#include "kernel/json/JsonConverters.h"
#include "platform/ReactiveProperty.h"

namespace corebase {

struct CharacterStaticModel : DataRecord {
    std::string id;
    std::string name;
    std::string view;
    int rarity = 0;
    int max_level = 0;
    std::vector<std::string> evolution_items;
    std::vector<int> evolution_quantity;
    std::vector<std::string> evolution_resources =
        std::vector<std::string>(10);  // ten empty entries when absent
    std::vector<int> evolution_amounts;
    std::string evolution_target;  // id of the character it evolves into; empty when none
    std::vector<int> experience_required;
    std::string exp_curve;  // leveling curve id
    std::vector<int> hp;    // minimum, maximum
    std::string hp_curve;   // leveling curve id

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("name", name);
        v("view", view);
        v("rarity", rarity);
        v("max_level", max_level);
        v("evolution_items", evolution_items);
        v("evolution_quantity", evolution_quantity);
        v("evolution_resources", evolution_resources);
        v("evolution_amounts", evolution_amounts);
        v("evolution_target", evolution_target);
        v("experience_required", experience_required);
        v("exp_curve", exp_curve);
        v("hp", hp);
        v("hp_curve", hp_curve);
    }
};

struct CharacterDynamicModel : DataRecord {
    std::string id;
    std::string templateId;
    platform::IntReactiveProperty level;
    platform::IntReactiveProperty xp;
    int fragments = 0;
    int current_health = 0;
    std::vector<std::string> equipped_items;
    std::vector<std::string> inventories;  // inventory instance ids

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("templateId", templateId);
        v("level", level);
        v("xp", xp);
        v("fragments", fragments);
        v("current_health", current_health);
        v("equipped_items", equipped_items);
        v("inventories", inventories);
    }
};

struct PlayerDynamicModel : DataRecord {
    std::vector<std::string> ownedCharactersId;
    std::vector<std::string> ownedItemsId;
    std::vector<std::string> ownedBuildingsId;

    template <typename V>
    void Visit(V& v) {
        v("ownedCharactersId", ownedCharactersId);
        v("ownedItemsId", ownedItemsId);
        v("ownedBuildingsId", ownedBuildingsId);
    }
};

}  // namespace corebase
