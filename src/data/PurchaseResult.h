#pragma once
// The state and outcome of a purchase, shared by the store layer, the
// purchase services, the sales and the screens.
namespace corebase {

enum class PURCHASE_RESULT {
    ERROR = 0,                   // the purchase failed (store, server or catalogue)
    IN_PROCESS = 1,              // a purchase is running; new requests are refused
    SUCCESS = 2,                 // the purchase succeeded (also the idle state)
    CANCEL = 3,                  // cancelled in the store dialog, or the payment declined
    PURCHASING_UNAVAILABLE = 4,  // the store is not available on this device
};

const char* PurchaseResultName(PURCHASE_RESULT result);

}  // namespace corebase
