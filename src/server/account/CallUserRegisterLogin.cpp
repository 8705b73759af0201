/*
 * Carries a successful login or registration reply through to usable game data. OnTerminatedOk
 * applies the session state, then the bundle steps hand over to one another until one succeeds,
 * the asynchronous ones keeping the call alive through a shared pointer. The routes end either in
 * Done, which stores the checksums and lets the call class finish before the OK action, or in
 * FailWithoutGameData.
 */
#include "server/account/CallUserRegisterLogin.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>

#include "data/JsonTarget.h"
#include "platform/core/Log.h"
#include "server/calls/AccountCalls.h"
#include "server/protocol/ErrorCodes.h"

namespace server {

void RegisterLoginReply::InjectReply(kernel::DiContainer& c) {
    _userController = c.TryResolve<IUserController>();
    _json = c.TryResolve<kernel::IJsonSystem>();
    _downloader = c.TryResolve<IGenericDownloader>();
    _callFactory = c.TryResolve<CallFactory>();
    _staticModel = c.TryResolve<corebase::IGameStaticModel>();
}

// No value means the whole bundle, an empty list means nothing changed. With A=1 and B=2 held and
// a reply of A=1, B=3, C=4, the result is B and C. A held section that the reply leaves out is not
// listed.
std::optional<corebase::IGameStaticModel::Sections> RegisterLoginReply::ChangedSections() const {
    if (crcList.empty() || !_staticModel) return std::nullopt;
    const auto held = _staticModel->Crcs();
    if (held.empty()) return std::nullopt;
    corebase::IGameStaticModel::Sections changed;
    for (const auto& [section, crc] : crcList) {
        bool known = std::find(held.begin(), held.end(), section) != held.end();
        if (!known || _staticModel->GetCrc(section) != crc) changed.push_back(section);
    }
    return changed;
}

// Run this after the data is in place: checksums stored earlier would make the next login skip
// sections that were not applied.
void RegisterLoginReply::KeepChecksums() {
    if (!_staticModel) return;
    for (const auto& [section, crc] : crcList) _staticModel->SetCrc(section, crc);
}

// The base version is not called here but from Done, so the OK action waits for the bundle.
// Session and clock are set first, so a refresh call started later already finds them.
template <typename Self>
void CallUserRegisterLoginBase<Self>::OnTerminatedOk() {
    if (this->_serverSettings) this->_serverSettings->SetSession(session);
    if (this->_serverTimeController) this->_serverTimeController->SetServerReferenceTime(time_reference);
    if (this->player) {
        this->player->wasMainTutorialShownThisSession = false;
        this->player->wasSaleShownThisSession = false;
        this->player->isOffline = false;
    }
    TakeBundle();
}

template <typename Self>
void CallUserRegisterLoginBase<Self>::TakeBundle() {
    if (!_staticModel) {
        Done();
        return;
    }
    // Kept as a member because the download callback needs the same list after this method has
    // returned.
    sections_ = ChangedSections();
    if (sections_ && sections_->empty()) {
        Done();
        return;
    }
    // A null section pointer asks for the whole bundle.
    if (_staticModel->UseBundleInCache(corebase::JsonTarget::Of(static_cast<Self&>(*this)), gameDataBundle.bundleName,
                                       gameDataBundle.crc, sections_ ? &*sections_ : nullptr)) {
        Done();
        return;
    }
    DownloadBundle();
}

template <typename Self>
void CallUserRegisterLoginBase<Self>::DownloadBundle() {
    if (!_downloader) {
        // Code 0 stands for a download that was not attempted.
        RefreshFromServer(0);
        return;
    }
    // The callbacks share ownership, so the call lives until the download answers.
    auto self = std::static_pointer_cast<Self>(this->shared_from_this());
    // The two parts are joined as they are; no separator is added between them.
    std::string url = (this->_serverSettings ? this->_serverSettings->S3URL() : std::string()) +
                      gameDataBundle.bundleName;
    _downloader->DownloadReply(
        url, 3, 0,
        [self](long status, const std::string& text) {
            // Only a 2xx reply whose checksum is the login's is applied.
            bool applied = status >= 200 && status < 300 &&
                           self->_staticModel->SetAndSave(corebase::JsonTarget::Of(*self),
                                                          self->gameDataBundle.bundleName, self->gameDataBundle.crc,
                                                          text, self->sections_ ? &*self->sections_ : nullptr);
            // A 200 reply whose text SetAndSave rejects also goes to the refresh, with 200 as the
            // code, so the final error can log a successful status.
            if (applied) self->Done();
            else self->RefreshFromServer(static_cast<int>(status));
        },
        [self](int status) { self->RefreshFromServer(status); });
}

// The download code is carried along just for the log; the refresh call's own error is not
// reported.
template <typename Self>
void CallUserRegisterLoginBase<Self>::RefreshFromServer(int downloadCode) {
    auto refresh = _callFactory ? _callFactory->template Create<CallGameDataRefresh>() : nullptr;
    if (!refresh) {
        FailWithoutGameData(downloadCode);
        return;
    }
    refresh->Set("id_user", this->player ? this->player->id_user : std::string());
    auto self = std::static_pointer_cast<Self>(this->shared_from_this());
    refresh->Call([self](CallBase&) { self->Done(); },
                  [self, downloadCode](CallBase&) { self->FailWithoutGameData(downloadCode); });
}

template <typename Self>
void CallUserRegisterLoginBase<Self>::Done() {
    KeepChecksums();
    FinishedOk();
    // The qualified call bypasses the override above, which would otherwise start the bundle steps
    // again.
    CallBase::OnTerminatedOk();
}

template <typename Self>
void CallUserRegisterLoginBase<Self>::FailWithoutGameData(int downloadCode) {
    std::string bucket = this->_serverSettings ? this->_serverSettings->S3URL() : std::string();
    platform::Log::Error("FATAL ERROR: Unable to download gameData bundle " + bucket + gameDataBundle.bundleName +
                         " error code " + std::to_string(downloadCode) + " and unable to get from server");
    // Both fields are set before OnTerminatedFail, because failure actions read them from the
    // call.
    this->result = CallBase::RESULT_CALL_ERROR;
    this->errorCode = ErrorCodes::ErrorDownloadingGameData;
    this->OnTerminatedFail();
}

// The template's member bodies are in this .cpp, so another call class built on the base needs its
// own instantiation here.
template class CallUserRegisterLoginBase<CallUserLogin>;
template class CallUserRegisterLoginBase<CallUserRegister>;

void CallUserLogin::OnCallCreated(kernel::DiContainer&) {
    Set("id_user", _staticModel ? _staticModel->LocalUserId() : std::string());
}

void CallUserLogin::FinishedOk() {
    if (!player) return;
    // The flag is set before the account is shown, so whoever reads it from there on sees the
    // reply's value.
    player->isfirstSessionOfDay = first_session_of_day;
    if (_userController) _userController->ShowAccount(player);
}

void CallUserRegister::OnCallCreated(kernel::DiContainer&) { Set("device", DeviceDescription()); }

void CallUserRegister::FinishedOk() {
    if (!player) return;
    // Keeping the id makes the next start choose login over registration.
    if (_staticModel) _staticModel->SetLocalUserId(player->id_user);
    player->isfirstSessionOfDay = true;
    if (_userController) _userController->ShowAccount(player);
}

std::string DeviceDescription() {
    char host[256] = {};
    // The last byte stays zero, so a truncated host name is still terminated. If both lookups
    // fail, the result is "unknown unknown".
    if (gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') std::snprintf(host, sizeof host, "unknown");
    struct utsname info {};
    std::string model = uname(&info) == 0 ? std::string(info.sysname) + "-" + info.machine : "unknown";
    return std::string(host) + " " + model;
}

}  // namespace server
