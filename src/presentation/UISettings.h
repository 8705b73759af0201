#pragma once
// The menus' settings asset (content/settings/UISettings.json): which menu
// scene holds each menu, and the switch of the main menus' back stack.
//
//   {"menus": [{"menuName": "ShopPopup", "sceneName": "Popups"}], "isLastMainMenuStackEnabled": true}
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "kernel/json/JsonContext.h"

namespace presentation {

// One menu and the menu scene that holds it; several menus may share a scene.
struct MenuModel {
    std::string menuName;
    std::string sceneName;

    template <typename V>
    void Visit(V& v) {
        v("menuName", menuName, kernel::JsonMark::Required);
        v("sceneName", sceneName, kernel::JsonMark::Required);
    }
};

struct UISettings {
    std::vector<MenuModel> menus;
    bool isLastMainMenuStackEnabled = false;

    // The first entry of that name, or null.
    const MenuModel* GetMenuByName(const std::string& menuName) const;

    // Unknown or malformed members keep their defaults; malformed rows are skipped.
    static UISettings FromJson(const nlohmann::ordered_json& json);

    template <typename V>
    void Visit(V& v) {
        v("menus", menus);
        v("isLastMainMenuStackEnabled", isLastMainMenuStackEnabled);
    }
};

}  // namespace presentation
