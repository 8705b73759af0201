/*
 * Sends event records to the provider that writes them to the log and compares the complete text
 * of each entry. Design, resource and business records become Info entries and errors become Error
 * entries; other kinds and a null record are refused. The capturing sink is created first in each
 * test so that it sees every entry.
 */
#include "services/analytics/EditorAnalyticsProvider.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {

using platform::LogLevel;
using services::EditorAnalyticsProvider;

}  // namespace

TEST(EditorAnalyticsProviderTest, EachOfTheFourKindsIsOneEntryWithItsExactText) {
    platform::CapturingLogSink log;
    EditorAnalyticsProvider console;
    // Categories are joined with '/' in front of the name, then each parameter takes a line as
    // key:value, and the value 0.0f closes the entry as 0.
    kernel::DesignEvent withCategories("pack_1", std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}},
                                       std::vector<std::string>{"InApps", "Client"}, 0.0f);
    kernel::DesignEvent bare("Start");
    // An empty category list has to print exactly like no list at all, without a stray '/'.
    kernel::DesignEvent emptyCategories("Start", std::nullopt, std::vector<std::string>{});
    // Amounts are passed as positive numbers and the sign comes from the type: Addition of 50
    // prints +50, Substraction of 7 prints -7.
    kernel::ResourceEvent added(kernel::ResourceEvent::EType::Addition, "IAP", "pack_1", 50, "gems");
    kernel::ResourceEvent spent(kernel::ResourceEvent::EType::Substraction, "BOOSTER", "BOLT_2", 7, "gems");
    kernel::ErrorEvent error("MISSING_STATIC", kernel::ErrorEvent::ESeverity::Critical, "InApp pack_9");
    // The entry shows the ready-made text "4,99 EUR", not the number 4.99f.
    kernel::BusinessEvent purchase("IAP", "pack_1", 4.99f, "4,99 EUR", "EUR", "SHOP", "r", "s");
    for (const kernel::IEvent* record : std::initializer_list<const kernel::IEvent*>{
             &withCategories, &bare, &emptyCategories, &added, &spent, &purchase})
        EXPECT_TRUE(console.SendEvent(record));
    EXPECT_TRUE(console.SendEvent(&error));
    EXPECT_EQ(log.Lines(LogLevel::Info), (std::vector<std::string>{"#Analytics#[Design -> InApps/Client/pack_1]\na:1\nb:2\n0",
                                                                    "#Analytics#[Design -> Start]",
                                                                    "#Analytics#[Design -> Start]",
                                                                    "#Analytics#[Resource -> +50 gems in pack_1 (IAP)",
                                                                    "#Analytics#[Resource -> -7 gems in BOLT_2 (BOOSTER)",
                                                                    "#Analytics#[Business -> Purchased pack_1 (IAP) for 4,99 EUR "}));
    EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"#Analytics#[Error -> MISSING_STATIC: InApp pack_9"});
}

TEST(EditorAnalyticsProviderTest, OtherKindsAndNoRecordAreRefusedWithoutAnEntry) {
    platform::CapturingLogSink log;
    EditorAnalyticsProvider console;
    kernel::VideoAdEvent video(kernel::VideoAdEvent::VIDEO_AD_EVENT_ACTION::Saw, "boost", "LocalAds");
    kernel::LoginEvent login;
    EXPECT_FALSE(console.SendEvent(&video));
    EXPECT_FALSE(console.SendEvent(&login));
    // A null record returns false like an unsupported kind, so callers need no check of their own.
    EXPECT_FALSE(console.SendEvent(nullptr));
    EXPECT_TRUE(log.Entries().empty());
}
