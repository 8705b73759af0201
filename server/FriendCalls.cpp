/*
 * Answers the friend calls from two tables, friendships and friend_requests, together with the
 * players' documents and inboxes. A handler turns the session into an account first, then looks up
 * nicks, checks the request and writes. Apart from Invite, a successful call ends in ListsReply,
 * which reads the tables again so that the reply shows the new state. A friendship is two rows,
 * one for each direction, and both are written or deleted in one statement. Open has to create the
 * tables before a handler runs, which RegisterFriendCalls sees to.
 */
#include "FriendCalls.h"

#include <nlohmann/json.hpp>

#include "AccountItems.h"
#include "AccountRoutes.h"
#include "CallRouter.h"
#include "Database.h"
#include "InBoxCalls.h"
#include "JsonMembers.h"
#include "UserCalls.h"
#include "platform/text/JsonText.h"
#include "server/protocol/ErrorCodes.h"

namespace localserver {

using nlohmann::ordered_json;
using server::ErrorCodes;

namespace {

// gift_day belongs to one direction: the day on which id_user last gave friend_id a gift, -1 for
// not yet. message_id is also the id of the inbox message, so that one id finds both. The NOT NULL
// columns matter to the NOT IN tests in ListsReply: a null in one of those lists would make the
// test null instead of true and leave no suggestions.
const char* kFriendSchema = R"(
CREATE TABLE IF NOT EXISTS friendships (
    id_user TEXT NOT NULL REFERENCES accounts(id_user),
    friend_id TEXT NOT NULL REFERENCES accounts(id_user),
    gift_day INTEGER NOT NULL DEFAULT -1,
    PRIMARY KEY (id_user, friend_id)
);
CREATE TABLE IF NOT EXISTS friend_requests (
    message_id TEXT PRIMARY KEY,
    from_user TEXT NOT NULL REFERENCES accounts(id_user),
    to_user TEXT NOT NULL REFERENCES accounts(id_user)
);
)";

// Dividing Unix seconds by this gives a UTC day number: 1700000000 / 86400 is 19675. The number
// changes at midnight UTC, not 24 hours after a gift.
constexpr int64_t kSecondsOfDay = 86400;
constexpr int kSecondGiftToday = 429;

}  // namespace

// The resource definitions are kept as this object's own JSON, but the database is held by
// reference and has to outlive it. The inbox may be null; Invite and SendGift then fail when they
// come to deliver their message.
FriendCalls::FriendCalls(Database& database, std::shared_ptr<InBoxCalls> inbox, const ordered_json& gameData,
                         Clock clock)
    : database_(database),
      inbox_(std::move(inbox)),
      resources_(std::make_shared<ordered_json>(ResourceDefinitions(gameData))),
      clock_(std::move(clock)) {
    // Calling an empty std::function throws, so a missing clock is replaced before a handler can
    // use it.
    if (!clock_) clock_ = SystemUnixSeconds;
}

bool FriendCalls::Open(std::string* error) { return database_.ExecScript(kFriendSchema, error); }

// Looks the nick up in the stored player documents. json_valid keeps out bodies that are not JSON,
// on which json_extract raises an error. When two accounts share a nick, the lowest id_user wins
// each time. A failed query looks the same to the caller as an unknown nick.
std::optional<std::string> FriendCalls::AccountOfNick(const std::string& nick) {
    // Without this, an empty nick would match a player whose stored nick is the empty string.
    if (nick.empty()) return std::nullopt;
    auto rows = database_.Query(
        "SELECT id_user FROM documents WHERE kind = 'player' AND json_valid(body) AND "
        "json_extract(body, '$.nick') = ? ORDER BY id_user LIMIT 1",
        {Database::Text(nick)});
    if (!rows || rows->empty()) return std::nullopt;
    return (*rows)[0][0];
}

// Looking one way is enough, because Accept inserts both directions and Delete removes both.
bool FriendCalls::AreFriends(const std::string& a, const std::string& b) {
    auto rows = database_.Query("SELECT 1 FROM friendships WHERE id_user = ? AND friend_id = ?",
                                {Database::Text(a), Database::Text(b)});
    return rows && !rows->empty();
}

// Each friendship puts one row under each side, so the rows with the user in id_user count each
// friend once.
int FriendCalls::FriendCount(const std::string& user) {
    auto rows = database_.Query("SELECT COUNT(*) FROM friendships WHERE id_user = ?", {Database::Text(user)});
    return rows && !rows->empty() ? std::stoi((*rows)[0][0]) : 0;
}

