#pragma once
// Small records that several calls' replies share.
#include <vector>

#include "data/GachaRecords.h"
#include "kernel/bus/MessageBus.h"

namespace server {

// The prizes of a chest, spin or purchase, published before the call's OK action.
struct EventGachaCallSuccessful : kernel::IMessageBusEvent {
    EventGachaCallSuccessful() = default;
    explicit EventGachaCallSuccessful(std::vector<corebase::GachaPrizesModel> p) : prizes(std::move(p)) {}
    std::vector<corebase::GachaPrizesModel> prizes;
};

// The reward of a claimed quest.
struct QuestClaimCallData {
    std::vector<corebase::GachaPrizesModel> gacha;
    template <typename V>
    void Visit(V& v) {
        v("gacha", gacha);
    }
};

}  // namespace server
