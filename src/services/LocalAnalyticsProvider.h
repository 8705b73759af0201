#pragma once
// The analytics entry point of a local run, until the analytics hub and its
// providers are bound: it accepts every record and writes its kind to the
// debug log. Nothing leaves the device.
#include <string>

#include "kernel/analytics/AnalyticsEvents.h"

namespace services {

class LocalAnalyticsProvider : public kernel::IAnalyticsProvider {
public:
    void Initialize() override {}
    void SetUserId(const std::string&) override {}
    void SetCurrencyCode(const std::string&) override {}
    void Pause() override {}
    void Resume() override {}
    // False for no record.
    bool SendEvent(const kernel::IEvent* record) override;

    int sent() const { return sent_; }

private:
    int sent_ = 0;
};

}  // namespace services
