#pragma once
// Whether a save record is sound enough to play, for a local file and a
// server copy alike. A record is refused for: a slot type other than 0 or 1;
// a number that is not finite (money, seeds, lifetime money, products sold,
// plants, quest progress); a negative amount or count (the same, silos,
// drones caught, prestiges, quest tiers); a negative level; more farms than
// farm types; or a level above the game data's own maximum: fruit levels by
// the farm's fruit values, kitchens, robots and trucks by the length of their
// level table or of their price table (a row per level), the extractor by its last level, researches
// and medals by their highest level, silos by the configuration's largest
// maximum. Without game data only what needs none is checked.
#include <optional>
#include <string>

namespace quorvanta {

class GameStaticModel;
struct SaveModel;

// What is wrong with the record ("money of nan", "crop level 99999999 on farm 0
// above its highest of 5", ...), or none when it is sound.
std::optional<std::string> FindSaveFault(const SaveModel& save, const GameStaticModel* data);

}  // namespace quorvanta
