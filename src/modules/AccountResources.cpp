/*
 * Reads and changes resource amounts through one of two routes, picked again at every call from
 * what Inject found. With neither bound, reads give 0 and additions do nothing.
 */
#include "modules/AccountResources.h"

#include "kernel/di/DiContainer.h"
#include "server/account/UserModel.h"
#include "server/account/view/UserController.h"

namespace modules {

void AccountResources::Inject(kernel::DiContainer& container) {
    userController = container.TryResolve<server::UserController>();
    account = container.TryResolve<server::UserModel>("localplayer");
}

int AccountResources::Get(const std::string& resource) const {
    if (userController) return userController->GetResourceAmount(resource);
    return account ? account->ResourceAmount(resource) : 0;
}

void AccountResources::Add(const std::string& resource, int amount) {
    if (userController) {
        userController->AddResourceAmount(resource, amount);
        return;
    }
    if (!account) return;
    // The lookup only changes an entry that is already there; an unknown resource is ignored, not
    // created.
    auto it = account->resources().find(resource);
    if (it != account->resources().end()) it->second.SetValue(it->second.Value() + amount);
}

}  // namespace modules
