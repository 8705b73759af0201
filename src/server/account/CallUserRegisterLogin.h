#pragma once
// The register and login calls and the reply handling they share. The reply
// opens the session: it sets the session token and the server clock, fills
// the account, the dynamic data and the ranking data, and names the static
// game-data bundle, which is then taken from the device cache or the packaged
// copy, else downloaded, else fetched with "GameData/Refresh". Only when the
// static data is in place does the call count as done (its OK action runs).
// A bundle that no route yields fails the call with ErrorDownloadingGameData.
//
// The reply's "crcList" gives the checksum of each section of the bundle. When
// the static data already holds sections with their checksums (a login after
// the first one), only the sections whose checksum differs from the one held
// are applied again: the others keep what they hold in memory. Either way the
// checksums held become the reply's.
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "data/IGameStaticModel.h"
#include "kernel/json/JsonFwd.h"
#include "server/account/IUserController.h"
#include "server/calls/CallCatalogue.h"
#include "server/engine/GenericDownloader.h"

namespace server {

struct GameDataBundle {
    std::string bundleName;
    std::string crc;
    template <typename V>
    void Visit(V& v) {
        v("bundleName", bundleName);
        v("crc", crc);
    }
};

// The collaborators and steps that do not depend on the call class.
class RegisterLoginReply {
public:
    GameDataBundle gameDataBundle;
    std::string session;
    int32_t time_reference = 0;
    std::map<std::string, std::string> crcList;  // section -> checksum

    std::shared_ptr<IUserController> _userController;
    std::shared_ptr<kernel::IJsonSystem> _json;
    std::shared_ptr<IGenericDownloader> _downloader;
    std::shared_ptr<CallFactory> _callFactory;
    std::shared_ptr<corebase::IGameStaticModel> _staticModel;

    void InjectReply(kernel::DiContainer& c);
    template <typename V>
    void VisitReply(V& v) {
        v("gameDataBundle", gameDataBundle);
        v("session", session);
        v("time_reference", time_reference);
        v("crcList", crcList);
    }

protected:
    // The sections to apply again: none when the whole bundle is to be applied.
    std::optional<corebase::IGameStaticModel::Sections> ChangedSections() const;
    // The held checksums become the reply's.
    void KeepChecksums();
};

class CallUserLogin;
class CallUserRegister;

template <typename Self>
class CallUserRegisterLoginBase : public CatalogueCall<Self, WithGameData, WithDynamicData, WithPlayer, WithRankingData>,
                                  public RegisterLoginReply {
public:
    void OnCreated(kernel::DiContainer& c) {
        InjectReply(c);
        static_cast<Self*>(this)->OnCallCreated(c);
    }
    template <typename V>
    void VisitOwn(V& v) {
        VisitReply(v);
        static_cast<Self*>(this)->VisitCallMembers(v);
    }
    void OnTerminatedOk() override;
    // The call's own part of the success, before its OK action runs.
    virtual void FinishedOk() {}

private:
    void TakeBundle();
    void DownloadBundle();
    void RefreshFromServer(int downloadCode);
    void Done();
    void FailWithoutGameData(int downloadCode);

    std::optional<corebase::IGameStaticModel::Sections> sections_;
};

class CallUserLogin : public CallUserRegisterLoginBase<CallUserLogin> {
public:
    static constexpr ParamEntry kParams[] = {{"id_user"}, {"lang"}, {"country"}, {"chats"}, {"IDFA"}};
    static constexpr CallEntry kEntry{"CallUserLogin", "User/Login", SessionRule::Never, kParams};
    bool first_session_of_day = false;
    std::map<std::string, std::vector<std::string>> chat_history;  // kept, not used

    void OnCallCreated(kernel::DiContainer& c);
    template <typename V>
    void VisitCallMembers(V& v) {
        v("first_session_of_day", first_session_of_day);
        v("chat_history", chat_history);
    }
    void FinishedOk() override;
};

class CallUserRegister : public CallUserRegisterLoginBase<CallUserRegister> {
public:
    static constexpr ParamEntry kParams[] = {{"device"},          {"lang"},          {"country"},
                                            {"chats"},           {"IDFA"},          {"socialNetworkId"},
                                            {"socialNetwork"},   {"debug"}};
    static constexpr CallEntry kEntry{"CallUserRegister", "User/Register", SessionRule::Never, kParams};
    std::map<std::string, std::vector<std::string>> chat_history;

    void OnCallCreated(kernel::DiContainer& c);
    template <typename V>
    void VisitCallMembers(V& v) {
        v("chat_history", chat_history);
    }
    void FinishedOk() override;
    // Adds "debug" ("1" or "0"); nothing in the game asks for it.
    void IsACallDebug(bool debug) { Set("debug", debug ? "1" : "0"); }
};

// "<device name> <device model>", as the registration sends it.
std::string DeviceDescription();

}  // namespace server
