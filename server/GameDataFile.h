#pragma once
// The game data the local server answers from: <content>/gamedata/GameData.json,
// read within the JSON depth limit and checked member by member for what the
// server's calls read of it (resources, in-app products, premium researches,
// boosters, the configuration, events and their rewards, the item, inventory
// and character templates). A file that is not
// there reads as an empty document; a malformed one is refused with a message
// naming the first member at fault, and the server does not start.
//
//   std::string error;
//   auto document = LoadGameDataFile(contentRoot, &error);
//   if (!document) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace localserver {

inline constexpr const char* kGameDataFile = "gamedata/GameData.json";

// The document, checked; none, with the reason, when it cannot serve.
std::optional<nlohmann::ordered_json> LoadGameDataFile(const std::string& contentRoot, std::string* error);
// The first member of the document the server cannot use, as
// "<member path>: <what is wrong>"; none when it is sound.
std::optional<std::string> CheckGameData(const nlohmann::ordered_json& document);
// The inner object of the document ({"gameData": {...}}), or the document itself.
const nlohmann::ordered_json& GameDataInner(const nlohmann::ordered_json& document);

}  // namespace localserver
