#pragma once
// A booster of the designers' data, keyed by its id's name ("BOLT_2" ...).
#include <array>
#include <string>
#include <string_view>

#include "game/model/BoosterId.h"
#include "kernel/json/JsonCodec.h"

namespace quorvanta {

struct BoosterStaticModel {
    using eBoosterId = BoosterId;
    static constexpr int kIdCount = static_cast<int>(eBoosterId::MAX_TYPE);

    eBoosterId id = eBoosterId::BOLT_2;
    std::string icon;
    float bonus = 0;  // added to the earnings factor while running
    int duration = 0;  // seconds
    std::string fx;
    bool event_only = false;
    bool locked_in_event = false;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("icon", icon);
        v("bonus", bonus);
        v("duration", duration);
        v("fx", fx);
        v("event_only", event_only);
        v("locked_in_event", locked_in_event);
    }
};

}  // namespace quorvanta

// Booster ids as dictionary keys are written by name and read from a name (in
// any case) or from the value's digits.
template <>
struct kernel::JsonMapKey<quorvanta::BoosterStaticModel::eBoosterId> {
    using Id = quorvanta::BoosterStaticModel::eBoosterId;
    static std::string ToText(Id key) { return std::string(platform::EnumName(key)); }
    static bool FromText(std::string_view text, Id& out) {
        if (auto v = kernel::JsonCodec<Id>::FromName(text)) {
            out = *v;
            return true;
        }
        int64_t n;
        if (!kernel::JsonParseIntegerKey(text, n) || n < 0 || n >= quorvanta::BoosterStaticModel::kIdCount) return false;
        out = static_cast<Id>(n);
        return true;
    }
};
