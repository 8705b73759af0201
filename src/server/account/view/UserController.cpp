/*
 * Gives other systems access to the account held by the view, looking it up afresh on each
 * operation through Account and FindResource. Changes go through the observable properties, so
 * subscribers hear of them. Subscriptions are kept in a shared list until they are removed, and
 * they stay tied to the account that was shown when they were made. A premium conversion also
 * sends a server call and changes the amounts without waiting for the reply. The installer at the
 * end binds the controller and its view.
 */
#include "server/account/view/UserController.h"

#include <algorithm>
#include <stdexcept>

#include "kernel/bus/SyncErrorEvent.h"
#include "platform/core/Log.h"
#include "platform/core/Misuse.h"
#include "platform/scene/SceneFields.h"
#include "server/calls/AccountCalls.h"
#include "server/calls/CallFactory.h"

namespace server {

void UserController::Deserialize(platform::SceneFields& fields) {
    Base::Deserialize(fields);
    fields.Ref("view", view);
}

// Dependencies that cannot be resolved stay null; the methods that use them test for this.
void UserController::Inject(kernel::DiContainer& container) {
    Base::Inject(container);
    dispatcher = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
    _buildingSystem = container.TryResolve<IBuildingSystem>();
    _callFactory = container.TryResolve<CallFactory>();
    _characterWarehouse = container.TryResolve<corebase::IWarehouse<corebase::Character>>();
}

void UserController::Initialize() {
    // Must come before the base initialisation, which takes up the initial view. One already set
    // in the scene is left alone.
    if (!InitialView) InitialView = view;
    Base::Initialize();
    if (UserView* v = view.Get()) Show(v->Model);
}

// Null when there is no view or it shows no account. The pointer is borrowed from the view's
// model, so use it at once and do not store it.
UserModel* UserController::Account() const {
    UserView* v = view.Get();
    return v ? v->Model.get() : nullptr;
}

// Points into the account's map. Merging new amounts leaves the pointer valid, because std::map
// does not move its entries, but it must not outlive the account.
platform::IntReactiveProperty* UserController::FindResource(const std::string& name) const {
    UserModel* account = Account();
    if (!account) return nullptr;
    auto& resources = account->resources();
    auto it = resources.find(name);
    return it == resources.end() ? nullptr : &it->second;
}

int UserController::GetResourceAmount(const std::string& name) const {
    auto* resource = FindResource(name);
    return resource ? resource->Value() : 0;
}

int UserController::AddResourceAmount(const std::string& name, int amount) {
    auto* resource = FindResource(name);
    if (!resource) return 0;
    // Setting the property is what tells the subscribers; the value is then read back for the
    // caller.
    resource->SetValue(resource->Value() + amount);
    return resource->Value();
}

int UserController::SpendResource(const std::string& name, int amount) {
    auto* resource = FindResource(name);
    if (!resource) return 0;
    resource->SetValue(resource->Value() - amount);
    return resource->Value();
}

// The list and the caller share one subscription object, so it stays active even if the caller
// drops the returned pointer. An empty action is accepted and simply not called.
UserController::Subscription UserController::Keep(platform::IntReactiveProperty& property,
                                                  std::function<void(int)> action) {
    auto subscription = std::make_shared<platform::IntReactiveProperty::Subscription>(
        property.Subscribe([action = std::move(action)](const int& value) {
            if (action) action(value);
        }));
    localSubscriptions.push_back(subscription);
    return subscription;
}

UserController::Subscription UserController::SubscribeLocal(const std::string& name, std::function<void(int)> action) {
    auto* resource = FindResource(name);
    if (!resource) return nullptr;
    return Keep(*resource, std::move(action));
}

UserController::Subscription UserController::SubscribeElo(std::function<void(int)> action) {
    UserModel* account = Account();
    if (!account) {
        // Reported as misuse, whereas SubscribeLocal returns null silently when no account is
        // shown.
        platform::Misuse("UserController::SubscribeElo: no account is shown; show the player's account first");
        return nullptr;
    }
    return Keep(account->elo, std::move(action));
}

void UserController::UnSubscribeLocal(const Subscription& subscription) {
    if (!subscription) return;
    // Matches by pointer identity. Disposing then ends the subscription for whoever else still
    // holds it.
    std::erase(localSubscriptions, subscription);
    subscription->Dispose();
}

void UserController::UnSubscribeLocalAll() {
    // The list is emptied before anything is disposed, so code reached from Dispose can change
    // localSubscriptions without disturbing this loop.
    auto kept = std::move(localSubscriptions);
    localSubscriptions.clear();
    for (auto& subscription : kept) subscription->Dispose();
}

// Tests everything before the first side effect: both resources, then the injected services, then
// the price. A false result therefore means that nothing was sent and no amount changed.
bool UserController::ConvertResourcesFromPremium(const std::string& premiumResource, const std::string& resource,
                                                 int amount) {
    auto* premium = FindResource(premiumResource);
    auto* bought = FindResource(resource);
    if (!premium || !bought) {
        platform::Misuse("UserController::ConvertResourcesFromPremium: the account has no resource '" +
                         (premium ? resource : premiumResource) + "'; show the player's account first");
        return false;
    }
    if (!_callFactory || !_buildingSystem) {
        platform::Misuse(
            "UserController::ConvertResourcesFromPremium: inject the call factory and the buildings system first");
        return false;
    }
    auto call = _callFactory->Create<CallUserConvertResource>();
    int price = _buildingSystem->GetPremiumForResource(resource, amount);
    // The premium held must be strictly greater than the price: at a price of 10, holding 10 is
    // refused, while holding 11 succeeds and leaves 1.
    if (!call || premium->Value() <= price) return false;
    call->Set("amount", amount);
    call->Set("resource", resource);
    // The handler keeps its own reference to the bus, so it can report a failed call without
    // needing this controller.
    auto bus = dispatcher;
    call->Call(nullptr, [bus](CallBase&) {
        if (bus) bus->Notify(kernel::SyncErrorEvent{});
    });
    // Applied without waiting for the server. The failure handler does not restore the amounts; it
    // only raises the sync error.
    premium->SetValue(premium->Value() - price);
    bought->SetValue(bought->Value() + amount);
    return true;
}

std::string UserController::GetIdUser() const {
    UserModel* account = Account();
    return account ? account->id_user : std::string();
}

std::string UserController::GetNick() const {
    UserModel* account = Account();
    return account ? account->nick.Value() : std::string();
}

int UserController::GetElo() const {
    UserModel* account = Account();
    return account ? account->elo.Value() : 0;
}

std::string UserController::GetShieldUntil() const {
    UserModel* account = Account();
    return account ? account->ShieldUntil() : std::string();
}

std::string UserController::GetLastAttackRecieved() const {
    UserModel* account = Account();
    return account ? account->LastAttackRecieved() : std::string();
}

std::map<std::string, UserModel::SocialNetworkData> UserController::GetSocialNetworkData() const {
    UserModel* account = Account();
    return account ? account->social_network_data : std::map<std::string, UserModel::SocialNetworkData>{};
}

// Empty both when no account is shown and when the network is not linked. The result is a copy, so
// changing it leaves the account as it was.
std::optional<UserModel::SocialNetworkData> UserController::GetSocialNetworkDataByName(
    const std::string& network) const {
    UserModel* account = Account();
    if (!account) return std::nullopt;
    auto it = account->social_network_data.find(network);
    if (it == account->social_network_data.end()) return std::nullopt;
    return it->second;
}

int UserController::GetUserCurrentLevel() const {
    UserModel* account = Account();
    if (!account || !_characterWarehouse) return -1;
    // For user id "42" the key is "MAIN_PLAYER-42". The view refers to a temporary string that
    // lives only until this statement ends, which is enough for the lookup.
    auto character = _characterWarehouse->Find(std::string_view("MAIN_PLAYER-" + account->id_user));
    return character ? character->Level() : -1;
}

void DIUserControllerInstaller::Deserialize(platform::SceneFields& fields) {
    fields.Ref("userController", userController);
}

void DIUserControllerInstaller::InstallBindings(kernel::DiContainer& container) {
    UserController* controller = userController.Get();
    if (!controller) {
        // Logged and skipped, so neither the controller nor its view gets bound.
        platform::Log::Error("DIUserControllerInstaller '" + name() + "' has no UserController set");
        return;
    }
    container
        .Bind<UserController, IUserController, presentation::IController, kernel::IInitializable,
              kernel::IDisposable>()
        .FromInstance(controller);
    // Makes the same choice as Initialize, so the bound view is the one the controller starts
    // with, even if Initialize has not run yet. With neither view set, "localUserView" stays
    // unbound.
    if (UserView* initial = controller->InitialView ? controller->InitialView.Get() : controller->view.Get())
        container.Bind<UserView>().WithId("localUserView").FromInstance(initial);
}

}  // namespace server
