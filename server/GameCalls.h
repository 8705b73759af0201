#pragma once
// The farm game's own calls on the local server, each checking its session
// first ({"result":2,"errorCode":100} for a missing or unknown one) and
// changing the account's player record, the one the login answers:
//   "/User/ClaimInapp" (inApp): claims one verified, unclaimed purchase of that
//       in-app product: its resources go to the account, a premium research
//       sold as that product gains a level. Replies player, dynamicData, prizes.
//   "/User/ClaimVideoPrize": the power-up's gem prize, base + steps x step of
//       the game data's configuration, once per its wait time. Replies player.
//   "/User/ConsumeBoost" (boostId): uses one booster item. Replies player and
//       dynamicData.items.
//   "/Research/LevelUpPremium" (time, templateId): one level of a premium
//       research for its gem price. Replies player and dynamicData.premiumResearches.
//   "/User/MultiplyEarnings": charges the configuration's premium multiply cost.
//       Replies player.
//   "/User/DroneKill": draws the gem prize of a caught gold drone and keeps it
//       for the claim. Replies prizeGems.
//   "/User/DroneClaim": grants the kept drone prize, once. Replies player.
// The video prize, the multiply, the drone kill and the drone claim are
// limited per account: at most `repeatLimit` granted within `repeatWindowSeconds`;
// a refused call answers kCalledTooOften and changes nothing.
//
// Purchases are verified only by the server: the control endpoint adds them
// (AddVerifiedPurchase); a claim consumes the oldest unclaimed one.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace localserver {

class CallRouter;
class Database;

struct GameCallSettings {
    int repeatLimit = 3;           // grants of one limited call per account within the window
    int repeatWindowSeconds = 60;  // the window, in seconds
    int droneGemPrize = 5;         // gems of a caught gold drone
};

// The result code of a limited call refused because it came again too soon.
inline constexpr int kCalledTooOften = 429;

class GameCalls {
public:
    // Unix seconds of the server.
    using Clock = std::function<int64_t()>;

    // `gameData` is the game data document ({"gameData": {...}} or its inner object).
    GameCalls(Database& database, const nlohmann::ordered_json& gameData, GameCallSettings settings,
              Clock clock);
    ~GameCalls();

    // Creates the tables when needed; false, with the reason, on failure.
    bool Open(std::string* error);

    nlohmann::ordered_json ClaimInapp(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json ClaimVideoPrize(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json ConsumeBoost(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json LevelUpPremium(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json MultiplyEarnings(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json DroneKill(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json DroneClaim(const nlohmann::ordered_json& parameters);

    // What one purchase of the product gives the account (its resources, a
    // level of a premium research sold as it), stored; the reply members
    // player, dynamicData and prizes. The caller holds PlayerRecordLock and checks
    // that the product exists.
    nlohmann::ordered_json GrantInApp(const std::string& userId, const std::string& inApp);
    // Whether the game data sells that in-app product.
    bool IsProduct(const std::string& inApp) const;

    // A purchase of that product verified for the account; false, with the
    // reason, for an unknown account or product.
    bool AddVerifiedPurchase(const std::string& userId, const std::string& inApp, std::string* error);

private:
    struct Data;
    using Body = nlohmann::ordered_json (GameCalls::*)(const std::string& userId,
                                                       const nlohmann::ordered_json& p);
    nlohmann::ordered_json WithSession(const nlohmann::ordered_json& parameters, Body body,
                                       const char* limited);
    nlohmann::ordered_json DoClaimInapp(const std::string& userId, const nlohmann::ordered_json& p);
    nlohmann::ordered_json DoClaimVideoPrize(const std::string& userId, const nlohmann::ordered_json& p);
    nlohmann::ordered_json DoConsumeBoost(const std::string& userId, const nlohmann::ordered_json& p);
    nlohmann::ordered_json DoLevelUpPremium(const std::string& userId, const nlohmann::ordered_json& p);
    nlohmann::ordered_json DoMultiplyEarnings(const std::string& userId, const nlohmann::ordered_json& p);
    nlohmann::ordered_json DoDroneKill(const std::string& userId, const nlohmann::ordered_json& p);
    nlohmann::ordered_json DoDroneClaim(const std::string& userId, const nlohmann::ordered_json& p);
    bool StoreResearchLevel(const std::string& userId, const std::string& templateId, int level);

    Database& database_;
    std::unique_ptr<Data> data_;
    GameCallSettings settings_;
    Clock clock_;
};

// The account's premium research records by template id, as the dynamic
// data's "premiumResearches" (the login answers them too).
nlohmann::ordered_json PremiumResearchesMember(Database& database, const std::string& userId);

// Reads the game data of the content folder, opens the tables and registers
// the calls; the registered calls keep what they need alive and are returned
// for the control endpoint. Null, with the reason, on failure.
std::shared_ptr<GameCalls> RegisterGameCalls(CallRouter& router, Database& database,
                                             const std::string& contentRoot, const GameCallSettings& settings,
                                             std::string* error);
// The same with the game data document already read and checked; `clock`
// gives "now" (the system clock when empty).
std::shared_ptr<GameCalls> RegisterGameCalls(CallRouter& router, Database& database,
                                             const nlohmann::ordered_json& gameData, const GameCallSettings& settings,
                                             std::string* error, GameCalls::Clock clock = {});

}  // namespace localserver
