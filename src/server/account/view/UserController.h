#pragma once
// The scene component through which systems read, add, spend and watch the
// account's resources. Every operation reads the account shown in its view
// (the login shows the local player's account there), so before that the
// amounts read as 0.
//
// Scene fields: those of the single-view controller and "view" (the account's
// UserView, which the controller also adopts as its initial view).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Character.h"
#include "data/IWarehouse.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/Installer.h"
#include "presentation/mvc/SingleViewController.h"
#include "presentation/mvc/View.h"
#include "server/account/IBuildingSystem.h"
#include "server/account/IUserController.h"
#include "server/account/UserModel.h"

namespace server {

class CallFactory;

// The account's view: it draws nothing and only holds the shown account.
class UserView : public presentation::View<UserModel> {
protected:
    void Show(const std::shared_ptr<UserModel>&) override {}
};

class UserController : public presentation::SingleViewController<UserModel, UserView>, public IUserController {
    using Base = presentation::SingleViewController<UserModel, UserView>;

public:
    using Subscription = std::shared_ptr<platform::IntReactiveProperty::Subscription>;

    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> dispatcher;
    platform::Ref<UserView> view;
    std::shared_ptr<IBuildingSystem> _buildingSystem;
    std::shared_ptr<CallFactory> _callFactory;
    std::shared_ptr<corebase::IWarehouse<corebase::Character>> _characterWarehouse;
    std::vector<Subscription> localSubscriptions;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    // The base initialisation (the initial view becomes the view), then Show of the view's account.
    void Initialize() override;
    void Dispose() override {}
    // The login shows the account it filled.
    void ShowAccount(std::shared_ptr<UserModel> model) override { Show(std::move(model)); }

    int GetResourceAmount(const std::string& name) const;
    // The new value; 0 and no change for an unknown name.
    int AddResourceAmount(const std::string& name, int amount);
    // As AddResourceAmount with the amount taken away; the value may go below zero.
    int SpendResource(const std::string& name, int amount);
    // The action receives the value now and at every change; null (and no
    // subscription) for an unknown name.
    Subscription SubscribeLocal(const std::string& name, std::function<void(int)> action);
    Subscription SubscribeElo(std::function<void(int)> action);
    void UnSubscribeLocal(const Subscription& subscription);
    void UnSubscribeLocalAll();

    // Buys `amount` of `resource` with the premium resource: refused (false,
    // nothing sent or changed) unless the premium held exceeds the price;
    // otherwise the server is told and the account changes at once. A refusal
    // by the server restarts the game (SyncErrorEvent with code 0).
    bool ConvertResourcesFromPremium(const std::string& premiumResource, const std::string& resource, int amount);

    std::string GetIdUser() const;
    std::string GetNick() const;
    int GetElo() const;
    std::string GetShieldUntil() const;
    std::string GetLastAttackRecieved() const;
    std::map<std::string, UserModel::SocialNetworkData> GetSocialNetworkData() const;
    std::optional<UserModel::SocialNetworkData> GetSocialNetworkDataByName(const std::string& network) const;
    // The level of the character "MAIN_PLAYER-" + the user id, or -1 when there is none.
    int GetUserCurrentLevel() const;

private:
    UserModel* Account() const;
    platform::IntReactiveProperty* FindResource(const std::string& name) const;
    Subscription Keep(platform::IntReactiveProperty& property, std::function<void(int)> action);
};

// Binds the scene's UserController (all its contracts and itself) and its
// view under "localUserView".
class DIUserControllerInstaller : public kernel::Installer {
public:
    platform::Ref<UserController> userController;

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace server
