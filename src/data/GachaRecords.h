#pragma once
// Spins, chests and the prizes they give: the spin and chest templates of the
// static game data, the chest record of the player state, and the prize record
// of server replies (chests, spins, purchases, inbox messages, quest rewards).
#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataRecord.h"
#include "kernel/json/JsonCodec.h"

namespace corebase {

struct GachaSpinStaticModel : DataRecord {
    std::string id;
    bool active = false;
    bool show_timer = false;
    std::string store_location;
    bool store_highlighted = false;
    std::chrono::system_clock::time_point start_date;
    std::chrono::system_clock::time_point end_date;
    int free_every_minutes = 0;
    std::string gacha;
    std::string resource;  // resource id of the price
    int amount = 0;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("active", active);
        v("show_timer", show_timer);
        v("store_location", store_location);
        v("store_highlighted", store_highlighted);
        v("start_date", start_date);
        v("end_date", end_date);
        v("free_every_minutes", free_every_minutes);
        v("gacha", gacha);
        v("resource", resource);
        v("amount", amount);
    }
};

struct ChestStaticModel : DataRecord {
    std::string id;
    std::string gacha;  // the gacha that fills it
    int time_to_open = 0;
    std::string icon;
    std::string name;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("gacha", gacha);
        v("time_to_open", time_to_open);
        v("icon", icon);
        v("name", name);
    }
};

struct ChestDynamicModel : DataRecord {
    std::string id;
    std::string templateId;
    std::string arena;
    bool isOpening = false;
    std::chrono::system_clock::time_point startOpenTime;   // server time
    std::chrono::system_clock::time_point finishOpenTime;  // server time

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("templateId", templateId);
        v("arena", arena);
        v("isOpening", isOpening);
        v("startOpenTime", startOpenTime);
        v("finishOpenTime", finishOpenTime);
    }
};

enum class GachaType { NONE = 0, RESOURCES = 1, ITEMS = 2, CHARACTERS = 3, SKINS = 4 };

}  // namespace corebase

template <>
struct platform::EnumNames<corebase::GachaType> {
    static constexpr std::array<std::string_view, 5> names{"NONE", "RESOURCES", "ITEMS", "CHARACTERS", "SKINS"};
};

namespace corebase {

struct GachaPrizesModel {
    GachaPrizesModel() = default;
    GachaPrizesModel(std::string prizeType, std::string prizeJson, int prizeValue, bool highlighted,
                     std::vector<std::string> itemsCreated, std::vector<std::string> charactersCreated)
        : type(std::move(prizeType)), json(std::move(prizeJson)), value(prizeValue), highlight(highlighted),
          items_created(std::move(itemsCreated)), characters_created(std::move(charactersCreated)) {}

    std::string type;  // the prize kind's name
    // What the prize gives: a resource name, an item template id, a character asset path.
    std::string json;
    int value = 0;
    bool highlight = false;
    std::vector<std::string> items_created;
    std::vector<std::string> characters_created;

    // `type` parsed by name; NONE when it does not parse. Setting stores the kind's name.
    GachaType Type() const;
    void SetType(GachaType kind);

    template <typename V>
    void Visit(V& v) {
        v("type", type);
        v("json", json);
        v("value", value);
        v("highlight", highlight);
        v("items_created", items_created);
        v("characters_created", characters_created);
    }
};

}  // namespace corebase
