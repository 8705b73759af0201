/*
 * Chooses the identifier to send for this device and supplies the default source.
 */
#include "platform/device/AdvertisingId.h"

#include "platform/crypto/Crypto.h"

namespace platform {
namespace {

std::string RandomId() {
    static const char* kHex = "0123456789abcdef";
    const Bytes bytes = Crypto::RandomBytes(16);
    std::string id;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 group the 32 digits as 8-4-4-4-12.
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 15];
    }
    return id;
}

}  // namespace

std::string AdvertisingIdOrDeviceModel() {
    auto& source = AdvertisingId::Get();
    try {
        // An exception here ends in the same DeviceModel answer as a limited or empty identifier.
        const AdvertisingIdInfo info = source.getAdvertisingIdInfo();
        if (!info.isLimitAdTrackingEnabled && !info.getId().empty()) return info.getId();
    } catch (...) {
        // the device's model name stands in
    }
    return source.DeviceModel();
}

template <>
IAdvertisingId& Ambient<IAdvertisingId>::DefaultInstance() {
    // Built once, on first use, so the random identifier stays the same for the run.
    static FixedAdvertisingId local({RandomId(), false}, "Desktop");
    return local;
}

}  // namespace platform
