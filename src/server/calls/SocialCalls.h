/*
 * Declares the requests for friends, chat, clans and the combat log as small classes, each pairing
 * a constant entry with the reply parts it mixes in. Rows used by several calls stand beside them
 * as shared lists. Calls whose reply has a list of its own expose it through VisitOwn. The clan
 * calls build on CallSessionBinded and the rest on CatalogueCall, and the session rules in the
 * entries follow the same split.
 */
#pragma once
// The calls of friends, chat, clans and the combat log. The clan calls take
// the session when they are sent, the others when they are made.
#include <vector>

#include "server/calls/CallCatalogue.h"

namespace server {

// Serves both CallInvite and CallSendGift, so a change here alters both requests.
inline constexpr ParamEntry kFullNickParams[] = {{"nick", ParamKind::Text, true, "FullNick"}};
// Shared by CallAccept and CallCancel, which name the message as well as the nick.
inline constexpr ParamEntry kFriendMessageParams[] = {{"message_id", ParamKind::Text, false, "MessageId"},
                                                     {"nick", ParamKind::Text, true, "FullNick"}};

// Mixes in no reply parts, unlike the other friend calls, which take the player and the dynamic
// data.
class CallInvite : public CatalogueCall<CallInvite> {
public:
    static constexpr CallEntry kEntry{"CallInvite", "Friends/Invite", SessionRule::AtCreation, kFullNickParams};
};

class CallAccept : public CatalogueCall<CallAccept, WithPlayer, WithDynamicData> {
public:
    static constexpr CallEntry kEntry{"CallAccept", "Friends/Accept", SessionRule::AtCreation, kFriendMessageParams};
};

class CallCancel : public CatalogueCall<CallCancel, WithPlayer, WithDynamicData> {
public:
    static constexpr CallEntry kEntry{"CallCancel", "Friends/Cancel", SessionRule::AtCreation, kFriendMessageParams};
};

class CallRefresh : public CatalogueCall<CallRefresh, WithPlayer, WithDynamicData> {
public:
    static constexpr CallEntry kEntry{"CallRefresh", "Friends/Refresh", SessionRule::AtCreation};
};

namespace friends {
class CallRemove : public CatalogueCall<CallRemove, WithPlayer, WithDynamicData> {
public:
    // An array, so one request can name several friends to delete.
    static constexpr ParamEntry kParams[] = {{"nicks", ParamKind::TextArray, false, "FriendsNicks"}};
    static constexpr CallEntry kEntry{"friends::CallRemove", "Friends/Delete", SessionRule::AtCreation, kParams};
};
}  // namespace friends

class CallSendGift : public CatalogueCall<CallSendGift, WithPlayer, WithDynamicData> {
public:
    static constexpr CallEntry kEntry{"CallSendGift", "Friends/SendGift", SessionRule::AtCreation, kFullNickParams};
};

class CallAddMessage : public CatalogueCall<CallAddMessage> {
public:
    static constexpr ParamEntry kParams[] = {{"channel"}, {"message"}};
    static constexpr CallEntry kEntry{"CallAddMessage", "/ChatService/AddMessage", SessionRule::AtCreation, kParams};
};

class CallGetHistory : public CatalogueCall<CallGetHistory> {
public:
    static constexpr ParamEntry kParams[] = {{"channel"}};
    static constexpr CallEntry kEntry{"CallGetHistory", "/ChatService/GetHistory", SessionRule::AtCreation, kParams};
    std::vector<std::string> chat_history;
    template <typename V>
    void VisitOwn(V& v) {
        v("chat_history", chat_history);
    }
};

// For the clan calls that need only the id: info, join and leave.
inline constexpr ParamEntry kClanIdParams[] = {{"clanId"}};

// The clan calls that answer clan ids.
template <typename Self>
class ClanSearchCall : public CallSessionBinded<Self, WithDynamicData> {
public:
    std::vector<std::string> clanIds;
    // CallFindClan and CallFindClanSuggestions differ only in their entries, and the ids are read
    // here for both. A subclass with a VisitOwn of its own must call this one too, since it would
    // hide it.
    template <typename V>
    void VisitOwn(V& v) {
        v("clanIds", clanIds);
    }
};

class CallCreateClan : public CallSessionBinded<CallCreateClan, WithDynamicData, WithPlayer> {
public:
    // The visuals go as a text map, which CallParameterValue holds as a std::map and thus in key
    // order, not in the order of filling.
    static constexpr ParamEntry kParams[] = {{"clanId"},
                                            {"name", ParamKind::Text, false, "ClanName"},
                                            {"description", ParamKind::Text, false, "ClanDescription"},
                                            {"visuals", ParamKind::TextMap, false, "ClanVisuals"}};
    static constexpr CallEntry kEntry{"CallCreateClan", "Clan/CreateClan", SessionRule::AtSend, kParams};
};

class CallFindClan : public ClanSearchCall<CallFindClan> {
public:
    static constexpr ParamEntry kParams[] = {{"fuzzyName"}};
    static constexpr CallEntry kEntry{"CallFindClan", "Clan/FindClan", SessionRule::AtSend, kParams};
};

class CallFindClanSuggestions : public ClanSearchCall<CallFindClanSuggestions> {
public:
    static constexpr CallEntry kEntry{"CallFindClanSuggestions", "Clan/FindSuggestions", SessionRule::AtSend};
};

// Takes no player data, unlike joining and leaving, which mix in WithPlayer.
class CallGetClanInfo : public CallSessionBinded<CallGetClanInfo, WithDynamicData> {
public:
    static constexpr CallEntry kEntry{"CallGetClanInfo", "Clan/GetClanInfo", SessionRule::AtSend, kClanIdParams};
};

class CallJoinClan : public CallSessionBinded<CallJoinClan, WithDynamicData, WithPlayer> {
public:
    static constexpr CallEntry kEntry{"CallJoinClan", "Clan/JoinClan", SessionRule::AtSend, kClanIdParams};
};

class CallLeaveClan : public CallSessionBinded<CallLeaveClan, WithDynamicData, WithPlayer> {
public:
    static constexpr CallEntry kEntry{"CallLeaveClan", "Clan/LeaveClan", SessionRule::AtSend, kClanIdParams};
};

class CallKickPlayerFromClan : public CallSessionBinded<CallKickPlayerFromClan, WithDynamicData> {
public:
    // A list of its own, since a kick needs the member besides the clan.
    static constexpr ParamEntry kParams[] = {{"clanId"}, {"memberId"}};
    static constexpr CallEntry kEntry{"CallKickPlayerFromClan", "Clan/KickPlayer", SessionRule::AtSend, kParams};
};

class CallUpdateClanDetails : public CallSessionBinded<CallUpdateClanDetails, WithDynamicData> {
public:
    // No clan id is among the rows, and the description goes along although the path speaks only
    // of visuals.
    static constexpr ParamEntry kParams[] = {{"description"}, {"visuals", ParamKind::TextMap}};
    static constexpr CallEntry kEntry{"CallUpdateClanDetails", "Clan/UpdateClanVisuals", SessionRule::AtSend,
                                    kParams};
};

// Fills its own parameters when made: the local player's id and the server time now.
class CallRefreshCombatLog : public CatalogueCall<CallRefreshCombatLog, WithPlayer, WithGameData, WithDynamicData> {
public:
    // The names must match those OnCreated sets, "id_user" and "time". The time is an integer
    // here, not decimal text as in the chest and item calls.
    static constexpr ParamEntry kParams[] = {{"id_user", ParamKind::Text, false, "UserId"},
                                            {"time", ParamKind::Int, false, "Time"}};
    static constexpr CallEntry kEntry{"CallRefreshCombatLog", "CombatLog/RefreshData", SessionRule::AtCreation, kParams};
    // Without a registered local player the id is set to an empty text, and without a time
    // controller the time is 0.
    void OnCreated(kernel::DiContainer& c);
};

}  // namespace server
