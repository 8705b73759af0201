#pragma once
// Knows the current main menu, the back stack of earlier main menus and the
// queue of open popups, ranked by their canvases' sorting orders (the highest
// on top).
//
// A main-menu change hides the current menu, waits for its hide animation (at
// least 0.1 s) and then shows the new one; requests made meanwhile are
// refused. Popups join the queue when their show animation starts and leave it
// lazily: a popup closed under another stays queued until it surfaces. Focus
// moves are told to the menus (LoseFocus, GetFocus) and to focusChangedEvent.
// The kernel closes everything through kernel::IMenuController between scenes.
#include <functional>
#include <memory>
#include <vector>

#include "kernel/IMenuController.h"
#include "kernel/collections/PriorityQueue.h"
#include "kernel/di/DiContainer.h"
#include "platform/core/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiEvent.h"
#include "presentation/LastMainMenuModel.h"
#include "presentation/UISettings.h"

namespace presentation {

class BasicMenu;
class PopupMenu;

class MenuController : public platform::Component,
                       public kernel::IInjectable,
                       public kernel::IMenuController {
public:
    static constexpr int INITIAL_LAST_MENU_STACK_SIZE = 5;
    static constexpr int INITIAL_POPUP_QUEUE_SIZE = 10;
    // The shortest wait between hiding one main menu and showing the next.
    static constexpr float MIN_TRANSITION_SECONDS = 0.1f;
    // Replaces every show request while installed.
    using OnTransitionToMenu = std::function<void()>;

    MenuController();

    // The current main menu, or none.
    BasicMenu* currentMenu() const;
    // The menu named by the latest show request, carried out or not.
    BasicMenu* lastTargetMenu() const;
    // Raised whenever the focus may have moved; subscribe after OnInject.
    platform::UiEvent<> focusChangedEvent;

    void Inject(kernel::DiContainer& container) override;
    void OnInject() override;

    void ShowMainMenu(BasicMenu* menu, bool shouldAddToStack);
    void ShowMainMenuNow(BasicMenu* menu, bool shouldAddToStack);
    // Pops the back stack, gives the menu its stored model and shows it without pushing.
    void GoToLastMainMenu();
    // The top of the back stack, or null.
    const LastMainMenuModel* PeekLastMainMenu() const;

    void AddPopup(PopupMenu* popup);
    void RemovePopup(PopupMenu* popup);
    // The top of the popup queue, or null.
    PopupMenu* PeekTopPopup() const;

    // Empty the popup queue, hiding every popup except popupNotToClose (which
    // only leaves the queue), then raise focusChangedEvent.
    void CloseAllPopups(PopupMenu* popupNotToClose);
    void CloseAllPopupsNow(PopupMenu* popupNotToClose);
    void CloseAllPopupsNow() override { CloseAllPopupsNow(nullptr); }
    // Close every popup and the current menu, clear the back stack and drop
    // every focus listener; focusChangedEvent is not raised.
    void CloseAll();
    void CloseAllNow() override;

    // Installs (or, with none, removes) the callback that replaces every show request.
    void SetTransitionToMenuCallback(OnTransitionToMenu callback);

    // Sorting order of popup2's canvas minus popup1's: the queue puts the
    // popup with the highest order on top.
    static int PopupQueueCompare(const PopupMenu* popup1, const PopupMenu* popup2);

    bool changingMenus() const { return _changingMenus; }
    int popupCount() const { return _popupMenuQueue.length(); }
    size_t lastMainMenuStackSize() const { return _lastMainMenuStack.size(); }

private:
    using PopupQueue = kernel::PriorityQueue<platform::Ref<PopupMenu>>;
    static PopupQueue MakeQueue();
    void CommonShowMainMenu(BasicMenu* menu, bool shouldAddToStack, bool instant);
    platform::Routine TransitionToMenu(platform::Ref<BasicMenu> menu, platform::Ref<BasicMenu> hidden,
                                       bool instant);
    // Takes every popup out of the queue, top first.
    std::vector<platform::Ref<PopupMenu>> DrainPopups();
    void ClosePopups(PopupMenu* popupNotToClose, bool instant);
    void CloseAllMenus(bool instant);

    platform::Ref<BasicMenu> currentMenu_;
    platform::Ref<BasicMenu> lastTargetMenu_;
    std::shared_ptr<UISettings> _uiSettings;
    PopupQueue _popupMenuQueue;
    std::vector<LastMainMenuModel> _lastMainMenuStack;
    OnTransitionToMenu _transitionToMenuCallback;
    bool _changingMenus = false;
};

}  // namespace presentation
