#pragma once
// The account's resources as the modules read and change them: through the
// account's UserController where one is bound, else on the local player's
// UserModel directly (tools and tests without the account's scene).
#include <memory>
#include <string>

namespace kernel {
class DiContainer;
}
namespace server {
class UserController;
class UserModel;
}  // namespace server

namespace modules {

struct AccountResources {
    std::shared_ptr<server::UserController> userController;
    std::shared_ptr<server::UserModel> account;

    void Inject(kernel::DiContainer& container);
    // 0 for a resource the account does not hold.
    int Get(const std::string& resource) const;
    // Adds (or, negative, takes away) an amount of a resource the account holds.
    void Add(const std::string& resource, int amount);
};

}  // namespace modules
