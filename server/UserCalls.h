#pragma once
// The local server's account calls of the start-up: User/Register (a new
// account every time), User/Login, GameData/Refresh; and the session check
// every call that carries a session goes through.
//
// The game data the login names is <content>/gamedata/GameData.json (with the
// self-test records in the store's test mode), served byte for byte at GET
// /storage/GameData.json; the login's "crc" is the MD5 of those bytes.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "CallRouter.h"
#include "Database.h"

namespace localserver {

inline constexpr const char* kGameDataBundleName = "GameData.json";

// The account whose session the call carries; none when "session" is missing or unknown.
std::optional<std::string> SessionAccount(Database& db, const nlohmann::ordered_json& parameters);
// The refusal of a call whose session is not known: {"result":2,"errorCode":100}.
nlohmann::ordered_json SessionRefused();

// The text of the game-data bundle the login names; none when it cannot be read.
using BundleSource = std::function<std::optional<std::string>()>;

// The checksum of each section of a bundle's "gameData" (its crc list aside):
// the MD5 of the section's compact JSON text. The login answers them as
// "crcList", so a device that holds the data already applies only the
// sections whose checksum changed.
nlohmann::ordered_json SectionChecksums(const std::string& bundle);

// `clock` gives "now" in Unix seconds (the system clock when empty); `bundle`
// gives the bundle's text (<content>/gamedata/GameData.json when empty).
// With `selfTestRecords`, a new account holds the self-test records too (SelfTestRecords.h).
void RegisterUserCalls(CallRouter& router, Database& db, const std::string& contentRoot,
                       std::function<int64_t()> clock = {}, BundleSource bundle = {}, bool selfTestRecords = false);

}  // namespace localserver
