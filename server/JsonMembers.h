#pragma once
// Reads of members of the local server's own JSON documents (the game data,
// the records it stores) that never throw and never convert out of range: a
// member that is absent, null or of another type reads as the fallback. The
// game data is checked once at start (GameDataFile), so there the fallback
// only stands for an absent member.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace localserver {

// The member if it is an object (or array), else null.
const nlohmann::ordered_json* ObjectMember(const nlohmann::ordered_json& object, const char* name);
const nlohmann::ordered_json* ArrayMember(const nlohmann::ordered_json& object, const char* name);
bool FlagMember(const nlohmann::ordered_json& object, const char* name, bool fallback = false);
std::string TextMember(const nlohmann::ordered_json& object, const char* name, const std::string& fallback = "");
// A JSON integer, or a finite number rounded down; clamped to [INT64_MIN/2, INT64_MAX/2].
int64_t WholeMember(const nlohmann::ordered_json& object, const char* name, int64_t fallback = 0);
// A finite number.
double NumberMember(const nlohmann::ordered_json& object, const char* name, double fallback = 0);

// The same rules for a value itself.
int64_t WholeValue(const nlohmann::ordered_json& value, int64_t fallback = 0);

}  // namespace localserver