// giftDay comes from the caller's row for this friend, so todayGifted tells whether the caller has
// sent today's gift, not whether one was received. ListsReply passes -1 for suggested players,
// which equals no current day and gives false.
ordered_json FriendCalls::FriendRecord(const std::string& friendId, int64_t giftDay) {
    const ordered_json player = LoadPlayerRecord(database_, *resources_, friendId);
    // The session's creation time serves as LastConnection, with 0 when the account has no
    // session.
    auto session = database_.Query("SELECT created FROM sessions WHERE id_user = ?", {Database::Text(friendId)});
    const int64_t today = clock_() / kSecondsOfDay;
    return {{"Nick", TextMember(player, "nick")},
            {"Avatar", TextMember(player, "avatar")},
            {"Level", WholeMember(player, "level")},
            {"LastConnection", session && !session->empty() ? std::stoll((*session)[0][0]) : 0},
            {"todayGifted", giftDay == today}};
}

// Both lists are JSON objects keyed by nick, and start as object() so that an empty list is sent
// as {} and not null. Two accounts with the same nick share one key, the later one replacing the
// earlier.
ordered_json FriendCalls::ListsReply(const std::string& user) {
    const int64_t now = clock_();
    ordered_json friends = ordered_json::object(), suggested = ordered_json::object();
    // rowid order lists the friendships in the order they were added, and ordered_json keeps that
    // order in the reply.
    if (auto rows = database_.Query("SELECT friend_id, gift_day FROM friendships WHERE id_user = ? ORDER BY rowid",
                                    {Database::Text(user)}))
        for (const auto& row : *rows) {
            ordered_json record = FriendRecord(row[0], std::stoll(row[1]));
            // The nick is copied out first, since the record is moved away on the next line.
            const std::string nick = record["Nick"];
            friends[nick] = std::move(record);
        }
    // Players with a nick who are neither the caller, a friend nor part of a pending request.
    if (auto rows = database_.Query(
            "SELECT id_user FROM documents WHERE kind = 'player' AND json_valid(body) AND "
            "COALESCE(json_extract(body, '$.nick'), '') <> '' AND id_user <> ?1 AND "
            "id_user NOT IN (SELECT friend_id FROM friendships WHERE id_user = ?1) AND "
            "id_user NOT IN (SELECT to_user FROM friend_requests WHERE from_user = ?1) AND "
            "id_user NOT IN (SELECT from_user FROM friend_requests WHERE to_user = ?1) ORDER BY id_user LIMIT ?2",
            {Database::Text(user), Database::Number(kSuggestions)}))
        for (const auto& row : *rows) {
            ordered_json record = FriendRecord(row[0], -1);
            const std::string nick = record["Nick"];
            suggested[nick] = std::move(record);
        }
    // The sizes are taken before the lists are moved into the reply, and from the objects instead
    // of the rows, so that count agrees with the entries sent.
    const int64_t friendCount = static_cast<int64_t>(friends.size());
    const int64_t suggestedCount = static_cast<int64_t>(suggested.size());
    ordered_json reply = OkReply();
    reply["player"] = LoadPlayerRecord(database_, *resources_, user);
    reply["dynamicData"] = {
        {"friends", {{"friends", std::move(friends)}, {"last_refresh", now}, {"count", friendCount}}},
        {"suggested_friends", {{"friends", std::move(suggested)}, {"last_refresh", now}, {"count", suggestedCount}}}};
    return reply;
}

// The checks run from the cheapest refusal to the limits, and nothing is written until they have
// passed.
ordered_json FriendCalls::Invite(const ordered_json& p) {
    auto user = SessionAccount(database_, p);
    if (!user) return SessionRefused();
    auto nick = TextParameter(p, "nick");
    if (!nick) return FailReply(ErrorCodes::BadParameters);
    auto other = AccountOfNick(*nick);
    if (!other || *other == *user) return FailReply(ErrorCodes::FriendsInvalidUser);
    if (AreFriends(*user, *other)) return FailReply(ErrorCodes::FriendsUserAlreadyFriend);
    // Looks for a request in both directions: once B has invited A, an invitation from A to B is
    // refused as pending, and A can accept B's instead.
    auto pending = database_.Query(
        "SELECT 1 FROM friend_requests WHERE (from_user = ?1 AND to_user = ?2) OR (from_user = ?2 AND to_user = ?1)",
        {Database::Text(*user), Database::Text(*other)});
    if (!pending) return FailReply(ErrorCodes::UnexpectedException);
    if (!pending->empty()) return FailReply(ErrorCodes::FriendsUserAlreadyPending);
    if (FriendCount(*user) >= kMaxFriends) return FailReply(ErrorCodes::FriendsMaxFriendsReached);
    if (FriendCount(*other) >= kMaxFriends) return FailReply(ErrorCodes::FriendsOtherMaxFriendsReached);
    // For account U1 at second 1700000000 this gives FRIEND_REQUEST_U1_1700000000, the id of both
    // the request row and the message.
    const std::string messageId = "FRIEND_REQUEST_" + *user + "_" + std::to_string(clock_());
    const std::string senderNick = TextMember(LoadPlayerRecord(database_, *resources_, *user), "nick");
    // Carries what Accept and Cancel ask for: the message's id is their message_id, and the
    // sender's nick is their nick.
    const ordered_json message = {{"id", messageId},
                                  {"from", senderNick},
                                  {"type", "FRIEND_REQUEST"},
                                  {"title", {{"translate", true}, {"key", "MESSAGES/FRIEND_REQUEST"}}},
                                  {"expiration", 0},
                                  {"body", {{"extra", {{"nick", senderNick}}}}}};
    std::string error;
    // The row goes in before the message. If the insert fails, || stops there and no message is
    // sent that could not be answered.
    if (!database_.Query("INSERT INTO friend_requests VALUES (?, ?, ?)",
                         {Database::Text(messageId), Database::Text(*user), Database::Text(*other)}) ||
        !inbox_ || !inbox_->AddMessage(*other, message, &error))
        return FailReply(ErrorCodes::UnexpectedException);
    return OkReply();
}

