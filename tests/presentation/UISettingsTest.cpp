/*
 * Parses menu settings from JSON text and checks which rows survive, how a name is looked up and
 * what wrongly typed values turn into.
 */
#include "presentation/UISettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace presentation {
namespace {

TEST(UISettingsTest, ReadsMenusAndTheStackSwitchSkippingBadRows) {
    auto json = nlohmann::ordered_json::parse(R"({
        "menus": [{"menuName": "MainMenu", "sceneName": "MainMenus"},
                  {"menuName": "ShopPopup"},
                  7,
                  {"menuName": "MainMenu", "sceneName": "Elsewhere"},
                  {"menuName": "ShopPopup", "sceneName": "Popups"}],
        "isLastMainMenuStackEnabled": true})");
    UISettings s = UISettings::FromJson(json);
    // Of five rows, the one without a sceneName and the bare 7 are dropped, leaving three. The
    // second MainMenu row stays in the list, but a look-up by name stops at the first.
    ASSERT_EQ(s.menus.size(), 3u);
    EXPECT_TRUE(s.isLastMainMenuStackEnabled);
    EXPECT_EQ(s.GetMenuByName("MainMenu")->sceneName, "MainMenus") << "the first entry of a name";
    EXPECT_EQ(s.GetMenuByName("ShopPopup")->sceneName, "Popups");
    EXPECT_EQ(s.GetMenuByName("Nope"), nullptr);

    // Values of the wrong type are not an error: a number for the menus gives an empty list, and a
    // string for the switch gives false.
    UISettings fallback = UISettings::FromJson(
        nlohmann::ordered_json::parse(R"({"menus": 3, "isLastMainMenuStackEnabled": "yes"})"));
    EXPECT_TRUE(fallback.menus.empty());
    EXPECT_FALSE(fallback.isLastMainMenuStackEnabled);
}

}  // namespace
}  // namespace presentation
