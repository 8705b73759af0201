#include "presentation/UISettings.h"

#include <nlohmann/json.hpp>

namespace presentation {

const MenuModel* UISettings::GetMenuByName(const std::string& menuName) const {
    for (const auto& m : menus)
        if (m.menuName == menuName) return &m;
    return nullptr;
}

UISettings UISettings::FromJson(const nlohmann::ordered_json& json) {
    UISettings s;
    if (!json.is_object()) return s;
    if (auto it = json.find("menus"); it != json.end() && it->is_array()) {
        for (const auto& row : *it) {
            if (!row.is_object()) continue;
            auto name = row.find("menuName");
            auto scene = row.find("sceneName");
            if (name == row.end() || !name->is_string() || scene == row.end() || !scene->is_string())
                continue;
            s.menus.push_back({name->get<std::string>(), scene->get<std::string>()});
        }
    }
    if (auto it = json.find("isLastMainMenuStackEnabled"); it != json.end() && it->is_boolean())
        s.isLastMainMenuStackEnabled = it->get<bool>();
    return s;
}

}  // namespace presentation
