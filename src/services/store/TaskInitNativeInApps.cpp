/*
 * Brings up the store services in one synchronous pass and then completes. Each service is
 * optional: one that is not bound is passed over, so the task completes even with no store layer.
 * The claims run after all the Initialize calls, so that a granted purchase meets services that
 * are already set up.
 */
#include "services/store/TaskInitNativeInApps.h"

#include "data/INativeInAppSystem.h"
#include "data/ISalesSystem.h"
#include "liveops/SalesSystem.h"
#include "platform/core/Log.h"
#include "services/analytics/AnalyticsSettings.h"
#include "services/store/InAppSystem.h"
#include "services/store/InGameSystem.h"

namespace services {

void TaskInitNativeInApps::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    nativeInAppSystem = container.TryResolve<corebase::INativeInAppSystem>();
    inAppSystem = container.TryResolve<InAppSystem>();
    salesSystem = container.TryResolve<corebase::ISalesSystem>();
    inGameSystem = container.TryResolve<InGameSystem>();
    analyticsSettings = container.TryResolve<AnalyticsSettings>();
}

void TaskInitNativeInApps::DoStart() {
    if (nativeInAppSystem)
        nativeInAppSystem->Initialize();
    else
        platform::Log::Error("#InApp# No store layer is bound; purchases are unavailable");
    if (inAppSystem) inAppSystem->Initialize();
    // The two hooks exist only on the concrete SalesSystem, hence the cast; they are filled before
    // its Initialize runs. Without analytics settings, test purchases are tracked.
    if (auto* sales = dynamic_cast<corebase::SalesSystem*>(salesSystem.get())) {
        sales->idfa = &InAppSystem::GetIDFA;
        sales->testPurchaseAnalyticsEnabled = !analyticsSettings || analyticsSettings->areTestPurchaseAnalyticsEnabled();
    }
    if (salesSystem) salesSystem->Initialize();
    if (inGameSystem) inGameSystem->Initialize();
    if (inAppSystem) inAppSystem->ClaimPendingPurchases();
    if (salesSystem) salesSystem->ClaimPendingPurchases();
    Complete();
}

}  // namespace services
