/*
 * Turns a sku into a price text in two steps: LookUpPrice copies the catalogue's entry into a
 * StorePrice, and PriceText picks one wording from it.
 */
#include "screens/shop/StorePrice.h"

#include "data/INativeInAppSystem.h"
#include "platform/text/CultureInfo.h"
#include "platform/text/NumberFormat.h"

namespace quorvanta {

namespace shop {

StorePrice LookUpPrice(const corebase::INativeInAppSystem* store, const std::string& sku) {
    StorePrice price;
    if (!store || !store->areNativeInAppsLoaded()) return price;
    price.catalogueLoaded = true;
    // A sku the catalogue lacks leaves listed false, which PriceText treats like a catalogue not
    // yet loaded.
    if (const auto* entry = store->Find(sku)) {
        price.listed = true;
        price.priceValue = entry->priceValue;
        price.currencySymbol = entry->currencySymbol;
        price.displayPrice = entry->price();
    }
    return price;
}

std::string PriceText(const StorePrice& price, const std::function<std::string()>& pseudoText,
                      const std::function<std::string()>& freeText) {
    if (!price.catalogueLoaded || !price.listed) return pseudoText();
    // Tested after listed, because priceValue is also 0 when nothing was found.
    if (price.priceValue == 0) return freeText();
    if (price.currencySymbol.empty()) return price.displayPrice;
    return price.currencySymbol + " " +
           platform::NumberFormat::DefaultText(price.priceValue, platform::CultureInfo::CurrentCulture().numberFormat);
}

}  // namespace shop

}  // namespace quorvanta
