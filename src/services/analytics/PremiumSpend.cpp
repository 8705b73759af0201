/*
 * Tells whether the operation of a resource record is a defined one and whether the record spends
 * premium currency, keeping no state.
 */
#include "services/analytics/PremiumSpend.h"

#include "data/IGameStaticModel.h"

namespace services {

bool IsKnownOperation(kernel::ResourceEvent::EType operation) {
    return operation == kernel::ResourceEvent::EType::Addition ||
           operation == kernel::ResourceEvent::EType::Substraction;
}

bool IsPremiumSpend(const kernel::ResourceEvent& record, corebase::IGameStaticModel* staticModel) {
    if (record.OperationType != kernel::ResourceEvent::EType::Substraction || !staticModel) return false;
    auto resource = staticModel->GetResource(record.ResourceType);
    // The lookup can find nothing, so the result is tested before its premium mark is read.
    return resource && resource->premium;
}

}  // namespace services
