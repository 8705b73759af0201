#pragma once
// The rules the attribution and app-event providers share about resource
// records: which ones are premium-currency spends, and which operations exist.
#include <functional>

#include "kernel/analytics/AnalyticsEvents.h"

namespace corebase {
class IGameStaticModel;
}

namespace services {

// Where a provider finds the static data when it needs it: looked up then,
// because the static data reports its own missing records to the analytics
// hub. May give none.
using StaticModelSource = std::function<corebase::IGameStaticModel*()>;

// Addition or Substraction; any other number is not a valid record.
bool IsKnownOperation(kernel::ResourceEvent::EType operation);

// True when the record takes away (Substraction) a resource that the static
// data defines and marks premium. An unknown resource id is reported by the
// static data's lookup and is no spend; so is every record without static data.
bool IsPremiumSpend(const kernel::ResourceEvent& record, corebase::IGameStaticModel* staticModel);

}  // namespace services
