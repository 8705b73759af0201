/*
 * Sorts each event it is sent by its dynamic type into typed copies a test can read back, and
 * notes the type's name in order of arrival.
 */
#pragma once
// An analytics provider that keeps what it is sent, for assertions.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "kernel/analytics/AnalyticsEvents.h"

namespace testsupport {

class RecordingAnalytics : public kernel::IAnalyticsProvider {
public:
    void Initialize() override { ++initializeCount; }
    void SetUserId(const std::string& id) override { userId = id; }
    void SetCurrencyCode(const std::string& code) override { currencyCode = code; }
    void Pause() override {}
    void Resume() override {}
    bool SendEvent(const kernel::IEvent* record) override {
        // The casts are independent and yield null for a null record, which therefore leaves no
        // trace but still gets `answer` back.
        if (auto* e = dynamic_cast<const kernel::ErrorEvent*>(record)) errors.push_back(*e);
        if (auto* d = dynamic_cast<const kernel::DesignEvent*>(record)) designs.push_back(*d);
        if (auto* r = dynamic_cast<const kernel::ResourceEvent*>(record)) resources.push_back(*r);
        if (record) kinds.push_back(typeid(*record).name());
        return answer;
    }

    // Set to false, it makes SendEvent return false although the event is still recorded.
    bool answer = true;
    int initializeCount = 0;
    std::string userId, currencyCode;
    std::vector<kernel::ErrorEvent> errors;
    std::vector<kernel::DesignEvent> designs;
    std::vector<kernel::ResourceEvent> resources;
    std::vector<std::string> kinds;
};

}  // namespace testsupport
