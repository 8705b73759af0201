/*
 * Turns account operations into server calls: a method obtains a call object, sets its named
 * parameters and starts it with callbacks that translate the outcome into the caller's plain
 * actions. Registration, login and the nick change get their call through ResolveCall, the avatar,
 * warehouse and conversion operations from the call factory. When no call can be obtained, the
 * operation returns without running either action. Inject has to run first, since the methods work
 * on what it resolved.
 */
#include "server/account/CallUserController.h"

#include "data/IGameStaticModel.h"
#include "platform/core/Misuse.h"
#include "platform/device/AdvertisingId.h"
#include "platform/text/Localization.h"
#include "server/account/CallUserRegisterLogin.h"
#include "server/calls/AccountCalls.h"

namespace server {

// Keeps a bare pointer to the container, which therefore has to outlive this controller.
// Collaborators that resolve to null are tolerated: the methods test them before use.
void CallUserController::Inject(kernel::DiContainer& container) {
    _container = &container;
    _messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
    _settings = container.TryResolve<CoreServerSettings>();
    _analyticsProvider = container.TryResolve<kernel::IAnalyticsProvider>();
    _callFactory = container.TryResolve<CallFactory>();
    _authenticationSystem = container.TryResolve<IAuthenticationSystem>();
}

// A call type bound in the container wins over a fresh instance, so a binding can substitute the
// call. Before Inject the result is null, and the callers then return silently.
template <typename T>
std::shared_ptr<T> CallUserController::ResolveCall() {
    if (!_container) {
        platform::Misuse("CallUserController used before it was injected; bind it");
        return nullptr;
    }
    if (auto bound = _container->TryResolve<T>()) return bound;
    return _container->Instantiate<T>();
}

std::string CallUserController::LanguageParameter() const {
    auto localization = _container ? _container->TryResolve<platform::ILocalization>() : nullptr;
    platform::LanguageCode code = localization ? localization->CurrentLanguage() : platform::LanguageCode::EN;
    // The enum value is the index, so the names table has to follow the enumerators' order from
    // zero.
    std::string name(platform::EnumNames<platform::LanguageCode>::names[static_cast<size_t>(code)]);
    // Without an underscore, find gives npos and substr keeps the whole name: EN stays EN.
    return name.substr(0, name.find('_'));
}

void CallUserController::Register(Completed onCompleted, Failed onFailed, const GeoIpResult& geoData) {
    auto call = ResolveCall<CallUserRegister>();
    if (!call) return;
    call->Set("lang", LanguageParameter()).Set("country", geoData.geoplugin_countryCode).Set("chats", "[]");
    call->Set("IDFA", platform::AdvertisingIdOrDeviceModel());
    // The two social parameters go out only for a signed-in player; a missing user id is then sent
    // as an empty string.
    if (_authenticationSystem && _authenticationSystem->IsAuthenticated()) {
        call->Set("socialNetworkId", _authenticationSystem->GetUserId().value_or(""));
        call->Set("socialNetwork", kSocialNetwork);
    }
    // The callback holds a bare this, so the controller has to stay alive until the call ends.
    call->Call(
        [this, onCompleted](CallBase& done) {
            // The downcast holds because this callback belongs to the CallUserRegister resolved
            // above. Reporting comes before the completed action, so the amounts are those the
            // reply filled in.
            SendStartResources(static_cast<CallUserRegister&>(done));
            if (onCompleted) onCompleted();
            if (_messageBus) _messageBus->Notify(EventUserLoaded{});
        },
        [onFailed](CallBase& failed) {
            if (onFailed) onFailed(failed.result, failed.errorCode);
        });
}

// The user id is not set here: CallUserLogin puts "id_user" in itself when it is created.
void CallUserController::Login(Completed onCompleted, Failed onFailed, const GeoIpResult& geoData) {
    auto call = ResolveCall<CallUserLogin>();
    if (!call) return;
    call->Set("lang", LanguageParameter()).Set("country", geoData.geoplugin_countryCode).Set("chats", "[]");
    call->Set("IDFA", platform::AdvertisingIdOrDeviceModel());
    call->Call(
        [this, onCompleted](CallBase&) {
            if (onCompleted) onCompleted();
            if (_messageBus) _messageBus->Notify(EventUserLoaded{});
        },
        [onFailed](CallBase& failed) {
            if (onFailed) onFailed(failed.result, failed.errorCode);
        });
}

void CallUserController::SendStartResources(CallUserRegister& call) {
    if (!_analyticsProvider) return;
    auto staticModel = call._staticModel;
    if (staticModel && call.player) {
        for (const auto& id : staticModel->Resources()) {
            int amount = call.player->ResourceAmount(id);
            // Amounts of zero or less send no record: with 500 of one resource and 0 of another,
            // one addition goes out.
            if (amount <= 0) continue;
            kernel::ResourceEvent record(kernel::ResourceEvent::EType::Addition, "START", "START", amount, id);
            _analyticsProvider->SendEvent(&record);
        }
    }
    // Sent even when the static model or the player is missing, and after the resource records.
    kernel::CompleteRegistrationEvent registration;
    _analyticsProvider->SendEvent(&registration);
}

// A null call is ignored and neither action runs. Of a failure, just the error code is passed on;
// the result is dropped.
void CallUserController::DoCallAndSendActions(const std::shared_ptr<CallBase>& call, Ok ok, Fail fail) {
    if (!call) return;
    call->Call(
        [ok](CallBase&) {
            if (ok) ok();
        },
        [fail](CallBase& failed) {
            if (fail) fail(failed.errorCode);
        });
}

void CallUserController::ChangeNick(const std::string& nick, Ok ok, Fail fail) {
    auto call = ResolveCall<CallUpdateNick>();
    if (!call) return;
    call->Set("nick", nick);
    DoCallAndSendActions(call, std::move(ok), std::move(fail));
}

void CallUserController::ChangeAvatar(const std::string& avatar, Ok ok, Fail fail) {
    auto call = _callFactory ? _callFactory->Create<CallChangeAvatar>() : nullptr;
    if (!call) return;
    call->Set("Avatar", avatar);
    // A copy of the shared pointer lets the callback report the change without touching this
    // controller. The event is sent on success, before ok runs.
    auto analytics = _analyticsProvider;
    DoCallAndSendActions(
        call,
        [analytics, ok] {
            if (analytics) {
                kernel::DesignEvent record("PLAYER:AVATAR_CHANGE");
                analytics->SendEvent(&record);
            }
            if (ok) ok();
        },
        std::move(fail));
}

void CallUserController::FillWarehouse(const std::string& resource, Ok ok, Fail fail) {
    auto call = _callFactory ? _callFactory->Create<CallUserFillWarehouse>() : nullptr;
    if (!call) return;
    call->Set("resource", resource);
    DoCallAndSendActions(call, std::move(ok), std::move(fail));
}

void CallUserController::ConvertResource(const std::string& resource, int amount, Ok ok, Fail fail) {
    auto call = _callFactory ? _callFactory->Create<CallUserConvertResource>() : nullptr;
    if (!call) return;
    call->Set("resource", resource).Set("amount", amount);
    DoCallAndSendActions(call, std::move(ok), std::move(fail));
}

}  // namespace server
