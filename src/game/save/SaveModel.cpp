/*
 * Builds the record a new player starts from and renders any record as one line for the log. The
 * saving and loading code calls ToString on each record it stores or reads, so it has to cope with
 * absent dictionaries.
 */
#include "game/save/SaveModel.h"

#include "platform/text/CultureInfo.h"
#include "platform/text/NumberFormat.h"

namespace quorvanta {

namespace {

std::string Number(double value) {
    return platform::NumberFormat::DefaultText(value, platform::CultureInfo::CurrentCulture().numberFormat);
}

// A null dictionary prints as {} just like an empty one.
std::string Braced(const std::shared_ptr<std::map<std::string, int>>& entries) {
    std::string text = "{";
    if (entries)
        for (const auto& [key, value] : *entries) text += key + ": " + std::to_string(value);
    return text + "}";
}

}  // namespace

SaveModel SaveModel::CreateStarterSave(SaveType type) {
    SaveModel save;
    save.type = type;
    save.silos = 1;
    // Below any real clock value, so in IsRemoteSaveBetter a starter that ties on everything else
    // counts as the older record.
    save.timestamp = -1;
    SaveFarmModel farm;
    farm.cropLevels = {0};
    farm.vehicleLevels = {0};
    farm.truckLevels = {0};
    save.farms = std::vector<SaveFarmModel>{farm};
    return save;
}

std::string SaveModel::ToString() const {
    return "Save Model:  Idle time creation " + std::to_string(lastIdleEventCreation) + " Money " + Number(money) +
           ", TotalMoney earned " + Number(totalMoneyEarned) + ", Total product sold " + Number(totalProductSold) +
           ", Tutorial progress " + Braced(tutorialProgress) + ", SaveType " +
           std::string(platform::EnumName(type)) + ", Drones Catched " + std::to_string(dronesCatched) +
           ", Infinity seeds " + Number(infinitySeeds) + ", Prestige done count " +
           std::to_string(prestigeDoneCount) + ", Medals " + Braced(medalsLevel);
}

}  // namespace quorvanta
