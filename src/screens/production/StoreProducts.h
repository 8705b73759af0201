#pragma once
// The store products the production popups sell for real money: a premium
// research names its product in `in_app`, by pack id or by the store's sku.
#include <memory>
#include <string>

#include "game/model/GameStaticModel.h"

namespace quorvanta {

// The pack of that id, else the pack with that sku; null for neither (nothing is reported).
std::shared_ptr<corebase::InAppStaticModel> FindStoreProduct(GameStaticModel* data, const std::string& inApp);

// "$ " and the designer's pseudo-price with thousands separators, shown while
// the store's own prices are not loaded.
std::string PseudoPriceText(const corebase::InAppStaticModel& product);

}  // namespace quorvanta
