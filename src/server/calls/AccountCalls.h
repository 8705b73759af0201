/*
 * Describes each server call as constant data, with almost no code of its own. A class hands
 * itself to CatalogueCall, usually with a type for the reply, and its kEntry joins the call's
 * name, server path, session rule and parameter table. Callers create a call through CallFactory,
 * fill parameters by the names in kParams and then send it. Within a class kParams has to stand
 * before kEntry, whose initialiser uses it. The names are matched as text, so renaming one means
 * changing the Set calls as well.
 */
#pragma once
// The account and data calls: nick, avatar, platform link, ranking, resource
// conversion and filling, push token, game-data refresh, progress and echo.
#include "server/calls/CallCatalogue.h"

namespace server {

class CallUpdateNick : public CatalogueCall<CallUpdateNick, WithPlayer> {
public:
    static constexpr ParamEntry kParams[] = {{"nick", ParamKind::Text, true}};
    static constexpr CallEntry kEntry{"CallUpdateNick", "User/UpdateNick", SessionRule::AtCreation, kParams};
};

class CallChangeAvatar : public CatalogueCall<CallChangeAvatar, WithPlayer> {
public:
    static constexpr ParamEntry kParams[] = {{"avatar", ParamKind::Text, true, "Avatar"}};
    static constexpr CallEntry kEntry{"CallChangeAvatar", "User/ChangeAvatar", SessionRule::AtCreation, kParams};
};

// LinkPlatformAccount depends on this call failing when the id has no link yet: that failure is
// what leads to CallUpdateLink.
class CallCheckLink : public CatalogueCall<CallCheckLink, WithPlayer> {
public:
    static constexpr ParamEntry kParams[] = {{"id"}};  // the platform sign-in's user id
    static constexpr CallEntry kEntry{"CallCheckLink", "User/CheckLink", SessionRule::AtCreation, kParams};
};

// LinkPlatformAccount fills only id, idUser and socialNetwork, and leaves the remaining entries
// unset.
class CallUpdateLink : public CatalogueCall<CallUpdateLink, WithPlayer> {
public:
    static constexpr ParamEntry kParams[] = {{"id"},    {"idUser"}, {"socialNetwork"},
                                            {"realName"}, {"email"}, {"extra"},
                                            {"forceOverride", ParamKind::Bool}};
    static constexpr CallEntry kEntry{"CallUpdateLink", "User/UpdateLink", SessionRule::AtCreation, kParams};
};

class CallRefreshRanking : public CatalogueCall<CallRefreshRanking, WithRankingData> {
public:
    // Takes no parameters, so the entry ends at the session rule and its table keeps the default.
    static constexpr CallEntry kEntry{"CallRefreshRanking", "/User/RefreshRanking", SessionRule::AtCreation};
};

// UserController::ConvertResourcesFromPremium sets both parameters. Neither the price nor the
// premium resource is among them, so the price worked out on the client is not sent.
class CallUserConvertResource : public CatalogueCall<CallUserConvertResource, WithPlayer> {
public:
    static constexpr ParamEntry kParams[] = {{"resource", ParamKind::Text, true}, {"amount", ParamKind::Int, true}};
    static constexpr CallEntry kEntry{"CallUserConvertResource", "User/ConvertResource", SessionRule::AtSend, kParams};
};

// The amount to fill is given as a percentage, declared Number where the conversion above takes a
// whole Int amount.
class CallUserFillWarehouse : public CatalogueCall<CallUserFillWarehouse, WithPlayer> {
public:
    static constexpr ParamEntry kParams[] = {{"resource", ParamKind::Text, true},
                                            {"percentage", ParamKind::Number, true}};
    static constexpr CallEntry kEntry{"CallUserFillWarehouse", "User/FillWarehouse", SessionRule::AtSend, kParams};
};

// Made with the local player's id, the session and the platform already set
// (those three once); the caller adds the token and the language.
class CallUserUpdateToken : public CatalogueCall<CallUserUpdateToken> {
public:
    static constexpr const char* kPlatform = "ANDROID";
    static constexpr ParamEntry kParams[] = {{"id_user", ParamKind::Text, true}, {"session", ParamKind::Text, true},
                                            {"platform", ParamKind::Text, true}, {"token", ParamKind::Text, true},
                                            {"language", ParamKind::Text, true}};
    // The session is an entry in this call's own table, and the rule is Never, unlike the account
    // calls above. PushTokenRRequestService sets just the language and the token, relying on the
    // other three being filled at creation.
    static constexpr CallEntry kEntry{"CallUserUpdateToken", "User/UpdateToken", SessionRule::Never, kParams};
    std::string session;
    template <typename V>
    void VisitOwn(V& v) {
        v("session", session);
    }
    void OnCreated(kernel::DiContainer& c);
};

// Differs from the player calls in its reply type, WithGameData.
class CallGameDataRefresh : public CatalogueCall<CallGameDataRefresh, WithGameData> {
public:
    static constexpr ParamEntry kParams[] = {{"id_user"}};
    static constexpr CallEntry kEntry{"CallGameDataRefresh", "GameData/Refresh", SessionRule::AtCreation, kParams};
};

// The session rule is AtSend, as for the two resource calls, while the link and nick calls use
// AtCreation.
class CallProgressSet : public CatalogueCall<CallProgressSet, WithDynamicData> {
public:
    static constexpr ParamEntry kParams[] = {{"chapter"}, {"current_level", ParamKind::Int, false, "currentLevel"}};
    static constexpr CallEntry kEntry{"CallProgressSet", "Progress/Set", SessionRule::AtSend, kParams};
};

// Needs no session: the rule is Never and the table holds only the text to send.
class CallEcho : public CatalogueCall<CallEcho, WithMessage> {
public:
    static constexpr ParamEntry kParams[] = {{"voice", ParamKind::Text, true}};
    static constexpr CallEntry kEntry{"CallEcho", "echo", SessionRule::Never, kParams};
    // Repeats the path given in kEntry, so the two texts should be changed together.
    CallEcho() { SetCommand("echo"); }
};

}  // namespace server
