#pragma once
// Start-up task: initialises the store layer, then the real-money purchase
// service, the sales and the purchases with gems, then claims again the
// purchases an earlier run was paid for but did not see granted; it completes
// at once (the store's catalogue arrives later). It runs after the login.
//   {"type": "TaskInitNativeInApps", "dependencies": ["...TaskLogin"]}
#include <memory>

#include "kernel/tasks/Task.h"

namespace corebase {
class INativeInAppSystem;
class ISalesSystem;
}  // namespace corebase

namespace services {

class InAppSystem;
class InGameSystem;
struct AnalyticsSettings;

class TaskInitNativeInApps : public kernel::Task {
public:
    std::shared_ptr<corebase::INativeInAppSystem> nativeInAppSystem;
    std::shared_ptr<InAppSystem> inAppSystem;
    std::shared_ptr<corebase::ISalesSystem> salesSystem;
    std::shared_ptr<InGameSystem> inGameSystem;
    std::shared_ptr<AnalyticsSettings> analyticsSettings;

    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;
};

}  // namespace services
