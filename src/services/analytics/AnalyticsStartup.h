#pragma once
// The analytics pieces of the start-up.
//
// InitializeAnalytics: a scene component that starts the providers: once
// injected, it initialises the IAnalyticsProvider it was given (the hub).
// TaskInitAnalytics: a start-up task that initialises nothing; it runs once
// per run of its list and completes at once.
// TaskTrackAppLaunch: a start-up task that gives the hub the local player's
// account id as the user id, then completes (every launch and restart).
// SearchAdsWrapper: the search-ads attribution plug-in, which does nothing
// on Android.
#include <memory>

#include "kernel/tasks/Task.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/di/DiContainer.h"
#include "platform/scene/Component.h"

namespace corebase {
class IGameStaticModel;
}

namespace services {

class InitializeAnalytics : public platform::Component, public kernel::IInjectable {
public:
    void Inject(kernel::DiContainer& container) override;
    void OnInject() override;

    std::shared_ptr<kernel::IAnalyticsProvider> analyticsProvider;
};

class TaskInitAnalytics : public kernel::Task {
public:
    void DoStart() override;
};

class TaskTrackAppLaunch : public kernel::Task {
public:
    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;

    std::shared_ptr<kernel::IAnalyticsProvider> analyticsProvider;
    std::shared_ptr<corebase::IGameStaticModel> staticModel;
};

struct SearchAdsWrapper {
    static void Initialize() {}
};

}  // namespace services
