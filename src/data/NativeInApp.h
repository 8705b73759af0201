#pragma once
// One product of the store's catalogue, with the store's localised texts and
// price. Every price label shows `price()`: the store's own price text,
// except on a Japanese device, where it is "¥" and the decimal price grouped
// as Japanese currency (no decimals).
#include <string>

namespace corebase {

class NativeInApp {
public:
    std::string sku;
    std::string title, description;
    std::string _price;           // the store's price text
    std::string currencySymbol;   // empty from the store
    std::string currencyCode;     // ISO 4217
    float priceValue = 0;

    std::string price() const;
    // The display price for a device language: Japanese or not.
    std::string PriceFor(bool japaneseDevice) const;
};

}  // namespace corebase
