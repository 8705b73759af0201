#pragma once
// The analytics providers' self-tests (scene "TestAnalyticsController"): the
// game-analytics provider takes one record of each main kind, and the
// attribution provider starts.
#include "platform/scene/Component.h"

namespace devtools {

class TestGameAnalytics : public platform::Component {
public:
    void Start() override;
};

class TestAppsFlyer : public platform::Component {
public:
    void Start() override;
};

}  // namespace devtools
