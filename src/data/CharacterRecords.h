/*
 * Holds character and player data as plain records that refer to each other by id strings, not
 * pointers. Each record's Visit hands its fields to a visitor under fixed text keys, so one field
 * list serves any visitor type. A player's character names its definition through an id, and
 * Character later holds the two side by side.
 */
#pragma once
// Character templates of the static game data, and the character and player
// records of the player state.
#include <string>
#include <vector>

#include "data/DataRecord.h"
#include "platform/core/ReactiveProperty.h"

namespace corebase {

struct CharacterStaticModel : DataRecord {
    std::string id;
    std::string name;
    std::string view;
    int rarity = 0;
    int max_level = 0;
    std::vector<std::string> evolution_items;
    // Kept apart from evolution_items, and nothing here makes the two lengths agree, so check both
    // sizes before indexing them together.
    std::vector<int> evolution_quantity;
    // Ten empty entries when the data has none.
    std::vector<std::string> evolution_resources = std::vector<std::string>(10);
    std::vector<int> evolution_amounts;
    // Template id of the character this one evolves into; empty when none.
    std::string evolution_target;
    std::vector<int> experience_required;
    std::string exp_curve;
    std::vector<int> hp;  // minimum, maximum
    std::string hp_curve;

    // The arrays, handed out as copies.
    std::vector<int> HP() const { return hp; }
    // Two calls return two separate vectors, so take begin() and end() from one stored copy.
    std::vector<std::string> EvolutionItems() const { return evolution_items; }
    std::vector<int> EvolutionQuantity() const { return evolution_quantity; }
    std::vector<std::string> EvolutionResources() const { return evolution_resources; }
    std::vector<int> EvolutionAmount() const { return evolution_amounts; }
    std::vector<int> ExperienceRequired() const { return experience_required; }

    // Fields are passed by non-const reference, so a visitor can fill them as well as read them. A
    // new field needs a line here or visitors miss it, and renaming a member must leave its key
    // string unchanged.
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
    // Observable: setting notifies subscribers.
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
        // Passes the property object itself, not an int, so the visitor must accept
        // IntReactiveProperty.
        v("level", level);
        v("xp", xp);
        v("fragments", fragments);
        v("current_health", current_health);
        v("equipped_items", equipped_items);
        v("inventories", inventories);
    }
};

// Holds ids only, so a copy of this record shares no character, item or building with the
// original.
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
