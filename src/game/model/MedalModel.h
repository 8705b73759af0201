#pragma once
// Live-event medals: the designers' record, the player's level of it and the
// run-time pair that joins them. A medal's level gives a permanent bonus to
// one research type in every farm of both modes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/model/ResearchStaticModel.h"

namespace quorvanta {

struct MedalStaticModel {
    std::string id;  // also the prefix of its texts and icons
    std::string event_id;
    ResearchStaticModel::eResearchType improvement_type = ResearchStaticModel::eResearchType::FRUITS_MULT;
    std::vector<float> improvement_values;  // bonus by level, as fractions

    int max_level() const { return static_cast<int>(improvement_values.size()); }

    // Texts of the localisation sheet "EVENTS".
    std::string GetTitle() const;
    // id + "_" + the level clamped to 1..3.
    std::string GetIcon(int level) const;
    std::string GetTitleSpecific(int level) const;
    std::string GetImprovementDescription(int level) const;
    // The key of the medal list's short bonus label.
    std::string GetShortImprovementKey() const;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("event_id", event_id);
        v("improvement_type", improvement_type);
        v("improvement_values", improvement_values);
    }
};

struct MedalDynamicModel {
    std::string id;  // the template id
    int event_id = 0;  // not used
    int level = 0;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("event_id", event_id);
        v("level", level);
    }
};

class MedalModel {
public:
    static constexpr int PREMIUM_TIER = -1;

    MedalModel(std::shared_ptr<MedalDynamicModel> dynamicPart, std::shared_ptr<const MedalStaticModel> staticPart)
        : dynamicModel(std::move(dynamicPart)), staticModel(std::move(staticPart)) {}

    const std::string& id() const { return dynamicModel->id; }
    const std::string& templateId() const { return staticModel->id; }
    ResearchStaticModel::eResearchType type() const { return staticModel->improvement_type; }
    // The stored level, capped at the number of improvement values.
    int level() const;
    void SetLevel(int value) { dynamicModel->level = value; }

    // The improvement value of the level, the index clamped to the values (0 without values).
    float GetBonus() const;
    // The first improvement value (0 without values).
    float GetDescriptionValue() const;
    std::string GetIcon() const { return staticModel->GetIcon(level()); }
    std::string GetTitleSpecific() const { return staticModel->GetTitleSpecific(level()); }

    std::shared_ptr<MedalDynamicModel> dynamicModel;
    std::shared_ptr<const MedalStaticModel> staticModel;
};

// The bonuses of all the medals that raise one research type, added together.
float SumMedalBonus(const std::vector<MedalModel>& medals, ResearchStaticModel::eResearchType type);

// One medal per template, in the templates' order, each at its level in
// `levels` (0 when absent, or without levels).
template <typename Templates>
std::vector<MedalModel> MedalsAtLevels(const Templates& templates, const std::map<std::string, int>* levels) {
    std::vector<MedalModel> medals;
    for (const auto& [id, medal] : templates) {
        auto record = std::make_shared<MedalDynamicModel>();
        record->id = id;
        if (levels)
            if (auto it = levels->find(id); it != levels->end()) record->level = it->second;
        medals.emplace_back(record, medal);
    }
    return medals;
}

}  // namespace quorvanta
