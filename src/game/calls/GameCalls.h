#pragma once
// The farm game's own server calls, in the catalogue's shape: each takes the
// session when it is made and merges its reply into the shared models.
//
//   "/User/ClaimInapp"          "inApp"                   player, dynamicData, prizes
//   "/User/ClaimVideoPrize"     -                         player
//   "/User/ConsumeBoost"        "boostId" (as "BOLT_2")   player, dynamicData
//   "/Research/LevelUpPremium"  "time", "templateId"      player, dynamicData
//   "/User/MultiplyEarnings"    -                         player
//   "/User/DroneKill"           -                         prizeGems
//   "/User/DroneClaim"          -                         player
//
//   auto call = container.Instantiate<CallConsumeBoost>();
//   call->boostId(BoosterStaticModel::eBoosterId::BOLT_2);
//   call->Call(onOk, onFail);
#include <string>

#include "game/model/BoosterStaticModel.h"
#include "server/calls/CallCatalogue.h"

namespace quorvanta {

using server::CallEntry;
using server::CatalogueCall;
using server::ParamEntry;
using server::ParamKind;
using server::SessionRule;
using server::WithDynamicData;
using server::WithPlayer;
using server::WithPrizes;

// A purchase the store has completed, claimed by its in-app product id.
class CallClaimInapp : public CatalogueCall<CallClaimInapp, WithPlayer, WithDynamicData, WithPrizes> {
public:
    static constexpr ParamEntry kParams[] = {{"inApp"}};
    static constexpr CallEntry kEntry{"CallClaimInapp", "/User/ClaimInapp", SessionRule::AtCreation, kParams};
    CallClaimInapp& inApp(const std::string& inAppId) { return Set("inApp", inAppId); }
};

// The gem prize of the earnings power-up; the server decides the amount.
class CallClaimVideoPrize : public CatalogueCall<CallClaimVideoPrize, WithPlayer> {
public:
    static constexpr CallEntry kEntry{"CallClaimVideoPrize", "/User/ClaimVideoPrize",
                                      SessionRule::AtCreation};
};

// Uses up one booster item before the booster is applied.
class CallConsumeBoost : public CatalogueCall<CallConsumeBoost, WithPlayer, WithDynamicData> {
public:
    static constexpr ParamEntry kParams[] = {{"boostId"}};
    static constexpr CallEntry kEntry{"CallConsumeBoost", "/User/ConsumeBoost", SessionRule::AtCreation,
                                      kParams};
    CallConsumeBoost& boostId(BoosterStaticModel::eBoosterId id) {
        return Set("boostId", std::string(platform::EnumName(id)));
    }
};

// One level of a premium research, paid in premium currency.
class CallLevelUpPremium : public CatalogueCall<CallLevelUpPremium, WithPlayer, WithDynamicData> {
public:
    static constexpr ParamEntry kParams[] = {{"time", ParamKind::DecimalText}, {"templateId"}};
    static constexpr CallEntry kEntry{"CallLevelUpPremium", "/Research/LevelUpPremium",
                                      SessionRule::AtCreation, kParams};
    CallLevelUpPremium& templateId(const std::string& researchId) { return Set("templateId", researchId); }
    // Server seconds, sent as decimal text.
    CallLevelUpPremium& time(int serverSeconds) { return Set("time", serverSeconds); }
};

// The welcome-back screen's premium multiply of the away earnings.
class CallMultiplyEarnings : public CatalogueCall<CallMultiplyEarnings, WithPlayer> {
public:
    static constexpr CallEntry kEntry{"CallMultiplyEarnings", "/User/MultiplyEarnings",
                                      SessionRule::AtCreation};
};

// A caught gold drone: the server draws its gem prize.
class CallDroneKill : public CatalogueCall<CallDroneKill> {
public:
    static constexpr CallEntry kEntry{"CallDroneKill", "/User/DroneKill", SessionRule::AtCreation};
    int prizeGems = 0;
    template <typename V>
    void VisitOwn(V& v) {
        v("prizeGems", prizeGems);
    }
};

// The gems of the last caught gold drone, after its video.
class CallDroneClaim : public CatalogueCall<CallDroneClaim, WithPlayer> {
public:
    static constexpr CallEntry kEntry{"CallDroneClaim", "/User/DroneClaim", SessionRule::AtCreation};
};

}  // namespace quorvanta
