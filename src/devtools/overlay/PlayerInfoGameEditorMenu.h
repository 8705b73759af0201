#pragma once
// The overlay's "Player" page: the account's user id and its resource
// amounts, and two ways to start the game again on another account:
// "Register" empties the stored local user id, "Relogin" stores the id typed
// in the "LocalUserId" field; both then raise the sync-error event, whose
// restart registers a new account (empty id) or logs in as the stored one.
// The overlay opens only in debug builds, so this stays a developer's tool.
#include <memory>
#include <string>

#include "devtools/overlay/IGameEditorMenu.h"
#include "platform/math/Vector2.h"

namespace corebase {
class IGameStaticModel;
}
namespace kernel {
class DiContainer;
class IMessageBusGlobalSubscriber;
}  // namespace kernel
namespace server {
class UserController;
class UserModel;
}  // namespace server

namespace devtools {

class PlayerInfoGameEditorMenu : public IGameEditorMenu, public GameEditorMenuInstance<PlayerInfoGameEditorMenu> {
public:
    std::string name() const override { return "Player"; }
    bool showInMenuBar() const override { return true; }
    void Enable() override;
    void Disable() override;
    void DrawEditor() override;
    void DrawGizmos() override {}

    const std::string& newLocalUserId() const { return _newLocalUserId; }

private:
    void Restart(const std::string& localUserId);

    platform::Vector2 _coreServerScrollViewPos;
    std::shared_ptr<kernel::DiContainer> _container;
    std::shared_ptr<server::UserModel> _player;
    std::shared_ptr<corebase::IGameStaticModel> gameStaticModel;
    std::shared_ptr<server::UserController> _userController;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> _messageBus;
    bool _collapsibleOpen = false;
    std::string _newLocalUserId;
};

}  // namespace devtools
