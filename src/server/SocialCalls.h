/*
 * Declares the social requests as data: each class passes itself to CatalogueCall and carries a
 * constexpr kSpec with its name, path, session rule and, where it has any, its parameter table.
 * The WithPlayer and WithDynamicData arguments are added per call, and a class with fields of its
 * own lists them in VisitOwn. Friends and chat calls use SessionRule::AtCreation, so a spec copied
 * between them and the clan group needs its rule changed.
 */
#pragma once
// The calls of friends, chat, clans and the combat log. The clan calls take
// the session when they are sent; the combat log never does.
#include <vector>

#include "server/CallCatalogue.h"

namespace server {

// Shared by CallInvite and CallSendGift; an edit here changes both requests.
inline constexpr ParamSpec kFullNickParams[] = {{"nick", ParamKind::Text, true, "FullNick"}};
// Shared by CallAccept and CallCancel, which need the message's id as well as the nick.
inline constexpr ParamSpec kFriendMessageParams[] = {{"message_id", ParamKind::Text, false, "MessageId"},
                                                     {"nick", ParamKind::Text, true, "FullNick"}};

// Unlike the other friends calls, this one takes neither WithPlayer nor WithDynamicData.
class CallInvite : public CatalogueCall<CallInvite> {
public:
    static constexpr CallSpec kSpec{"CallInvite", "Friends/Invite", SessionRule::AtCreation, kFullNickParams};
};

class CallAccept : public CatalogueCall<CallAccept, WithPlayer, WithDynamicData> {
public:
    static constexpr CallSpec kSpec{"CallAccept", "Friends/Accept", SessionRule::AtCreation, kFriendMessageParams};
};

// Differs from CallAccept only in its name and path.
class CallCancel : public CatalogueCall<CallCancel, WithPlayer, WithDynamicData> {
public:
    static constexpr CallSpec kSpec{"CallCancel", "Friends/Cancel", SessionRule::AtCreation, kFriendMessageParams};
};

class CallRefresh : public CatalogueCall<CallRefresh, WithPlayer, WithDynamicData> {
public:
    // The parameter table is left out because this call has no parameters of its own.
    static constexpr CallSpec kSpec{"CallRefresh", "Friends/Refresh", SessionRule::AtCreation};
};

namespace friends {
// The nested namespace keeps the short name CallRemove free in server, and the spec's name carries
// the qualifier to match.
class CallRemove : public CatalogueCall<CallRemove, WithPlayer, WithDynamicData> {
public:
    // A text array, so one request can remove several friends.
    static constexpr ParamSpec kParams[] = {{"nicks", ParamKind::TextArray, false, "FriendsNicks"}};
    static constexpr CallSpec kSpec{"friends::CallRemove", "Friends/Delete", SessionRule::AtCreation, kParams};
};
}  // namespace friends

class CallSendGift : public CatalogueCall<CallSendGift, WithPlayer, WithDynamicData> {
public:
    static constexpr CallSpec kSpec{"CallSendGift", "Friends/SendGift", SessionRule::AtCreation, kFullNickParams};
};

class CallAddMessage : public CatalogueCall<CallAddMessage> {
public:
    // Only the names are given; the remaining members of ParamSpec keep their defaults.
    static constexpr ParamSpec kParams[] = {{"channel"}, {"message"}};
    // The chat paths begin with a slash and the other paths in this header do not, so copy them
    // with care.
    static constexpr CallSpec kSpec{"CallAddMessage", "/ChatService/AddMessage", SessionRule::AtCreation, kParams};
};

class CallGetHistory : public CatalogueCall<CallGetHistory> {
public:
    static constexpr ParamSpec kParams[] = {{"channel"}};
    static constexpr CallSpec kSpec{"CallGetHistory", "/ChatService/GetHistory", SessionRule::AtCreation, kParams};
    std::vector<std::string> chat_history;
    // Ties the member to its field name; a member that is not listed here is not visited.
    template <typename V>
    void VisitOwn(V& v) {
        v("chat_history", chat_history);
    }
};

// Shared by CallGetClanInfo, CallJoinClan and CallLeaveClan.
inline constexpr ParamSpec kClanIdParams[] = {{"clanId"}};

// The clan calls that answer clan ids.
template <typename Self>
class ClanSearchCall : public CatalogueCall<Self, WithDynamicData> {
public:
    // Self is passed on to CatalogueCall, so the base works with the final call class, the one
    // that holds kSpec, while this layer adds only the id list.
    std::vector<std::string> clanIds;
    template <typename V>
    void VisitOwn(V& v) {
        v("clanIds", clanIds);
    }
};

class CallCreateClan : public CatalogueCall<CallCreateClan, WithDynamicData, WithPlayer> {
public:
    // The clan id is a parameter of the creation too, so it is supplied with the request. The
    // visuals travel as a text map, as in CallUpdateClanDetails.
    static constexpr ParamSpec kParams[] = {{"clanId"},
                                            {"name", ParamKind::Text, false, "ClanName"},
                                            {"description", ParamKind::Text, false, "ClanDescription"},
                                            {"visuals", ParamKind::TextMap, false, "ClanVisuals"}};
    static constexpr CallSpec kSpec{"CallCreateClan", "Clan/CreateClan", SessionRule::AtSend, kParams};
};

class CallFindClan : public ClanSearchCall<CallFindClan> {
public:
    static constexpr ParamSpec kParams[] = {{"fuzzyName"}};
    static constexpr CallSpec kSpec{"CallFindClan", "Clan/FindClan", SessionRule::AtSend, kParams};
};

// Fills the same clanIds list as CallFindClan but takes no search text.
class CallFindClanSuggestions : public ClanSearchCall<CallFindClanSuggestions> {
public:
    static constexpr CallSpec kSpec{"CallFindClanSuggestions", "Clan/FindSuggestions", SessionRule::AtSend};
};

class CallGetClanInfo : public CatalogueCall<CallGetClanInfo, WithDynamicData> {
public:
    static constexpr CallSpec kSpec{"CallGetClanInfo", "Clan/GetClanInfo", SessionRule::AtSend, kClanIdParams};
};

class CallJoinClan : public CatalogueCall<CallJoinClan, WithDynamicData, WithPlayer> {
public:
    static constexpr CallSpec kSpec{"CallJoinClan", "Clan/JoinClan", SessionRule::AtSend, kClanIdParams};
};

class CallLeaveClan : public CatalogueCall<CallLeaveClan, WithDynamicData, WithPlayer> {
public:
    static constexpr CallSpec kSpec{"CallLeaveClan", "Clan/LeaveClan", SessionRule::AtSend, kClanIdParams};
};

// Names both the clan and the member. It does without WithPlayer, which joining and leaving have.
class CallKickPlayerFromClan : public CatalogueCall<CallKickPlayerFromClan, WithDynamicData> {
public:
    static constexpr ParamSpec kParams[] = {{"clanId"}, {"memberId"}};
    static constexpr CallSpec kSpec{"CallKickPlayerFromClan", "Clan/KickPlayer", SessionRule::AtSend, kParams};
};

class CallUpdateClanDetails : public CatalogueCall<CallUpdateClanDetails, WithDynamicData> {
public:
    // No clan id is among the parameters, unlike in the join, leave and kick calls.
    static constexpr ParamSpec kParams[] = {{"description"}, {"visuals", ParamKind::TextMap}};
    static constexpr CallSpec kSpec{"CallUpdateClanDetails", "Clan/UpdateClanVisuals", SessionRule::AtSend,
                                    kParams};
};

// Fills its own parameters when made: the local player's id and the server time now.
class CallRefreshCombatLog : public CatalogueCall<CallRefreshCombatLog> {
public:
    // With SessionRule::Never the request carries no session, so the user is identified by this
    // ordinary parameter.
    static constexpr ParamSpec kParams[] = {{"id_user", ParamKind::Text, false, "UserId"},
                                            {"time", ParamKind::Int, false, "Time"}};
    static constexpr CallSpec kSpec{"CallRefreshCombatLog", "CombatLog/RefreshData", SessionRule::Never, kParams};
    // The time is fixed at creation, so a call that is sent later still carries the moment it was
    // made.
    void OnCreated(kernel::DiContainer& c);
};

}  // namespace server
