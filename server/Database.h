#pragma once
// The local server's store, in SQLite: accounts, their sessions and their
// server copies of the save. A file, or ":memory:" for a run that keeps
// nothing. Every statement is prepared with bound values. One connection,
// serialised by a mutex: the server's worker threads share it. A call's
// statements run inside one Transaction, which holds the connection for the
// call's thread until it commits or rolls back, so a call changes everything
// it meant to or nothing.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace localserver {

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating the file and the tables when needed). False, with the reason, on failure.
    bool Open(const std::string& path, std::string* error);
    bool isOpen() const { return db_ != nullptr; }

    // A new account with this id; false when the id is taken.
    bool CreateAccount(const std::string& userId, const std::string& device, int64_t now);
    bool AccountExists(const std::string& userId);
    // A session for the account, replacing its previous one.
    bool CreateSession(const std::string& session, const std::string& userId, int64_t now);
    // The account of a session, or null.
    std::optional<std::string> SessionUser(const std::string& session);

    bool StoreSave(const std::string& userId, const std::string& name, const std::string& body, int64_t time);
    std::optional<std::string> LoadSave(const std::string& userId, const std::string& name);
    // The data_time of the player's latest stored save of any slot; 0 when none is stored.
    int64_t LatestSaveTime(const std::string& userId);

    // One JSON document of an account by kind ("player", "progress", "push_token"), replaced whole.
    bool StoreDocument(const std::string& userId, const std::string& kind, const std::string& body);
    std::optional<std::string> LoadDocument(const std::string& userId, const std::string& kind);
    // The account a platform identity is linked to, per social network.
    bool StoreLink(const std::string& network, const std::string& socialId, const std::string& userId);
    std::optional<std::string> LinkedUser(const std::string& network, const std::string& socialId);
    // The account linked to this platform id on any network, or null.
    std::optional<std::string> LinkedUserOnAnyNetwork(const std::string& socialId);

    // One transaction on this connection, held by the calling thread from
    // construction to Commit (or to its end, which rolls back what was not
    // committed). A transaction opened inside another one joins it.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // False (logged) when the changes could not be kept; they are then rolled back.
        bool Commit();

    private:
        Database& database_;
        std::unique_lock<std::recursive_mutex> lock_;
        bool open_ = false;  // this object began the transaction and has not ended it
    };

    // For the stores of single calls, which keep their own tables: a bound value,
    // a script without values (table creation), and one statement whose rows come
    // back as texts (null on failure).
    struct Value {
        bool isText;
        std::string text;
        int64_t number;
    };
    static Value Text(const std::string& s) { return {true, s, 0}; }
    static Value Number(int64_t n) { return {false, {}, n}; }
    using Row = std::vector<std::string>;
    bool ExecScript(const char* sql, std::string* error);
    std::optional<std::vector<Row>> Query(const char* sql, std::initializer_list<Value> values);

private:
    bool Exec(const char* sql, std::string* error);
    // Runs one statement with text and integer values bound in order; the first
    // column of the first row, if asked for and there is one.
    bool Run(const char* sql, std::initializer_list<Value> values, std::optional<std::string>* firstColumn = nullptr);

    std::recursive_mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace localserver
