#pragma once
// What the login needs of the account controller: showing the account it
// filled, so that the controller's resource operations read it.
#include <memory>

namespace server {

class UserModel;

class IUserController {
public:
    virtual ~IUserController() = default;
    virtual void Show(std::shared_ptr<UserModel> model) = 0;
};

}  // namespace server
