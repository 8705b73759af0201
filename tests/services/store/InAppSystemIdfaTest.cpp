/*
 * Checks which identifier the store layer gives for a device: the advertising id when tracking is
 * allowed, otherwise the device model. A scripted device is put in place for each row, and GetIDFA
 * is then asked through the static interface.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/device/AdvertisingId.h"
#include "services/store/InAppSystem.h"

namespace {

// Answers its info, or throws when the device's services cannot answer.
class ScriptedAdvertisingId : public platform::IAdvertisingId {
public:
    ScriptedAdvertisingId(platform::AdvertisingIdInfo info, bool fails) : info_(std::move(info)), fails_(fails) {}
    platform::AdvertisingIdInfo getAdvertisingIdInfo() override {
        if (fails_) throw std::runtime_error("no advertising services");
        return info_;
    }
    std::string DeviceModel() const override { return "Pixel 7"; }

private:
    platform::AdvertisingIdInfo info_;
    bool fails_;
};

TEST(InAppSystemIdfaTest, TheIdentifierOrTheDeviceModelInItsPlace) {
    struct Row {
        const char* what;
        platform::AdvertisingIdInfo info;
        bool fails;
        const char* expected;
    };
    // The last row holds a usable id with tracking allowed, so only the exception can lead to the
    // model there.
    const Row rows[] = {
        {"tracking allowed", {"38400000-8cf0-11bd-b23e-10b96e40000d", false}, false,
         "38400000-8cf0-11bd-b23e-10b96e40000d"},
        {"tracking limited", {"38400000-8cf0-11bd-b23e-10b96e40000d", true}, false, "Pixel 7"},
        {"no identifier", {"", false}, false, "Pixel 7"},
        {"the services throw", {"38400000-8cf0-11bd-b23e-10b96e40000d", false}, true, "Pixel 7"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ScriptedAdvertisingId device(row.info, row.fails);
        // Declared after the device, so the scope ends first and never refers to a destroyed
        // object.
        platform::AdvertisingId::Scope use(device);
        EXPECT_EQ(services::InAppSystem::GetIDFA(), row.expected);
    }
}

}  // namespace
