#pragma once
// The receipts of the sandbox store, made by the store and checked by the
// game server. A receipt is a JSON object
//   {"Store": "SandboxStore", "TransactionID": tid, "Payload": "<payload>"}
// whose payload text is {"json": "<purchase data>", "signature": "<base64>"};
// the purchase data is {"orderId": tid, "productId": sku, "purchaseTime": ms,
// "purchaseState": 0}. The signature is the Base64 HMAC-SHA256 of the
// purchase data text under the sandbox receipt key, a setting shared by the
// sandbox store and the server; it is never written into code or a log.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct SandboxPurchase {
    std::string orderId;    // the transaction id
    std::string productId;  // the store product id (the pack's sku)
    int64_t purchaseTimeMs = 0;
};

class SandboxReceipt {
public:
    // The purchase data text (the inner receipt the game sends as "receipt").
    static std::string PurchaseData(const SandboxPurchase& purchase);
    static std::string Sign(const std::string& key, const std::string& purchaseData);
    // The whole store receipt.
    static std::string Make(const std::string& key, const SandboxPurchase& purchase);
    // The purchase of a purchase data text whose signature verifies under the
    // key (compared in constant time); none when it does not or the text is
    // not purchase data. An empty key verifies nothing.
    static std::optional<SandboxPurchase> Verify(const std::string& key, const std::string& purchaseData,
                                                 const std::string& signature);
};

}  // namespace platform
