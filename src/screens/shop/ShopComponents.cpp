/*
 * Binds each shop component class to a string name in the registry it is given, so the registry
 * can tell the classes apart by name.
 */
#include "screens/shop/ShopComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "screens/shop/BoosterInventoryPopup.h"
#include "screens/shop/BoosterShopWidget.h"
#include "screens/shop/SalePopup.h"
#include "screens/shop/ShopPopup.h"

namespace quorvanta {

void RegisterShopComponents(platform::ComponentRegistry& registry) {
    // The compiler does not check the string against the class, so a renamed class still compiles
    // with its old name here.
    registry.Register<BoosterShopWidget>("BoosterShopWidget");
    registry.Register<BoosterInventoryPopup>("BoosterInventoryPopup");
    registry.Register<BoosterItemWidget>("BoosterItemWidget");
    registry.Register<ShopPopup>("ShopPopup");
    registry.Register<ShopWidget>("ShopWidget");
    registry.Register<ShopTabButton>("ShopTabButton");
    registry.Register<SalePopup>("SalePopup");
    registry.Register<SaleWidget>("SaleWidget");
    registry.Register<TaskShowSalePopup>("TaskShowSalePopup");
}

}  // namespace quorvanta
