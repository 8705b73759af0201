/*
 * Keeps item quantities in a table with one row per account and template, and reads the system
 * clock in whole seconds.
 */
#include "AccountItems.h"

#include <chrono>

#include "Database.h"

namespace localserver {

const char* const kAccountItemsSchema = R"(
CREATE TABLE IF NOT EXISTS account_items (
    id_user TEXT NOT NULL REFERENCES accounts(id_user),
    template_id TEXT NOT NULL,
    quantity INTEGER NOT NULL,
    PRIMARY KEY (id_user, template_id)
);
)";

std::optional<int64_t> AddAccountItem(Database& database, const std::string& userId, const std::string& templateId,
                                      int64_t amount) {
    // Insert and addition are one statement, so no earlier read is needed. The first add of 3
    // stores 3; adding 2 more hits the primary key, where excluded.quantity is the 2, and returns
    // 5.
    auto total = database.Query(
        "INSERT INTO account_items VALUES (?, ?, ?) ON CONFLICT(id_user, template_id) "
        "DO UPDATE SET quantity = quantity + excluded.quantity RETURNING quantity",
        {Database::Text(userId), Database::Text(templateId), Database::Number(amount)});
    if (!total || total->empty()) return std::nullopt;
    return std::stoll((*total)[0][0]);
}

int64_t SystemUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace localserver
