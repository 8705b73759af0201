/*
 * Turns a medal's level into its texts, icon key and bonus. The static model's functions take the
 * level they are given and build localisation keys from the record's id or research type, while
 * MedalModel first caps the stored level at the number of improvement values. SumMedalBonus then
 * adds up the bonuses of one research type.
 */
#include "game/model/MedalModel.h"

#include <algorithm>

#include "game/model/LevelTables.h"
#include "platform/text/Localization.h"

namespace quorvanta {

namespace {

constexpr const char* kSheet = "EVENTS";

std::string TypeKey(ResearchStaticModel::eResearchType type) {
    return "EVENTS_" + std::string(platform::EnumName(type));
}

}  // namespace

std::string MedalStaticModel::GetTitle() const { return platform::LocalizationService::Get().GetText(id, kSheet); }

std::string MedalStaticModel::GetIcon(int level) const { return id + "_" + std::to_string(std::clamp(level, 1, 3)); }

// Levels above 3 keep the material of 3 and show the surplus as a number: level 5 reads
// MEDAL_MATERIAL_3 and formats the "_specific_plus" text with 2.
std::string MedalStaticModel::GetTitleSpecific(int level) const {
    auto& texts = platform::LocalizationService::Get();
    const std::string material = texts.GetText("MEDAL_MATERIAL_" + std::to_string(std::clamp(level, 0, 3)), kSheet);
    if (level <= 3) return texts.GetFormattedText(id + "_specific", kSheet, material);
    return texts.GetFormattedText(id + "_specific_plus", kSheet, material, level - 3);
}

std::string MedalStaticModel::GetImprovementDescription(int level) const {
    const float value = 100 * LevelEntry(improvement_values, level - 1);
    return platform::LocalizationService::Get().GetFormattedText(TypeKey(improvement_type), kSheet, value);
}

std::string MedalStaticModel::GetShortImprovementKey() const { return TypeKey(improvement_type) + "_SHORT"; }

// Capped on reading only: the stored level stays as it is and counts again if the data gains
// values.
int MedalModel::level() const { return std::min(dynamicModel->level, staticModel->max_level()); }

float MedalModel::GetBonus() const { return LevelEntry(staticModel->improvement_values, level()); }

float SumMedalBonus(const std::vector<MedalModel>& medals, ResearchStaticModel::eResearchType type) {
    float bonus = 0;
    for (const auto& medal : medals)
        if (medal.type() == type) bonus += medal.GetBonus();
    return bonus;
}

float MedalModel::GetDescriptionValue() const { return LevelEntry(staticModel->improvement_values, 0); }

}  // namespace quorvanta
