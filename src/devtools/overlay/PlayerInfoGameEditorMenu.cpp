/*
 * Shows the account's id and resource amounts and restarts the game on another account. Enable
 * resolves the objects it reads, and Disable releases them. DrawEditor only notes a button press
 * while drawing; Restart runs after the last group is closed, storing the id first and then
 * raising the event.
 */
#include "devtools/overlay/PlayerInfoGameEditorMenu.h"

#include "data/IGameStaticModel.h"
#include "devtools/overlay/GameEditor.h"
#include "devtools/overlay/GameEditorUI.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/bus/SyncErrorEvent.h"
#include "kernel/di/DiContainer.h"
#include "platform/gui/ImmediateGui.h"
#include "server/account/UserModel.h"
#include "server/account/view/UserController.h"

namespace devtools {

void PlayerInfoGameEditorMenu::Enable() {
    _coreServerScrollViewPos = {};
    if (!_container && GameEditor::instance()) {
        _container = GameEditor::instance()->SceneContainer();
        if (_container) {
            gameStaticModel = _container->TryResolve<corebase::IGameStaticModel>();
            _userController = _container->TryResolve<server::UserController>();
            _messageBus = _container->TryResolve<kernel::IMessageBusGlobalSubscriber>();
            _player = _container->TryResolve<server::UserModel>("localplayer");
        }
    }
    // Refilled at each opening, so an id typed earlier but never used is dropped. It has to follow
    // the lookup above, which provides the model.
    _newLocalUserId = gameStaticModel ? gameStaticModel->LocalUserId() : std::string();
}

void PlayerInfoGameEditorMenu::Disable() {
    _container.reset();
    _player.reset();
    gameStaticModel.reset();
    _userController.reset();
    _messageBus.reset();
}

void PlayerInfoGameEditorMenu::DrawEditor() {
    auto& gui = platform::ImmediateGui::Current();
    const auto& settings = *GameEditor::instance()->settings;
    _coreServerScrollViewPos = gui.BeginScrollView(_coreServerScrollViewPos, static_cast<float>(settings.menuWidth()),
                                                   static_cast<float>(settings.menuHeight()));
    gui.BeginHorizontal();
    // Both presses wait until the end of the pass: the scroll view is closed by then, and Relogin
    // uses the text as the field below returned it.
    bool registerAnew = gui.Button("Register");
    bool relogin = gui.Button("Relogin");
    gui.EndHorizontal();
    _newLocalUserId = GameEditorUI::TextField("LocalUserId", _newLocalUserId);
    gui.Label("ID: " + (_player ? _player->id_user : std::string()));
    _collapsibleOpen = GameEditorUI::StartCollapse("Resources", _collapsibleOpen);
    if (_collapsibleOpen && gameStaticModel) {
        for (const auto& id : gameStaticModel->Resources()) {
            // Without a user controller the resources are still listed, each with the amount 0.
            int amount = _userController ? _userController->GetResourceAmount(id) : 0;
            gui.Label(id + " " + std::to_string(amount));
        }
    }
    GameEditorUI::EndCollapse();
    gui.EndScrollView();
    // Register wins if both are set. Relogin with an empty field does the same as Register.
    if (registerAnew) Restart({});
    else if (relogin) Restart(_newLocalUserId);
}

void PlayerInfoGameEditorMenu::Restart(const std::string& localUserId) {
    // Both are needed before anything changes, so an id is never stored without the event that
    // puts it to use.
    if (!gameStaticModel || !_messageBus) return;
    // Stored before the event, because the restart it causes picks the account by this id.
    gameStaticModel->SetLocalUserId(localUserId);
    _messageBus->Notify(kernel::SyncErrorEvent{0});
}

}  // namespace devtools
