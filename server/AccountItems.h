#pragma once
// What the quest and inbox calls share of the account's tables: the items
// table (the same one the live-event claim and the boosters use), adding to an
// item's quantity, and the system clock in Unix seconds.
#include <cstdint>
#include <optional>
#include <string>

namespace localserver {

class Database;

// The items table's creation script.
extern const char* const kAccountItemsSchema;

// Adds `amount` of the template to the account's items; the new quantity, or
// none when the table failed.
std::optional<int64_t> AddAccountItem(Database& database, const std::string& userId, const std::string& templateId,
                                      int64_t amount);

// The system clock's Unix seconds.
int64_t SystemUnixSeconds();

}  // namespace localserver
