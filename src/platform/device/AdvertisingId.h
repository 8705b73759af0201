#pragma once
// The device's advertising identifier (the phone store's services on a
// phone), and the device's model name, which purchases and logins send in
// its place when the player limits ad tracking or there is no identifier.
//
//   const auto info = platform::AdvertisingId::Get().getAdvertisingIdInfo();
//
// The default of this machine answers one random identifier per run, not
// limited. getAdvertisingIdInfo may throw when the services cannot answer.
#include <string>

#include "platform/core/Ambient.h"

namespace platform {

struct AdvertisingIdInfo {
    std::string id;
    bool isLimitAdTrackingEnabled = false;
    const std::string& getId() const { return id; }
};

class IAdvertisingId {
public:
    virtual ~IAdvertisingId() = default;
    virtual AdvertisingIdInfo getAdvertisingIdInfo() = 0;
    virtual std::string DeviceModel() const = 0;
};

using AdvertisingId = Ambient<IAdvertisingId>;
template <>
IAdvertisingId& Ambient<IAdvertisingId>::DefaultInstance();

// What a call sends as the device's advertising id: the identifier, or the
// device's model name when ad tracking is limited, when there is no
// identifier or when the services cannot answer.
std::string AdvertisingIdOrDeviceModel();

// A fixed answer, for tests and for a device that knows its identifier.
class FixedAdvertisingId : public IAdvertisingId {
public:
    FixedAdvertisingId(AdvertisingIdInfo info, std::string model) : info_(std::move(info)), model_(std::move(model)) {}
    AdvertisingIdInfo getAdvertisingIdInfo() override { return info_; }
    std::string DeviceModel() const override { return model_; }

private:
    AdvertisingIdInfo info_;
    std::string model_;
};

}  // namespace platform
