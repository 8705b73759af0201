/*
 * Records how far the player has come in a quest or challenge, with the quest type held twice: as
 * saved text and as an enum for code to branch on. Visit carries only the text, so whoever loads a
 * record has to set the enum through ParseType. The name table below the struct ties the two
 * together.
 */
#pragma once
// The local progress record of the current quest or of a challenge, kept in
// the save. Its type is not written: it is parsed again from serializedType.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/EnumNames.h"

namespace quorvanta {

struct LocalQuestModel {
    // The name table below follows this order, so a new type needs its name at the same position.
    // MAX_TYPE stays last because kTypeCount is taken from it, here 18.
    enum class eType {
        FARM_PLANTS,
        RESEARCH_AMOUNT,
        MONEY_SECOND,
        TOMATO_EVOLUTION,
        BIRD_CATCH_1,
        TRANSPORT_CAPACITY,
        FARM_TIER,
        EPIC_AMOUNT,
        LIFETIME_MONEY,
        UNLOCK_BANANA_FARM,
        BANANA_EVOLUTION,
        CASH_MONEY,
        INFINITY_SEEDS,
        COCONUT_EVOLUTION,
        UNLOCK_COCONUT_FARM,
        WATERMELON_EVOLUTION,
        UNLOCK_WATERMELON_FARM,
        FARM_CHALLENGE,
        MAX_TYPE,
    };
    static constexpr int kTypeCount = static_cast<int>(eType::MAX_TYPE);
    static constexpr const char* QUEST_GROUP = "DEFAULT_QUEST";
    static constexpr const char* CHALLENGE_GROUP = "CHALLENGES";

    std::string id;
    std::string templateId;
    std::string serializedType;
    // Still FARM_PLANTS after a load, whatever serializedType says, until the text is parsed.
    eType type = eType::FARM_PLANTS;
    double progressValue = 0;
    double highestProgressValue = 0;
    int tier = 0;

    // The quest type of a name; FARM_PLANTS when it names none.
    static eType ParseType(std::string_view name);

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("templateId", templateId);
        v("serializedType", serializedType);
        v("progressValue", progressValue);
        v("highestProgressValue", highestProgressValue);
        v("tier", tier);
    }
};

}  // namespace quorvanta

template <>
struct platform::EnumNames<quorvanta::LocalQuestModel::eType> {
    // Holds 19 names: the 18 types and MAX_TYPE.
    static constexpr std::array<std::string_view, 19> names{
        "FARM_PLANTS",          "RESEARCH_AMOUNT",        "MONEY_SECOND",       "TOMATO_EVOLUTION",
        "BIRD_CATCH_1",         "TRANSPORT_CAPACITY",     "FARM_TIER",          "EPIC_AMOUNT",
        "LIFETIME_MONEY",       "UNLOCK_BANANA_FARM",     "BANANA_EVOLUTION",   "CASH_MONEY",
        "INFINITY_SEEDS",       "COCONUT_EVOLUTION",      "UNLOCK_COCONUT_FARM", "WATERMELON_EVOLUTION",
        "UNLOCK_WATERMELON_FARM", "FARM_CHALLENGE",       "MAX_TYPE",
    };
};

// Defined after the name table because EnumFromName needs that specialization. MAX_TYPE has a name
// too, so it is turned away explicitly: "MONEY_SECOND" gives its own type, while "MAX_TYPE" and an
// unknown name both give FARM_PLANTS.
inline quorvanta::LocalQuestModel::eType quorvanta::LocalQuestModel::ParseType(std::string_view name) {
    auto t = platform::EnumFromName<eType>(name);
    return t && *t != eType::MAX_TYPE ? *t : eType::FARM_PLANTS;
}
