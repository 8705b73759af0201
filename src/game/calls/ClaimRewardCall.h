#pragma once
// "/LiveEvent/ClaimReward": claims one reward of a live event. Parameters
// "session" (added when the call is injected), "live_event_id" and
// "live_reward_id". The reply's "player" (the account) and "dynamicData" (the
// player's server state, where the prizes arrive) are merged into the models
// the call points at, in place.
//
// The call is generic over the two models so that the account and the
// dynamic container of the running game are the ones filled:
//   auto call = std::make_shared<ClaimRewardCallOf<UserModel, Dynamic>>(account, dynamicModel);
//   call->Inject(container);
// A call made by the container itself takes the local player's account and container.
#include <memory>
#include <string>

#include "server/CoreServerSettings.h"
#include "server/calls/CallBase.h"

namespace quorvanta {

inline constexpr const char* kClaimRewardCommand = "/LiveEvent/ClaimReward";

template <typename TPlayer, typename TDynamicData>
class ClaimRewardCallOf : public server::CallOf<ClaimRewardCallOf<TPlayer, TDynamicData>> {
public:
    explicit ClaimRewardCallOf(std::shared_ptr<TPlayer> playerModel = nullptr,
                               std::shared_ptr<TDynamicData> dynamicModel = nullptr)
        : player(std::move(playerModel)), dynamicData(std::move(dynamicModel)) {
        this->SetCommand(kClaimRewardCommand);
    }

    std::shared_ptr<TPlayer> player;
    std::shared_ptr<TDynamicData> dynamicData;

    // Without models of its own, the call fills the local player's ("localplayer").
    void Inject(kernel::DiContainer& container) override {
        server::CallBase::Inject(container);
        if (!player) player = container.TryResolve<TPlayer>("localplayer");
        if (!dynamicData) dynamicData = container.TryResolve<TDynamicData>("localplayer");
        if (auto settings = container.TryResolve<server::CoreServerSettings>())
            this->AddParameter("session", settings->session());
    }

    void SetReward(const std::string& eventId, const std::string& rewardId) {
        this->AddParameter("live_event_id", eventId);
        this->AddParameter("live_reward_id", rewardId);
    }

    template <typename V>
    void Visit(V& v) {
        server::CallBase::Visit(v);
        v("player", player);
        v("dynamicData", dynamicData);
    }
};

}  // namespace quorvanta
