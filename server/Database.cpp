/*
 * Keeps the server's state behind one SQLite connection. The account, session, save, document and
 * link methods go through Run, which reads at most one column of one row; Query returns whole
 * result sets and ExecScript runs scripts for stores with their own tables. Each of these holds
 * the recursive mutex for its own statement, while a Transaction holds it for its whole life, so
 * its thread can go on making calls and other threads wait. Open comes first: until it succeeds,
 * statements are refused.
 */
#include "Database.h"

#include <sqlite3.h>

#include <cstdlib>

#include "platform/core/Log.h"

namespace localserver {
namespace {

// The script runs at each open, hence IF NOT EXISTS. The UNIQUE on sessions.id_user and the
// two-column primary keys are what the ON CONFLICT clauses below name as targets; removing one
// makes its statement fail to prepare.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts (
    id_user TEXT PRIMARY KEY,
    device TEXT NOT NULL DEFAULT '',
    created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS sessions (
    session TEXT PRIMARY KEY,
    id_user TEXT NOT NULL UNIQUE REFERENCES accounts(id_user),
    created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS saves (
    id_user TEXT NOT NULL REFERENCES accounts(id_user),
    data_name TEXT NOT NULL,
    body TEXT NOT NULL,
    data_time INTEGER NOT NULL,
    PRIMARY KEY (id_user, data_name)
);
CREATE TABLE IF NOT EXISTS documents (
    id_user TEXT NOT NULL REFERENCES accounts(id_user),
    kind TEXT NOT NULL,
    body TEXT NOT NULL,
    PRIMARY KEY (id_user, kind)
);
CREATE TABLE IF NOT EXISTS social_links (
    network TEXT NOT NULL,
    social_id TEXT NOT NULL,
    id_user TEXT NOT NULL REFERENCES accounts(id_user),
    PRIMARY KEY (network, social_id)
);
)";

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) return stmt;
    platform::Log::Error(std::string("database: ") + sqlite3_errmsg(db));
    return nullptr;
}

