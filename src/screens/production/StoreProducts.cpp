#include "screens/production/StoreProducts.h"

#include "kernel/extensions/IntExtensions.h"
#include "platform/text/CultureInfo.h"
#include "platform/text/Localization.h"
#include "platform/text/NumberFormat.h"

namespace quorvanta {

std::shared_ptr<corebase::InAppStaticModel> FindStoreProduct(GameStaticModel* data, const std::string& inApp) {
    if (!data || inApp.empty()) return nullptr;
    if (auto it = data->inApps.find(inApp); it != data->inApps.end() && it->second) return it->second;
    return data->GetInAppBySku(inApp);
}

std::string PseudoPriceText(const corebase::InAppStaticModel& product) {
    return "$ " + kernel::IntExtensions::ToDotSeparated(product.pseudoprice, "N0");
}

std::string StorePriceText(const corebase::INativeInAppSystem* store, const corebase::InAppStaticModel& product) {
    const corebase::NativeInApp* native = store && store->areNativeInAppsLoaded() ? store->Find(product.sku) : nullptr;
    if (!native) return PseudoPriceText(product);
    if (native->priceValue == 0) return platform::LocalizationService::Get().GetText("UI_SHOP_FREE", "UI");
    if (native->currencySymbol.empty()) return native->price();
    return native->currencySymbol + " " +
           platform::NumberFormat::DefaultText(native->priceValue, platform::CultureInfo::CurrentCulture().numberFormat);
}

}  // namespace quorvanta