namespace {
// The request of that message, sent by `from` to `to`.
bool TakeRequest(Database& db, const std::string& messageId, const std::string& from, const std::string& to) {
    // The DELETE both tests for the request and uses it up, so two answers to one request cannot
    // both succeed. Matching the sender and the receiver as well as the id keeps an account from
    // answering a request addressed to another.
    auto rows = db.Query("DELETE FROM friend_requests WHERE message_id = ? AND from_user = ? AND to_user = ? RETURNING 1",
                         {Database::Text(messageId), Database::Text(from), Database::Text(to)});
    if (!rows || rows->empty()) return false;
    // A message that is already gone is no failure: the query only has to run.
    return db.Query("DELETE FROM account_inbox WHERE id_user = ? AND id = ?",
                    {Database::Text(to), Database::Text(messageId)})
        .has_value();
}
}  // namespace

// An unknown nick is not refused here but leaves answer.other empty, because the callers differ:
// Accept replies FriendsInvalidUser, Cancel FriendsUserNotPending. Both have to test it before
// using it.
std::optional<ordered_json> FriendCalls::ReadRequestAnswer(const ordered_json& p, RequestAnswer& answer) {
    auto user = SessionAccount(database_, p);
    if (!user) return SessionRefused();
    auto nick = TextParameter(p, "nick");
    auto messageId = TextParameter(p, "message_id");
    if (!nick || !messageId) return FailReply(ErrorCodes::BadParameters);
    answer = {*user, *messageId, AccountOfNick(*nick)};
    return std::nullopt;
}

ordered_json FriendCalls::Accept(const ordered_json& p) {
    RequestAnswer a;
    if (auto refused = ReadRequestAnswer(p, a)) return *refused;
    if (!a.other) return FailReply(ErrorCodes::FriendsInvalidUser);
    // The limits are tested before TakeRequest, which deletes the request, so one refused here
    // stays pending and can be accepted later. With a limit of 50, a caller with 49 friends passes
    // and one with 50 does not.
    if (FriendCount(a.user) >= kMaxFriends) return FailReply(ErrorCodes::FriendsMaxFriendsReached);
    if (FriendCount(*a.other) >= kMaxFriends) return FailReply(ErrorCodes::FriendsOtherMaxFriendsReached);
    if (!TakeRequest(database_, a.messageId, *a.other, a.user)) return FailReply(ErrorCodes::FriendsUserNotPending);
    // One statement inserts both directions, so a friendship is not left half made. OR IGNORE
    // keeps a row that is already there, along with its gift_day.
    if (!database_.Query("INSERT OR IGNORE INTO friendships (id_user, friend_id) VALUES (?1, ?2), (?2, ?1)",
                         {Database::Text(a.user), Database::Text(*a.other)}))
        return FailReply(ErrorCodes::UnexpectedException);
    return ListsReply(a.user);
}

// Only the receiver can decline: the nick's account is taken as the sender and the caller as the
// receiver.
ordered_json FriendCalls::Cancel(const ordered_json& p) {
    RequestAnswer a;
    if (auto refused = ReadRequestAnswer(p, a)) return *refused;
    if (!a.other || !TakeRequest(database_, a.messageId, *a.other, a.user))
        return FailReply(ErrorCodes::FriendsUserNotPending);
    return ListsReply(a.user);
}

