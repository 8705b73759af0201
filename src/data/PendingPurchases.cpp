/*
 * Keeps a list of purchases in memory and mirrors it in one JSON file. The constructor loads the
 * file once; after that the list in memory leads, and each change rewrites the file from it. The
 * receipt is the key: adding first removes the entry with the same receipt, and removal looks an
 * entry up by it. Without a data folder, loading and writing return at once and the list works the
 * same way in memory.
 */
#include "data/PendingPurchases.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "data/INativeInAppSystem.h"
#include "data/InAppStaticModel.h"
#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/text/JsonText.h"

namespace corebase {
namespace {

using Json = nlohmann::ordered_json;

// A member that is missing or not a string reads as empty; the type test comes first because
// `get<std::string>` throws on another JSON type.
std::string Text(const Json& entry, const char* name) {
    auto it = entry.find(name);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

PendingPurchase PendingPurchase::FromStore(std::string kind, const InAppStaticModel& pack,
                                           const INativeInAppSystem& store, std::string context, std::string saleId) {
    PendingPurchase p;
    p.kind = std::move(kind);
    p.inApp = pack.id;
    p.saleId = std::move(saleId);
    p.sku = pack.sku;
    p.context = std::move(context);
    p.receipt = store.receipt();
    p.signature = store.signature();
    // The pack's sku may have no catalogue entry; the price then stays 0 and its texts empty,
    // while the receipt and signature are kept. The stored price is the display text from
    // `price()`, not the raw `_price`.
    if (const NativeInApp* entry = store.Find(pack.sku)) {
        p.priceValue = entry->priceValue;
        p.price = entry->price();
        p.currencyCode = entry->currencyCode;
    }
    return p;
}

PendingPurchases::PendingPurchases(std::string dataFolder) : folder_(std::move(dataFolder)) { Load(); }

std::string PendingPurchases::path() const {
    return folder_.empty() ? std::string() : folder_ + "/Store/PendingPurchases.json";
}

void PendingPurchases::Load() {
    if (folder_.empty()) return;
    auto text = platform::AtomicFile::ReadText(path());
    if (!text) return;
    Json list;
    // The file is moved aside before loading gives up, because the next `Write` replaces whatever
    // stands at `path()`.
    if (!platform::JsonText::Parse(*text, list) || !list.is_array()) {
        platform::Log::Error("#InApp# The pending purchases file " + path() +
                             " cannot be read; it is kept aside as " + path() + ".unreadable");
        // The `error_code` overload keeps a failed rename from throwing out of the constructor.
        std::error_code ignored;
        std::filesystem::rename(path(), path() + ".unreadable", ignored);
        return;
    }
    for (const auto& entry : list) {
        if (!entry.is_object()) continue;
        PendingPurchase p;
        p.kind = Text(entry, "kind");
        p.inApp = Text(entry, "inApp");
        p.saleId = Text(entry, "saleId");
        p.sku = Text(entry, "sku");
        p.context = Text(entry, "context");
        p.receipt = Text(entry, "receipt");
        p.signature = Text(entry, "signature");
        p.price = Text(entry, "price");
        p.currencyCode = Text(entry, "currencyCode");
        if (auto it = entry.find("priceValue"); it != entry.end() && it->is_number())
            p.priceValue = it->get<float>();
        // An entry without a receipt could not be told apart by `Remove`, and one without a pack
        // names nothing to claim. Skipped entries also leave the file at the next `Write`.
        if (p.receipt.empty() || p.inApp.empty()) continue;
        purchases_.push_back(std::move(p));
    }
}

// The whole list is written each time, in list order; an empty list is written as `[]`, which
// loads again as no purchases.
void PendingPurchases::Write() const {
    if (folder_.empty()) return;
    Json list = Json::array();
    for (const auto& p : purchases_)
        list.push_back({{"kind", p.kind},
                        {"inApp", p.inApp},
                        {"saleId", p.saleId},
                        {"sku", p.sku},
                        {"context", p.context},
                        {"receipt", p.receipt},
                        {"signature", p.signature},
                        {"priceValue", p.priceValue},
                        {"price", p.price},
                        {"currencyCode", p.currencyCode}});
    platform::AtomicFile::WriteText(path(), list.dump());
}

void PendingPurchases::Add(const PendingPurchase& purchase) {
    // Replacing writes the file twice, first without the old entry and then with the new one,
    // which moves to the end of the list.
    Remove(purchase.receipt);
    purchases_.push_back(purchase);
    Write();
}

bool PendingPurchases::Remove(const std::string& receipt) {
    auto it = std::find_if(purchases_.begin(), purchases_.end(),
                           [&receipt](const PendingPurchase& p) { return p.receipt == receipt; });
    // An unknown receipt changes nothing, so the file is not rewritten.
    if (it == purchases_.end()) return false;
    purchases_.erase(it);
    Write();
    return true;
}

}  // namespace corebase