// SQLite numbers parameters from 1, so {Text("a"), Number(5)} puts "a" in the first ? and 5 in the
// second. SQLITE_TRANSIENT makes SQLite copy the text, so the values need not outlive this call.
void BindValues(sqlite3_stmt* stmt, std::initializer_list<Database::Value> values) {
    int index = 1;
    for (const auto& v : values) {
        if (v.isText)
            sqlite3_bind_text(stmt, index++, v.text.data(), static_cast<int>(v.text.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(stmt, index++, v.number);
    }
}

}  // namespace

Database::~Database() {
    if (db_) sqlite3_close(db_);
}

bool Database::Open(const std::string& path, std::string* error) {
    std::lock_guard lock(mutex_);
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite normally hands back a handle even when opening fails, and the message is read
        // from it, so it is closed only afterwards.
        if (error) *error = std::string("cannot open the database ") + path + ": " + sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // Write-ahead logging: a commit appends to the log and syncs nothing; the
    // log is synced when it is copied back into the database. A commit the
    // server has answered survives the server's own crash; only a power cut
    // can take the last ones back, never leaving the file inconsistent.
    // The schema goes in as one transaction.
    if (!Exec("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL;", error) ||
        !Exec((std::string("BEGIN;") + kSchema + "COMMIT;").c_str(), error)) {
        // Closing also drops a transaction that a failing schema script left open, and the null
        // handle makes later calls refuse.
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

// The lock is taken before the autocommit state is read, so another thread's transaction can't be
// mistaken for an outer one. Autocommit is off inside a transaction, so a nested object leaves
// open_ false, and neither its Commit nor its end touches the outer transaction.
Database::Transaction::Transaction(Database& database) : database_(database), lock_(database.mutex_) {
    if (!database_.db_ || !sqlite3_get_autocommit(database_.db_)) return;  // closed, or inside another one
    std::string error;
    // IMMEDIATE claims the write lock now, so a conflict with another connection to the file shows
    // here and not at a later write.
    open_ = database_.Exec("BEGIN IMMEDIATE;", &error);
    if (!open_) platform::Log::Error("orchard-server: cannot begin a transaction: " + error);
}

// The lock is a member and is released after this body, so the rollback still runs under it.
Database::Transaction::~Transaction() {
    if (!open_) return;
    std::string error;
    if (!database_.Exec("ROLLBACK;", &error)) platform::Log::Error("orchard-server: cannot roll back: " + error);
}

bool Database::Transaction::Commit() {
    if (!open_) return true;  // the outer transaction decides
    std::string error;
    if (database_.Exec("COMMIT;", &error)) {
        open_ = false;
        return true;
    }
    platform::Log::Error("orchard-server: cannot commit a call's changes: " + error);
    return false;  // rolled back when this object ends
}

bool Database::Exec(const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    if (error) *error = std::string("database: ") + (message ? message : "unknown error");
    // SQLite allocated the message, so it has to be freed by SQLite; a null one is accepted.
    sqlite3_free(message);
    return false;
}

// One step is enough here: an insert or upsert without returned rows completes in it, and a lookup
// needs just its first row. A lookup that finds nothing still returns true, with firstColumn
// empty.
bool Database::Run(const char* sql, std::initializer_list<Value> values, std::optional<std::string>* firstColumn) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    sqlite3_stmt* stmt = Prepare(db_, sql);
    if (!stmt) return false;
    BindValues(stmt, values);
    int rc = sqlite3_step(stmt);
    if (firstColumn) {
        firstColumn->reset();
        if (rc == SQLITE_ROW) {
            // The text is fetched before its byte count, so the count is that of the text form.
            // NULL becomes an empty string, and the explicit length keeps embedded zero bytes.
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            *firstColumn = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        }
    }
    bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    // A broken constraint is an ordinary answer, such as CreateAccount with an id already taken,
    // so it returns false without a log entry.
    if (!ok && rc != SQLITE_CONSTRAINT) platform::Log::Error(std::string("database: ") + sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
    return ok;
}

bool Database::ExecScript(const char* sql, std::string* error) {
    std::lock_guard lock(mutex_);
    if (!db_) {
        if (error) *error = "database: not open";
        return false;
    }
    return Exec(sql, error);
}

// A statement that yields no rows gives an empty list, while null means failure. If a step fails
// partway, the rows read so far are dropped, so a caller doesn't take a partial result for a full
// one.
std::optional<std::vector<Database::Row>> Database::Query(const char* sql, std::initializer_list<Value> values) {
    std::lock_guard lock(mutex_);
    if (!db_) return std::nullopt;
    sqlite3_stmt* stmt = Prepare(db_, sql);
    if (!stmt) return std::nullopt;
    BindValues(stmt, values);
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            row.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
        }
        rows.push_back(std::move(row));
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok) platform::Log::Error(std::string("database: ") + sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
    if (!ok) return std::nullopt;
    return rows;
}

bool Database::CreateAccount(const std::string& userId, const std::string& device, int64_t now) {
    return Run("INSERT INTO accounts (id_user, device, created) VALUES (?, ?, ?)",
               {Text(userId), Text(device), Number(now)});
}

// Run succeeds without a row too, so the found value has to be tested as well.
bool Database::AccountExists(const std::string& userId) {
    std::optional<std::string> found;
    return Run("SELECT id_user FROM accounts WHERE id_user = ?", {Text(userId)}, &found) && found.has_value();
}

// The conflict on id_user rewrites the account's row in place: after "s1" and then "s2" for one
// account, "s1" no longer resolves. A session text already held by another account is a different
// conflict and returns false.
bool Database::CreateSession(const std::string& session, const std::string& userId, int64_t now) {
    return Run("INSERT INTO sessions (session, id_user, created) VALUES (?, ?, ?) "
               "ON CONFLICT(id_user) DO UPDATE SET session = excluded.session, created = excluded.created",
               {Text(session), Text(userId), Number(now)});
}

std::optional<std::string> Database::SessionUser(const std::string& session) {
    std::optional<std::string> user;
    Run("SELECT id_user FROM sessions WHERE session = ?", {Text(session)}, &user);
    return user;
}

bool Database::StoreSave(const std::string& userId, const std::string& name, const std::string& body, int64_t time) {
    return Run("INSERT INTO saves (id_user, data_name, body, data_time) VALUES (?, ?, ?, ?) "
               "ON CONFLICT(id_user, data_name) DO UPDATE SET body = excluded.body, data_time = excluded.data_time",
               {Text(userId), Text(name), Text(body), Number(time)});
}

std::optional<std::string> Database::LoadSave(const std::string& userId, const std::string& name) {
    std::optional<std::string> body;
    Run("SELECT body FROM saves WHERE id_user = ? AND data_name = ?", {Text(userId), Text(name)}, &body);
    return body;
}

int64_t Database::LatestSaveTime(const std::string& userId) {
    std::optional<std::string> latest;
    // MAX over no rows is NULL, which COALESCE turns into 0; saves at 100 and 250 give 250. The
    // query yields a row even for an account without saves, so an empty result means it failed,
    // and that also reads as 0.
    Run("SELECT COALESCE(MAX(data_time), 0) FROM saves WHERE id_user = ?", {Text(userId)}, &latest);
    return latest ? std::strtoll(latest->c_str(), nullptr, 10) : 0;
}

bool Database::StoreDocument(const std::string& userId, const std::string& kind, const std::string& body) {
    return Run("INSERT INTO documents (id_user, kind, body) VALUES (?, ?, ?) "
               "ON CONFLICT(id_user, kind) DO UPDATE SET body = excluded.body",
               {Text(userId), Text(kind), Text(body)});
}

// A missing document and a failed read both come back as null.
std::optional<std::string> Database::LoadDocument(const std::string& userId, const std::string& kind) {
    std::optional<std::string> body;
    Run("SELECT body FROM documents WHERE id_user = ? AND kind = ?", {Text(userId), Text(kind)}, &body);
    return body;
}

// Linking an identity again moves it to the new account, while one account may hold several
// identities.
bool Database::StoreLink(const std::string& network, const std::string& socialId, const std::string& userId) {
    return Run("INSERT INTO social_links (network, social_id, id_user) VALUES (?, ?, ?) "
               "ON CONFLICT(network, social_id) DO UPDATE SET id_user = excluded.id_user",
               {Text(network), Text(socialId), Text(userId)});
}

std::optional<std::string> Database::LinkedUser(const std::string& network, const std::string& socialId) {
    std::optional<std::string> user;
    Run("SELECT id_user FROM social_links WHERE network = ? AND social_id = ?", {Text(network), Text(socialId)}, &user);
    return user;
}

std::optional<std::string> Database::LinkedUserOnAnyNetwork(const std::string& socialId) {
    std::optional<std::string> user;
    // Two networks may hold the same id for different accounts; the ordering makes the choice
    // repeatable, taking the network name that sorts first.
    Run("SELECT id_user FROM social_links WHERE social_id = ? ORDER BY network LIMIT 1", {Text(socialId)}, &user);
    return user;
}

}  // namespace localserver
