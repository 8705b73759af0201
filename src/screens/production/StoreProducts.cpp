/*
 * Finds the product a research names and turns its price into button text, with the product's own
 * pseudo-price as the fallback.
 */
#include "screens/production/StoreProducts.h"

#include "kernel/extensions/IntExtensions.h"
#include "platform/text/Localization.h"
#include "presentation/kit/BasicButton.h"
#include "screens/shop/StorePrice.h"

namespace quorvanta {

std::shared_ptr<corebase::InAppStaticModel> FindStoreProduct(GameStaticModel* data, const std::string& inApp) {
    if (!data || inApp.empty()) return nullptr;
    // The id is tried before the sku, so a text that matches both gives the pack with that id. An
    // id entry holding a null pack falls through to the sku search.
    if (auto it = data->inApps.find(inApp); it != data->inApps.end() && it->second) return it->second;
    return data->GetInAppBySku(inApp);
}

std::string PseudoPriceText(const corebase::InAppStaticModel& product) {
    return "$ " + kernel::IntExtensions::ToDotSeparated(product.pseudoprice, "N0");
}

std::string StorePriceText(const corebase::INativeInAppSystem* store, const corebase::InAppStaticModel& product) {
    return shop::PriceText(
        shop::LookUpPrice(store, product.sku), [&product] { return PseudoPriceText(product); },
        [] { return platform::LocalizationService::Get().GetText("UI_SHOP_FREE", "UI"); });
}

void ShowStorePrice(presentation::BasicButton* button, const corebase::INativeInAppSystem* store,
                    const corebase::InAppStaticModel* product) {
    // Stays empty without a product, which also clears a price left on the label earlier.
    std::string text;
    if (product) text = StorePriceText(store, *product);
    if (button)
        if (auto* l = button->label.Get()) l->SetText(text);
}

}  // namespace quorvanta
