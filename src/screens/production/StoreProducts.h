#pragma once
// The store products the production popups sell for real money: a premium
// research names its product in `in_app`, by pack id or by the store's sku.
#include <memory>
#include <string>

#include "data/INativeInAppSystem.h"
#include "game/model/GameStaticModel.h"

namespace presentation {
class BasicButton;
}

namespace quorvanta {

// The pack of that id, else the pack with that sku; null for neither (nothing is reported).
std::shared_ptr<corebase::InAppStaticModel> FindStoreProduct(GameStaticModel* data, const std::string& inApp);

// "$ " and the designer's pseudo-price with thousands separators, shown while
// the store's own prices are not loaded.
std::string PseudoPriceText(const corebase::InAppStaticModel& product);

// The price on a store product's button: once the store's products are
// loaded and it sells the product's sku, "UI_SHOP_FREE" for a price of 0, the
// store's own text without a currency symbol, else the symbol, a blank and
// the price; before that the pseudo-price.
std::string StorePriceText(const corebase::INativeInAppSystem* store, const corebase::InAppStaticModel& product);
// That price on the button's label; an empty label without a product.
void ShowStorePrice(presentation::BasicButton* button, const corebase::INativeInAppSystem* store,
                    const corebase::InAppStaticModel* product);

}  // namespace quorvanta
