/*
 * Shows both alerts and clears the callback, then checks three records: the localization lookups
 * in order, the warnings logged and the number of callback runs. The localization double and the
 * log sink must be in place before the first alert, because they see only what happens after that.
 */
#include <gtest/gtest.h>

#include "kernel/NativeAlert.h"
#include "platform/core/Log.h"
#include "platform/text/TestLocalization.h"

namespace kernel {
namespace {

TEST(NativeAlertTest, AlertsReadTheirTextsLogAndNeverCallBack) {
    platform::TestLocalization texts;
    platform::LocalizationService::Scope use(texts);
    platform::CapturingLogSink log;
    int calls = 0;
    const NativeAlert::ButtonCallback callback = [&](const std::string&) { ++calls; };

    NativeAlert::ShowDisconnectionAlert(callback);
    NativeAlert::ShowQuitAlert(callback);
    // Clearing adds neither a lookup nor a warning: the seven lookups below are three for the
    // disconnection alert and four for the quit alert, with one warning for each.
    NativeAlert::ClearAlertCallback(callback);

    using Lookup = std::pair<std::string, std::string>;
    EXPECT_EQ(texts.lookups, (std::vector<Lookup>{{"UI", "UI_DISCONNECTION_ALERT_TITLE"},
                                                  {"UI", "UI_DISCONNECTION_ALERT_MESSAGE"},
                                                  {"UI", "UI_DISCONNECTION_ALERT_RETRY_BUTTON"},
                                                  {"UI", "UI_QUIT_ALERT_TITLE"},
                                                  {"UI", "UI_QUIT_ALERT_MESSAGE"},
                                                  {"UI", "UI_QUIT_ALERT_POSITIVE_BUTTON"},
                                                  {"UI", "UI_QUIT_ALERT_NEGATIVE_BUTTON"}}));
    EXPECT_EQ(log.Lines(platform::LogLevel::Warning), (std::vector<std::string>{"ShowAlert", "ShowAlert"}));
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace kernel
