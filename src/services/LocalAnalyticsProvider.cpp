/*
 * Stands in for real analytics by counting records and logging their kind.
 */
#include "services/LocalAnalyticsProvider.h"

#include "platform/core/Log.h"

namespace services {

bool LocalAnalyticsProvider::SendEvent(const kernel::IEvent* record) {
    // A null record is refused before the count, so sent() covers accepted records only, including
    // those of a kind not named below.
    if (!record) return false;
    ++sent_;
    if (auto* error = dynamic_cast<const kernel::ErrorEvent*>(record))
        platform::Log::Debug("#Analytics# error " + error->Name);
    else if (auto* design = dynamic_cast<const kernel::DesignEvent*>(record))
        platform::Log::Debug("#Analytics# design " + design->Name);
    else
        platform::Log::Debug("#Analytics# record");
    return true;
}

}  // namespace services
