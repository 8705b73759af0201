/*
 * Starts the analytics provider from a scene component and hands it the player's id from a
 * start-up task; both tolerate an unbound provider.
 */
#include "services/analytics/AnalyticsStartup.h"

#include "data/IGameStaticModel.h"
#include "platform/core/Log.h"

namespace services {

void InitializeAnalytics::Inject(kernel::DiContainer& container) {
    analyticsProvider = container.TryResolve<kernel::IAnalyticsProvider>();
}

// Relies on Inject having filled analyticsProvider first.
void InitializeAnalytics::OnInject() {
    if (analyticsProvider)
        analyticsProvider->Initialize();
    else
        platform::Log::Error("#Analytics# InitializeAnalytics on '" + name() + "' found no analytics provider");
}

void TaskInitAnalytics::DoStart() {
    dontRunAgain = true;
    Complete();
}

void TaskTrackAppLaunch::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    analyticsProvider = container.TryResolve<kernel::IAnalyticsProvider>();
    staticModel = container.TryResolve<corebase::IGameStaticModel>();
}

void TaskTrackAppLaunch::DoStart() {
    // With either dependency unbound the id is skipped, yet the task still completes, so the
    // start-up list is not held up.
    if (analyticsProvider && staticModel) analyticsProvider->SetUserId(staticModel->LocalUserId());
    Complete();
}

}  // namespace services
