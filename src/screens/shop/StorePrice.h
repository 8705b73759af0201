#pragma once
// The price text of a product sold for real money, one rule for every
// button that shows one (the shop, the sale popup, the production popups).
//
//   label->SetText(shop::PriceText(shop::LookUpPrice(store, pack.sku), pseudoText, freeText));
#include <functional>
#include <string>

namespace corebase {
class INativeInAppSystem;
}

namespace quorvanta {

namespace shop {

// What the store's catalogue says of one sku.
struct StorePrice {
    bool catalogueLoaded = false;
    bool listed = false;
    float priceValue = 0;
    std::string currencySymbol, displayPrice;
};
// What the store's catalogue says of that sku (nothing loaded without one).
StorePrice LookUpPrice(const corebase::INativeInAppSystem* store, const std::string& sku);
// The price text of every store product, by the first rule that applies: the
// pseudo-price while the catalogue is not loaded or does not list the sku,
// the free text for a price of 0, the store's display price when it gives no
// currency symbol, else the symbol, a blank and the price value. Each text is
// made only when its rule applies.
std::string PriceText(const StorePrice& price, const std::function<std::string()>& pseudoText,
                      const std::function<std::string()>& freeText);

}  // namespace shop

}  // namespace quorvanta
