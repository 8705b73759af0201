#pragma once
// The menus' settings asset (content/settings/UISettings.json): which menu
// scene holds each menu, and the switch of the main menus' back stack.
//
//   {"menus": [{"menuName": "ShopPopup", "sceneName": "Popups"}], "isLastMainMenuStackEnabled": true}
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace presentation {

// One menu and the menu scene that holds it; several menus may share a scene.
struct MenuModel {
    std::string menuName;
    std::string sceneName;
};

struct UISettings {
    std::vector<MenuModel> menus;
    bool isLastMainMenuStackEnabled = false;

    // The first entry of that name, or null.
    const MenuModel* GetMenuByName(const std::string& menuName) const;

    // Unknown or malformed members keep their defaults; malformed rows are skipped.
    static UISettings FromJson(const nlohmann::ordered_json& json);
};

}  // namespace presentation
