#pragma once
// One research level joined with its template: farms hold one per farm
// research, the game model one per premium research.
#include <memory>
#include <string>
#include <vector>

#include "game/model/ResearchStaticModel.h"

namespace quorvanta {

struct ResearchDynamicModel {
    int id = 0;
    std::string templateId;
    int level = 0;  // 0 = not bought

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("templateId", templateId);
        v("level", level);
    }
};

class ResearchModel {
public:
    static constexpr int PREMIUM_TIER = -1;
    using eResearchType = ResearchStaticModel::eResearchType;

    ResearchModel(std::shared_ptr<ResearchDynamicModel> record, std::shared_ptr<ResearchStaticModel> researchTemplate);
    void Init(std::shared_ptr<ResearchDynamicModel> record, std::shared_ptr<ResearchStaticModel> researchTemplate);

    int id() const { return dynamicModel->id; }
    const std::string& templateId() const { return staticModel->id; }
    int level() const { return dynamicModel->level; }
    void SetLevel(int value) { dynamicModel->level = value; }
    eResearchType type() const { return staticModel->type; }
    int tier() const { return staticModel->tier; }

    // The price of the next level on a farm of that type index.
    double GetPrice(int typeIndex) const { return GetPrice(typeIndex, level()); }
    // The price of a level on a farm of that type index (0 without a price row).
    double GetPrice(int typeIndex, int priceLevel) const;
    static double GetPrice(const std::vector<double>& prices, int priceLevel);

    // The bonus per level and the total bonus at the current level, as the
    // research screen shows them.
    std::string GetDescriptionValue() const;
    std::string GetBonus() const;

    std::shared_ptr<ResearchDynamicModel> dynamicModel;
    std::shared_ptr<ResearchStaticModel> staticModel;
};

}  // namespace quorvanta
