/*
 * Checks how the editor and debug flags together with two switches decide what is reported, first
 * on settings filled in by hand and then on settings read from JSON. No engine or service is
 * involved.
 */
#include "services/analytics/AnalyticsSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

using services::AnalyticsSettings;

TEST(AnalyticsSettingsTest, AReleaseBuildSendsWhateverTheAssetHoldsAndDevelopmentFollowsIt) {
    // With editor and debug both false the switches are ignored and both answers are true; with
    // either flag set, each answer equals its own switch. Row {true, false, false, true} is an
    // editor without a debug build: analytics off, test purchases on.
    struct Case {
        bool editor, debug, analytics, testPurchases, expectAnalytics, expectTestPurchases;
    } cases[] = {
        {false, false, false, false, true, true},  // release
        {false, true, false, false, false, false}, {false, true, true, false, true, false},
        {true, false, false, true, false, true},   {true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        AnalyticsSettings s;
        s.isEditor = c.editor;
        s.isDebugBuild = c.debug;
        s.analyticsInDevelopmentEnabled = c.analytics;
        s.testPurchaseAnalyticsEnabled = c.testPurchases;
        EXPECT_EQ(s.areAnalyticsEnabled(), c.expectAnalytics) << c.editor << c.debug << c.analytics;
        EXPECT_EQ(s.areTestPurchaseAnalyticsEnabled(), c.expectTestPurchases) << c.editor << c.debug << c.testPurchases;
    }
}

TEST(AnalyticsSettingsTest, TheAssetReadsItsTwoSwitchesAndABadOneFallsBackToOff) {
    auto s = AnalyticsSettings::FromJson(
        nlohmann::ordered_json::parse(R"({"analyticsInDevelopmentEnabled": true, "testPurchaseAnalyticsEnabled": false})"));
    EXPECT_TRUE(s.analyticsInDevelopmentEnabled);
    EXPECT_FALSE(s.testPurchaseAnalyticsEnabled);
    // The sink has to exist before the bad text is read. One error is expected in all, although
    // the second key is absent too.
    platform::CapturingLogSink log;
    auto bad = AnalyticsSettings::FromJson(nlohmann::ordered_json::parse(R"({"analyticsInDevelopmentEnabled": "yes"})"));
    EXPECT_FALSE(bad.analyticsInDevelopmentEnabled);
    EXPECT_EQ(log.Lines(platform::LogLevel::Error).size(), 1u);
}
