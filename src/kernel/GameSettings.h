#pragma once
// The game's settings asset (content/settings/GameSettings.json), edited with
// the scenes; the defaults below are those of a new asset.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "kernel/json/JsonCodec.h"
#include "platform/math/Color.h"

namespace corebase {

struct GameSettings {
    std::string APP_NAME = "Game template";
    float APP_VERSION = 0.1f;  // the "version" of every server call
    std::string URL_APPSTORE;
    std::string URL_GOOGLE_PLAY;  // store page of the force-update and rating prompts
    std::string SUPPORT_EMAIL;    // the address of the settings screen's support mail
    std::string GOOGLE_SENDER_ID;
    bool DISABLE_LOGS = false;
    bool TUTORIAL_DISABLED = false;
    bool DISABLE_REBUILD_WAREHOUSES_IN_QUESTS = false;
    int CLANS_CACHE_EXPIRATION_TIME = 60;
    platform::Color32 NOTIFICATION_ICON_BACKGROUND_COLOR{0, 0, 0, 255};

    // The asset's members over the defaults; a member of the wrong kind is
    // logged and the whole asset falls back to the defaults.
    static GameSettings FromJson(const nlohmann::ordered_json& json);

    template <typename V>
    void Visit(V& v) {
        v("APP_NAME", APP_NAME);
        v("APP_VERSION", APP_VERSION);
        v("URL_APPSTORE", URL_APPSTORE);
        v("URL_GOOGLE_PLAY", URL_GOOGLE_PLAY);
        v("SUPPORT_EMAIL", SUPPORT_EMAIL);
        v("GOOGLE_SENDER_ID", GOOGLE_SENDER_ID);
        v("DISABLE_LOGS", DISABLE_LOGS);
        v("TUTORIAL_DISABLED", TUTORIAL_DISABLED);
        v("DISABLE_REBUILD_WAREHOUSES_IN_QUESTS", DISABLE_REBUILD_WAREHOUSES_IN_QUESTS);
        v("CLANS_CACHE_EXPIRATION_TIME", CLANS_CACHE_EXPIRATION_TIME);
        v("NOTIFICATION_ICON_BACKGROUND_COLOR", NOTIFICATION_ICON_BACKGROUND_COLOR);
    }
};

}  // namespace corebase

// A colour of four 8-bit channels as {"r":..,"g":..,"b":..,"a":..}.
template <>
struct kernel::JsonVisitOf<platform::Color32> {
    template <typename V>
    static void Visit(platform::Color32& c, V& v) {
        v("r", c.r);
        v("g", c.g);
        v("b", c.b);
        v("a", c.a);
    }
};
