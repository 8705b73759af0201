#pragma once
// The player's server inbox, held in the player state, and its messages.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataRecord.h"
#include "data/GachaRecords.h"
#include "platform/core/ReactiveProperty.h"

namespace corebase {

// A text that is either a localisation key (a sheet and a key joined by a
// slash, or a bare key) or given per language.
struct TextType {
    bool translate = false;
    std::string key;
    std::map<std::string, std::string> translations;  // by language code name

    // The text to show. Translated: a bare key is read in sheet "MESSAGES"; a
    // "sheet/key" key reads its key in that sheet when the sheet is a known
    // one, else in "MESSAGES" (only the first two pieces count); empty (logged)
    // without a key. Not translated: the entry of the current language, else
    // of English, else empty.
    std::string GetText() const;

    template <typename V>
    void Visit(V& v) {
        v("translate", translate);
        v("key", key);
        v("translations", translations);
    }
};

struct BodyType {
    TextType text;
    std::vector<GachaPrizesModel> loot;
    std::map<std::string, std::string> extra;

    template <typename V>
    void Visit(V& v) {
        v("text", text);
        v("loot", loot);
        v("extra", extra);
    }
};

struct Message {
    enum class MessageType { NONE = 0, MESSAGE = 1, REWARDS = 2, GACHA = 3, FRIEND_REQUEST = 4, MESSAGE_FROM = 5 };

    std::string id;
    std::string from;
    std::string type;  // a MessageType name
    TextType title;
    int expiration = 0;  // Unix seconds of server time
    BodyType body;
    std::string gacha;

    // The type without regard to case or surrounding blanks; NONE for an unknown name.
    MessageType GetType() const;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("from", from);
        v("type", type);
        v("title", title);
        v("expiration", expiration);
        v("body", body);
        v("gacha", gacha);
    }
};

struct InBoxModel : DataRecord {
    int last_refresh = 0;  // Unix seconds of server time
    std::map<std::string, Message> messages;
    // Observable: setting notifies subscribers.
    platform::IntReactiveProperty message_count;

    // The action receives the message count now and at every change, while the subscription lives.
    [[nodiscard]] platform::IntReactiveProperty::Subscription SubscribeToClaimed(std::function<void(int)> action) {
        return message_count.Subscribe([a = std::move(action)](const int& count) { a(count); });
    }

    template <typename V>
    void Visit(V& v) {
        v("last_refresh", last_refresh);
        v("messages", messages);
        v("message_count", message_count);
    }
};

}  // namespace corebase

template <>
struct platform::EnumNames<corebase::Message::MessageType> {
    static constexpr std::array<std::string_view, 6> names{"NONE",  "MESSAGE",        "REWARDS",
                                                           "GACHA", "FRIEND_REQUEST", "MESSAGE_FROM"};
};
