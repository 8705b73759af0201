#pragma once
// The console provider: writes design, resource, error and business records
// to the log, one entry each, and accepts nothing else. The hub initialises
// it and gives it the user id, but hands it no records; a developer's tool
// may send it some.
//
//   #Analytics#[Design -> InApps/Client/pack_1]        (then "key:value" lines, then the value)
//   #Analytics#[Resource -> -50 gems in pack_1 (IAP)
//   #Analytics#[Error -> MISSING_STATIC: InApp pack_9  (an error entry)
//   #Analytics#[Business -> Purchased pack_1 (IAP) for 4,99 €<blank>
#include <string>

#include "kernel/analytics/AnalyticsEvents.h"

namespace services {

class EditorAnalyticsProvider : public kernel::IAnalyticsProvider {
public:
    void Initialize() override {}
    void SetUserId(const std::string&) override {}
    void SetCurrencyCode(const std::string&) override {}
    void Pause() override {}
    void Resume() override {}
    // True for the four kinds above; false for no record and for every other kind.
    bool SendEvent(const kernel::IEvent* record) override;

    // The entry each record is written as (empty for a kind it does not write).
    static std::string DesignLine(const kernel::DesignEvent& record);
    static std::string ResourceLine(const kernel::ResourceEvent& record);
    static std::string ErrorLine(const kernel::ErrorEvent& record);
    static std::string BusinessLine(const kernel::BusinessEvent& record);
};

}  // namespace services
