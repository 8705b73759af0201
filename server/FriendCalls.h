#pragma once
// The local server's friendships, from its own tables: who is whose friend,
// the pending requests and the day of each friend's last gift.
//   "Friends/Invite" (session, nick): a request to the account of that nick,
//       which reaches it as an inbox message of type FRIEND_REQUEST (its id
//       names the request). 1500 for no such account or oneself, 1502 for a
//       friend already, 1503 for a request already pending either way, 1501
//       when the caller has kMaxFriends friends, 1505 when the other has.
//   "Friends/Accept" (session, nick, message_id): the request of that message,
//       sent by that nick to the caller, becomes a friendship (1504 when there
//       is none; 1501/1505 at the limit); the message goes.
//   "Friends/Cancel" (session, nick, message_id): declines it (1504 when none).
//   "Friends/Delete" (session, nicks): ends each friendship, all or none
//       (1506 when one of them is no friend).
//   "Friends/Refresh" (session): the lists.
//   "Friends/SendGift" (session, nick): one gift a day per friend (429 for a
//       second one the same UTC day, 1506 for no friend): an inbox message
//       with kGiftGems gems for the friend.
// Every reply but the invite's carries player and dynamicData
// {"friends", "suggested_friends", "inbox"}.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace localserver {

class CallRouter;
class Database;
class InBoxCalls;

class FriendCalls {
public:
    using Clock = std::function<int64_t()>;
    static constexpr int kMaxFriends = 50;
    static constexpr int kSuggestions = 5;
    static constexpr int kGiftGems = 1;

    FriendCalls(Database& database, std::shared_ptr<InBoxCalls> inbox, const nlohmann::ordered_json& gameData,
                Clock clock);
    bool Open(std::string* error);

    nlohmann::ordered_json Invite(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json Accept(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json Cancel(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json Delete(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json Refresh(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json SendGift(const nlohmann::ordered_json& parameters);

private:
    // What an answer to a friend request names: the session's account, the
    // request's inbox message ("message_id") and the account of "nick"
    // (none when no account has that nick).
    struct RequestAnswer {
        std::string user, messageId;
        std::optional<std::string> other;
    };
    // The refusal when the session or a parameter is missing, else nothing (`answer` filled).
    std::optional<nlohmann::ordered_json> ReadRequestAnswer(const nlohmann::ordered_json& parameters,
                                                            RequestAnswer& answer);
    std::optional<std::string> AccountOfNick(const std::string& nick);
    bool AreFriends(const std::string& a, const std::string& b);
    int FriendCount(const std::string& user);
    nlohmann::ordered_json ListsReply(const std::string& user);
    nlohmann::ordered_json FriendRecord(const std::string& friendId, int64_t giftDay);

    Database& database_;
    std::shared_ptr<InBoxCalls> inbox_;
    std::shared_ptr<nlohmann::ordered_json> resources_;
    Clock clock_;
};

std::shared_ptr<FriendCalls> RegisterFriendCalls(CallRouter& router, Database& database,
                                                 std::shared_ptr<InBoxCalls> inbox,
                                                 const nlohmann::ordered_json& gameData, std::string* error,
                                                 FriendCalls::Clock clock = {});

}  // namespace localserver
