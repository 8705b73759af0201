/*
 * Builds a purchase's receipt as JSON text nested in JSON text, and checks the innermost text
 * against its signature. Make serialises the purchase once through PurchaseData, signs that very
 * text with Sign and wraps both. Verify goes the other way, from text and signature back to a
 * purchase, and calls the same Sign. No state is kept between calls.
 */
#include "platform/store/SandboxReceipt.h"

#include <nlohmann/json.hpp>

#include "platform/crypto/Crypto.h"
#include "platform/text/JsonText.h"

namespace platform {

std::string SandboxReceipt::PurchaseData(const SandboxPurchase& purchase) {
    // ordered_json writes the members in the order given here, so equal purchases yield equal
    // text.
    nlohmann::ordered_json data = {{"orderId", purchase.orderId},
                                   {"productId", purchase.productId},
                                   {"purchaseTime", purchase.purchaseTimeMs},
                                   {"purchaseState", 0}};
    return data.dump();
}

std::string SandboxReceipt::Sign(const std::string& key, const std::string& purchaseData) {
    const Bytes mac = Crypto::HmacSha256(key, purchaseData);
    return Crypto::Base64Encode(mac);
}

std::string SandboxReceipt::Make(const std::string& key, const SandboxPurchase& purchase) {
    const std::string data = PurchaseData(purchase);
    nlohmann::ordered_json payload = {{"json", data}, {"signature", Sign(key, data)}};
    nlohmann::ordered_json receipt = {
        {"Store", "SandboxStore"}, {"TransactionID", purchase.orderId}, {"Payload", payload.dump()}};
    return receipt.dump();
}

std::optional<SandboxPurchase> SandboxReceipt::Verify(const std::string& key, const std::string& purchaseData,
                                                      const std::string& signature) {
    if (key.empty() || signature.empty()) return std::nullopt;
    // The signature covers the exact bytes, so the text is checked as received and parsed only
    // afterwards; dumping it anew could change its spacing and fail the comparison.
    if (!Crypto::ConstantTimeEquals(Sign(key, purchaseData), signature)) return std::nullopt;
    nlohmann::ordered_json data;
    if (!JsonText::Parse(purchaseData, data) || !data.is_object()) return std::nullopt;
    auto text = [&data](const char* name) -> const std::string* {
        auto it = data.find(name);
        return it != data.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
    };
    // Both pointers reach into data; the strings are copied into the purchase below.
    const std::string* order = text("orderId");
    const std::string* product = text("productId");
    if (!order || !product || order->empty() || product->empty()) return std::nullopt;
    SandboxPurchase purchase{*order, *product, 0};
    // A missing or non-integer time does not reject the purchase; it stays 0.
    if (auto it = data.find("purchaseTime"); it != data.end() && it->is_number_integer())
        purchase.purchaseTimeMs = it->get<int64_t>();
    return purchase;
}

}  // namespace platform
