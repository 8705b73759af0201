/*
 * Covers the faults a tester can switch on: reading one from a form, refusing a malformed one, and
 * handing out those that apply to a request. Taking faults uses them up, so the order of the Take
 * calls matters.
 */
#include "FaultSwitches.h"

#include <gtest/gtest.h>

using namespace localserver;

TEST(FaultSwitchesTest, ReadsAFaultFromTheControlForm) {
    std::string error;
    // The path arrives as /User/Login once %2F is decoded, and is kept without its leading slash
    // so that it compares equal to a request's path.
    auto f = Fault::FromForm(platform::DecodeForm("kind=reply&result=2&errorCode=13&times=3&path=%2FUser%2FLogin"), &error);
    ASSERT_TRUE(f) << error;
    EXPECT_EQ(f->kind, FaultKind::Reply);
    EXPECT_EQ(f->result, 2);
    EXPECT_EQ(f->errorCode, 13);
    EXPECT_EQ(f->times, 3);
    EXPECT_EQ(f->path, "User/Login");
    auto d = Fault::FromForm(platform::DecodeForm("kind=delay&ms=1500"), &error);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->delayMs, 1500);
    EXPECT_EQ(d->times, 1);  // once, unless told otherwise
}

TEST(FaultSwitchesTest, RefusesAMalformedFault) {
    struct Case {
        const char* form;
        const char* error;
    };
    const Case cases[] = {
        {"times=2", "no 'kind'"},
        {"kind=explode", "unknown kind 'explode'"},
        {"kind=drop&times=two", "'times' is not an integer: two"},
        {"kind=drop&times=0", "'times' must be positive or -1"},
        {"kind=status&status=42", "'status' from 100 to 599"},
        {"kind=delay&ms=-5", "'ms' not negative"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Fault::FromForm(platform::DecodeForm(c.form), &error)) << c.form;
        // Searches for a part of the message, so the full text may say more.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.form << ": " << error;
    }
}

// A fault without a path applies to every request, and times -1 means until cleared. The two drops
// go to the first two requests; the third finds none, while the status fault stays.
TEST(FaultSwitchesTest, EachFaultAppliesToItsNumberOfRequestsOnItsPath) {
    FaultSwitches switches;
    Fault drop;
    drop.kind = FaultKind::Drop;
    drop.times = 2;
    Fault status;
    status.kind = FaultKind::Status;
    status.path = "storage/gamedata_v1.json";
    status.status = 404;
    status.times = -1;
    switches.Add(drop);
    switches.Add(status);

    EXPECT_EQ(switches.Take("/echo").size(), 1u);
    auto both = switches.Take("storage/gamedata_v1.json");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].kind, FaultKind::Drop);  // in the order they were added
    EXPECT_EQ(both[1].status, 404);
    EXPECT_TRUE(switches.Take("echo").empty());  // the drops are used up
    EXPECT_EQ(switches.Take("storage/gamedata_v1.json").size(), 1u);  // until cleared
    switches.Clear();
    EXPECT_EQ(switches.active(), 0u);
}

// Just the slashes in front are removed. A double slash further in stays, and a lone slash becomes
// the empty path.
TEST(FaultSwitchesTest, PathsAreKnownWithoutTheirLeadingSlashes) {
    EXPECT_EQ(NormalizePath("/InBox/Claim"), "InBox/Claim");
    EXPECT_EQ(NormalizePath("//InBox/Claim"), "InBox/Claim");
    EXPECT_EQ(NormalizePath("InBox//Claim"), "InBox//Claim");
    EXPECT_EQ(NormalizePath("/"), "");
}
