#include "liveops/Sale.h"

namespace corebase {

bool SalesWarehouse::DoResolveReferences(const std::shared_ptr<ISale>& sale) {
    const std::string inApp = sale->InAppId();
    if (inApp.empty()) return true;
    if (!staticModel) return false;
    // The game data names a sale's pack by its store sku; a pack id is taken too.
    for (const auto& id : staticModel->InApps())
        if (auto pack = staticModel->GetInApp(id); pack && (pack->id == inApp || pack->sku == inApp)) {
            sale->SetInApp(pack);
            return true;
        }
    return false;
}

}  // namespace corebase
