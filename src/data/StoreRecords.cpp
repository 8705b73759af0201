/*
 * Holds the small function bodies of the store records: result names, the price label and the
 * reading of the in-app settings.
 */
#include <nlohmann/json.hpp>

#include "data/InAppSettings.h"
#include "data/NativeInApp.h"
#include "data/PurchaseResult.h"
#include "kernel/extensions/LanguageUtil.h"
#include "platform/assets/SettingsMember.h"
#include "platform/text/CultureInfo.h"

namespace corebase {

const char* PurchaseResultName(PURCHASE_RESULT result) {
    switch (result) {
        case PURCHASE_RESULT::ERROR: return "ERROR";
        case PURCHASE_RESULT::IN_PROCESS: return "IN_PROCESS";
        case PURCHASE_RESULT::SUCCESS: return "SUCCESS";
        case PURCHASE_RESULT::CANCEL: return "CANCEL";
        case PURCHASE_RESULT::PURCHASING_UNAVAILABLE: return "PURCHASING_UNAVAILABLE";
    }
    // Reached only by a value outside the enumerators, such as one cast from 7. The switch has no
    // default label, so a compiler can warn when a new enumerator lacks a case.
    return "ERROR";
}

std::string NativeInApp::PriceFor(bool japaneseDevice) const {
    if (!japaneseDevice) return _price;
    // The invariant culture's number format stands in when the Japanese one is not found. With
    // comma grouping, a `priceValue` of 1200 reads "¥1,200".
    const platform::CultureInfo* japan = platform::CultureInfo::Find("ja-JP");
    const platform::NumberFormatInfo& info =
        japan ? japan->numberFormat : platform::CultureInfo::InvariantCulture().numberFormat;
    // The Japanese currency text is the yen sign and the grouped whole amount; its sign is replaced by "¥".
    return "\u00a5" + platform::NumberFormat::Format(static_cast<double>(priceValue), "N0", info);
}

std::string NativeInApp::price() const {
    return PriceFor(kernel::LanguageUtil::GetDeviceLanguage() == platform::SystemLanguage::Japanese);
}

namespace {
// Gives each read the same section name, so the calls below differ only in key and target.
template <typename T>
void Read(const nlohmann::ordered_json& json, const char* key, T& out) {
    platform::ReadSettingsMember(json, "InAppSettings", key, out);
}
}  // namespace

InAppSettings InAppSettings::FromJson(const nlohmann::ordered_json& json) {
    InAppSettings s;
    // JSON that is not an object yields the default settings.
    if (!json.is_object()) return s;
    Read(json, "googlePlayPublicKey", s.googlePlayPublicKey);
    Read(json, "initialRetryDelay", s.initialRetryDelay);
    Read(json, "delayPerAditionalRetry", s.delayPerAditionalRetry);
    Read(json, "maxPurchaseTries", s.maxPurchaseTries);
    // Here the key and the member differ: `enableLibraryLogs` fills `enableLibraryLogsSwitch`.
    Read(json, "enableLibraryLogs", s.enableLibraryLogsSwitch);
    return s;
}

}  // namespace corebase
