#pragma once
// Registration, login and the account's small operations against the game
// server. Register and Login run the call, then the completed action, then
// publish EventUserLoaded; a failure hands the call's result and error code
// to the failed action.
#include <functional>
#include <memory>
#include <string>

#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "server/CoreServerSettings.h"
#include "server/account/IAuthenticationSystem.h"
#include "server/calls/CallBase.h"
#include "server/calls/CallFactory.h"
#include "server/calls/ICallGeoIp.h"

namespace server {

class CallUserRegister;

// The account is loaded: published after a registration's or a login's completed action.
struct EventUserLoaded : kernel::IMessageBusEvent {};

class ICallUserController {
public:
    using Completed = std::function<void()>;
    using Failed = std::function<void(int result, int errorCode)>;
    virtual ~ICallUserController() = default;
    virtual void Register(Completed onCompleted, Failed onFailed, const GeoIpResult& geoData) = 0;
    virtual void Login(Completed onCompleted, Failed onFailed, const GeoIpResult& geoData) = 0;
};

class CallUserController : public ICallUserController, public kernel::IInjectable {
public:
    using Ok = std::function<void()>;
    using Fail = std::function<void(int errorCode)>;
    static constexpr const char* kSocialNetwork = "GooglePlay";

    kernel::DiContainer* _container = nullptr;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> _messageBus;
    std::shared_ptr<CoreServerSettings> _settings;
    std::shared_ptr<kernel::IAnalyticsProvider> _analyticsProvider;
    std::shared_ptr<CallFactory> _callFactory;
    std::shared_ptr<IAuthenticationSystem> _authenticationSystem;

    void Inject(kernel::DiContainer& container) override;

    void Register(Completed onCompleted, Failed onFailed, const GeoIpResult& geoData) override;
    void Login(Completed onCompleted, Failed onFailed, const GeoIpResult& geoData) override;

    void ChangeNick(const std::string& nick, Ok ok, Fail fail);
    void ChangeAvatar(const std::string& avatar, Ok ok, Fail fail);
    void FillWarehouse(const std::string& resource, Ok ok, Fail fail);
    void ConvertResource(const std::string& resource, int amount, Ok ok, Fail fail);
    std::string GetSolcialNetwork() const { return kSocialNetwork; }
    // Calls it; OK runs ok when given, a failure runs fail with the call's error code when given.
    static void DoCallAndSendActions(const std::shared_ptr<CallBase>& call, Ok ok, Fail fail);

    // "lang": the current language's name up to its first "_" (AR_SA gives AR).
    std::string LanguageParameter() const;

private:
    template <typename T>
    std::shared_ptr<T> ResolveCall();
    void SendStartResources(CallUserRegister& call);
};

}  // namespace server
