#pragma once
// Store purchases paid for but not yet granted by the game server. A
// purchase is written here as soon as the store has taken the payment and
// before its claim ("Buy/InApp" or "Sales/Purchase") is sent; it is removed
// when the claim answers OK, or when the server answers that the receipt can
// never be granted. What is left is claimed again at the next start.
//
// The list lives in the data folder ("Store/PendingPurchases.json", written
// atomically); without a data folder it is kept for the run only. A file that
// cannot be read is logged and kept aside ("...json.unreadable"), never lost.
#include <string>
#include <vector>

namespace corebase {

class INativeInAppSystem;
struct InAppStaticModel;

struct PendingPurchase {
    std::string kind;  // kInApp or kSale
    std::string inApp, saleId, sku, context;
    std::string receipt, signature;
    float priceValue = 0;
    std::string price, currencyCode;

    static constexpr const char* kInApp = "InApp";
    static constexpr const char* kSale = "Sale";

    // The store purchase of the pack just paid for: the store layer's receipt,
    // signature and the catalogue entry's prices.
    static PendingPurchase FromStore(std::string kind, const InAppStaticModel& pack, const INativeInAppSystem& store,
                                     std::string context, std::string saleId = {});
};

class PendingPurchases {
public:
    // `dataFolder` empty: kept in memory.
    explicit PendingPurchases(std::string dataFolder);

    // Kept (replacing one with the same receipt), then written.
    void Add(const PendingPurchase& purchase);
    // Removes the one with that receipt; false when there is none.
    bool Remove(const std::string& receipt);
    const std::vector<PendingPurchase>& All() const { return purchases_; }
    std::string path() const;

private:
    void Load();
    void Write() const;

    std::string folder_;
    std::vector<PendingPurchase> purchases_;
};

}  // namespace corebase
