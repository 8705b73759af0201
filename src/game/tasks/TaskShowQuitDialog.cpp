/*
 * Answers the quit event with a confirmation popup. DoStart subscribes ShowDialog, which looks the
 * popup up on each event, fills in its texts and callbacks and shows it; OnDestroy ends the
 * subscription. The menu provider and the input module are checked at each use, as either may be
 * absent.
 */
#include "game/tasks/TaskShowQuitDialog.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/text/Localization.h"
#include "presentation/FilteredInputModule.h"
#include "presentation/MenuProvider.h"
#include "presentation/kit/ConfirmationPopup.h"

namespace quorvanta {

void TaskShowQuitDialog::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
    if (auto provider = container.TryResolve<presentation::MenuProvider>()) menuProvider = provider.get();
    // Optional: a scene without the game's input module has no filter to stand above.
    if (auto input = container.TryResolve<presentation::FilteredInputModule>()) inputModule = input.get();
}

void TaskShowQuitDialog::DoStart() {
    // The connection test keeps a repeated start from subscribing twice, which would run
    // ShowDialog twice for one event.
    if (messageBus && !quitDialogConnection_.Connected())
        quitDialogConnection_ =
            messageBus->Connect<presentation::EventShowQuitDialog, &TaskShowQuitDialog::ShowDialog>(this);
    Complete();
}

void TaskShowQuitDialog::OnDestroy() {
    quitDialogConnection_.Disconnect();
    Task::OnDestroy();
}

void TaskShowQuitDialog::ShowDialog(const presentation::EventShowQuitDialog&) {
    auto* provider = menuProvider.Get();
    auto* popup = provider ? provider->GetMenuNow<presentation::ConfirmationPopup>(
                                 presentation::ConfirmationPopup::kMenuName)
                           : nullptr;
    if (!popup) {
        platform::Log::Warning("#QuitDialog# the popup ConfirmationPopup is not loaded; the back key is ignored");
        return;
    }
    auto* input = inputModule.Get();
    // Only a visible popup that is also the modal menu is closed here. In other cases the popup is
    // filled and shown again.
    if (popup->isVisible() && input && input->modalMenu() == popup) {
        // The back key again, which the filter keeps from the popup itself.
        popup->OnNativeBackButtonClick();
        return;
    }
    auto& texts = platform::LocalizationService::Get();
    popup->SetDescriptionText(texts.GetText("UI_QUIT_GAME", "UI"));
    popup->SetAcceptButtonText(texts.GetText("UI_ACCEPT_BUTTON", "UI"));
    popup->SetCancelButtonText(texts.GetText("UI_CANCEL_BUTTON", "UI"));
    popup->SetCancelAsNativeBackButton();
    popup->_acceptCallback = [] { platform::Engine::Current().Quit(); };
    // The callback can run long after this method returns, so it keeps a reference it can test
    // instead of the bare pointer. Cancelling then lifts the modal state, so the popup no longer
    // stands above the filter.
    platform::Ref<presentation::FilteredInputModule> module = input;
    popup->_cancelCallback = [module] {
        if (auto* m = module.Get()) m->SetModalMenu(nullptr);
    };
    popup->Show();
    // Under the tutorial's filter the dialog would take no tap: it stands above it.
    if (input && input->isFilterEnabled()) input->SetModalMenu(popup);
}

}  // namespace quorvanta
