/*
 * Sends three kinds of record and a null to the local provider, then checks its count and what it
 * wrote to the debug log.
 */
#include "services/LocalAnalyticsProvider.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

TEST(LocalAnalyticsProviderTest, EveryRecordIsAcceptedAndOnlyItsKindIsLogged) {
    platform::CapturingLogSink log;
    services::LocalAnalyticsProvider provider;
    kernel::ErrorEvent error("MISSING_STATIC", kernel::ErrorEvent::ESeverity::Critical, "secret detail");
    kernel::DesignEvent design("TUTORIAL_STEP");
    kernel::LoginEvent login;
    EXPECT_TRUE(provider.SendEvent(&error));
    EXPECT_TRUE(provider.SendEvent(&design));
    EXPECT_TRUE(provider.SendEvent(&login));
    EXPECT_FALSE(provider.SendEvent(nullptr));
    // Four calls, three counted: the null was refused.
    EXPECT_EQ(provider.sent(), 3);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Debug, "#Analytics# error MISSING_STATIC"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Debug, "#Analytics# design TUTORIAL_STEP"));
    // The error's name is logged but its message is not, so details passed along stay out of the
    // log.
    EXPECT_FALSE(log.Contains(platform::LogLevel::Debug, "secret detail"));
}
