#pragma once
// The friend lists of the player state ("friends" and "suggested_friends"),
// each replaced by every reply that carries it.
#include <map>
#include <memory>
#include <string>

#include "data/DataRecord.h"
#include "kernel/json/JsonConverters.h"
#include "platform/core/ReactiveProperty.h"

namespace corebase {

struct Friend {
    std::string Nick;
    std::string Avatar;
    int Level = 0;
    int LastConnection = 0;  // server seconds
    bool todayGifted = false;

    template <typename V>
    void Visit(V& v) {
        v("Nick", Nick);
        v("Avatar", Avatar);
        v("Level", Level);
        v("LastConnection", LastConnection);
        v("todayGifted", todayGifted);
    }
};

// What both lists hold.
struct FriendListModel : DataRecord {
    std::map<std::string, std::shared_ptr<Friend>> friends;  // by nick
    int last_refresh = 0;                                    // server seconds
    platform::IntReactiveProperty count;

    int friendsCount() const { return count.Value(); }
    void SetFriendsCount(int value) { count.SetValue(value); }

    template <typename V>
    void Visit(V& v) {
        v("friends", friends);
        v("last_refresh", last_refresh);
        v("count", count);
    }
};

struct SuggestedFriendsModel : FriendListModel {};

struct FriendModel : FriendListModel {
    std::shared_ptr<Friend> GetFriendByNick(const std::string& nick) const {
        auto it = friends.find(nick);
        return it == friends.end() ? nullptr : it->second;
    }
};

}  // namespace corebase
