/*
 * Checks that the major version is read from a system description, with -1 as the answer when none
 * is found.
 */
#include "game/tasks/iOSUtil.h"

#include <gtest/gtest.h>

using quorvanta::iOSUtil;

TEST(iOSUtilTest, TheNumberAfterTheSystemsNameIsTheMajorVersion) {
    struct Case {
        const char* description;
        float version;
    };
    // A bare "7.0" still gives 7, but the unrelated name in "Linux 6.1.0" gives -1.
    for (const Case& c : {Case{"iPhone OS 9.3.5", 9}, Case{"iPhone OS 16.2", 16}, Case{"iPhone OS ", -1},
                          Case{"Linux 6.1.0", -1}, Case{"", -1}, Case{"7.0", 7}})
        EXPECT_EQ(iOSUtil::iOSVersion(c.description), c.version) << c.description;
    EXPECT_EQ(iOSUtil::iOSVersion(), -1) << "this device is no iPhone";
}
