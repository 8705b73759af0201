/*
 * Answers menu lookups by scanning the list in its stored order and reads the settings from JSON
 * through the Visit members.
 */
#include "presentation/UISettings.h"

#include "kernel/json/SettingsReader.h"

namespace presentation {

// The result points into `menus`, so changing that list can leave it dangling.
const MenuModel* UISettings::GetMenuByName(const std::string& menuName) const {
    for (const auto& m : menus)
        if (m.menuName == menuName) return &m;
    return nullptr;
}

UISettings UISettings::FromJson(const nlohmann::ordered_json& json) { return kernel::ReadSettings<UISettings>(json); }

}  // namespace presentation
