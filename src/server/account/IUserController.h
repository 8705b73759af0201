#pragma once
// What the login needs of the account controller: showing the account it
// filled, so that the controller's resource operations read it. The account
// controller implements it with its own Show.
#include <memory>

namespace server {

class UserModel;

class IUserController {
public:
    virtual ~IUserController() = default;
    virtual void ShowAccount(std::shared_ptr<UserModel> model) = 0;
};

}  // namespace server
