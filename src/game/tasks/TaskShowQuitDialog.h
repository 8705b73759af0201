#pragma once
// Game-scene task: from its start on, the back key that no popup or menu
// takes (EventShowQuitDialog) opens the confirmation popup asking whether to
// quit; its accept quits the application and its cancel, or the back key
// again, closes it. While the tutorial filters the input the question stands
// above it: the dialog takes its own taps (the tutorial hears of none of them)
// and a second back key closes it. The task completes at once; the
// subscription lasts as long as the task.
#include <memory>

#include "kernel/bus/MessageBus.h"
#include "kernel/tasks/Task.h"
#include "platform/scene/Object.h"
#include "presentation/EventShowQuitDialog.h"

namespace presentation {
class FilteredInputModule;
class MenuProvider;
}

namespace quorvanta {

class TaskShowQuitDialog : public kernel::Task {
public:
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus;
    platform::Ref<presentation::MenuProvider> menuProvider;
    platform::Ref<presentation::FilteredInputModule> inputModule;

    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;
    void OnDestroy() override;

    void ShowDialog(const presentation::EventShowQuitDialog& e);

private:
    kernel::BusConnection quitDialogConnection_;
};

}  // namespace quorvanta