// Works in two passes: each nick is resolved and checked first, and only then are rows deleted, so
// one wrong nick leaves the friendships as they were. A nick given twice passes both checks, and
// its second DELETE finds nothing to remove. An empty array just returns the lists.
ordered_json FriendCalls::Delete(const ordered_json& p) {
    auto user = SessionAccount(database_, p);
    if (!user) return SessionRefused();
    auto nicks = p.find("nicks");
    if (nicks == p.end() || !nicks->is_array()) return FailReply(ErrorCodes::BadParameters);
    std::vector<std::string> others;
    for (const auto& nick : *nicks) {
        if (!nick.is_string()) return FailReply(ErrorCodes::BadParameters);
        auto other = AccountOfNick(nick.get<std::string>());
        if (!other || !AreFriends(*user, *other)) return FailReply(ErrorCodes::FriendsNotFriends);
        others.push_back(*other);
    }
    for (const auto& other : others)
        if (!database_.Query("DELETE FROM friendships WHERE (id_user = ?1 AND friend_id = ?2) OR "
                             "(id_user = ?2 AND friend_id = ?1)",
                             {Database::Text(*user), Database::Text(other)}))
            return FailReply(ErrorCodes::UnexpectedException);
    return ListsReply(*user);
}

ordered_json FriendCalls::Refresh(const ordered_json& p) {
    auto user = SessionAccount(database_, p);
    if (!user) return SessionRefused();
    return ListsReply(*user);
}

ordered_json FriendCalls::SendGift(const ordered_json& p) {
    auto user = SessionAccount(database_, p);
    if (!user) return SessionRefused();
    auto nick = TextParameter(p, "nick");
    if (!nick) return FailReply(ErrorCodes::BadParameters);
    auto other = AccountOfNick(*nick);
    if (!other || !AreFriends(*user, *other)) return FailReply(ErrorCodes::FriendsNotFriends);
    const int64_t today = clock_() / kSecondsOfDay;
    // Tests and marks the day in one statement. On day 19675 a gift_day of -1 is updated and
    // returns a row; a second call that day matches none, and on day 19676 it matches again. Only
    // the caller's direction is marked, so the friend can still send a gift back.
    auto updated = database_.Query(
        "UPDATE friendships SET gift_day = ?3 WHERE id_user = ?1 AND friend_id = ?2 AND gift_day <> ?3 RETURNING 1",
        {Database::Text(*user), Database::Text(*other), Database::Number(today)});
    if (!updated) return FailReply(ErrorCodes::UnexpectedException);
    // The friendship was confirmed above, so no row here means that today's gift has been sent.
    if (updated->empty()) return FailReply(kSecondGiftToday);
    const std::string senderNick = TextMember(LoadPlayerRecord(database_, *resources_, *user), "nick");
    // The loot is built with array() because nlohmann otherwise decides from the shape of the
    // braces whether a list becomes an object or an array.
    const ordered_json gift = {
        {"id", "FRIEND_GIFT_" + *user + "_" + std::to_string(today)},
        {"from", senderNick},
        {"type", "REWARDS"},
        {"title", {{"translate", true}, {"key", "MESSAGES/FRIEND_GIFT"}}},
        {"expiration", 0},
        {"body", {{"loot", ordered_json::array({{{"type", "RESOURCES"}, {"json", "gems"}, {"value", kGiftGems}}})},
                  {"extra", {{"nick", senderNick}}}}}};
    std::string error;
    if (!inbox_ || !inbox_->AddMessage(*other, gift, &error)) return FailReply(ErrorCodes::UnexpectedException);
    return ListsReply(*user);
}

std::shared_ptr<FriendCalls> RegisterFriendCalls(CallRouter& router, Database& database,
                                                 std::shared_ptr<InBoxCalls> inbox, const ordered_json& gameData,
                                                 std::string* error, FriendCalls::Clock clock) {
    // Each handler holds a shared_ptr to the calls object, so it lives as long as the router keeps
    // the handlers, even if the returned pointer is dropped. When Open fails, nothing has been
    // registered.
    auto calls = std::make_shared<FriendCalls>(database, std::move(inbox), gameData, std::move(clock));
    if (!calls->Open(error)) return nullptr;
    router.Register("Friends/Invite", [calls](const ordered_json& p) { return calls->Invite(p); });
    router.Register("Friends/Accept", [calls](const ordered_json& p) { return calls->Accept(p); });
    router.Register("Friends/Cancel", [calls](const ordered_json& p) { return calls->Cancel(p); });
    router.Register("Friends/Delete", [calls](const ordered_json& p) { return calls->Delete(p); });
    router.Register("Friends/Refresh", [calls](const ordered_json& p) { return calls->Refresh(p); });
    router.Register("Friends/SendGift", [calls](const ordered_json& p) { return calls->SendGift(p); });
    return calls;
}

}  // namespace localserver
