/*
 * Checks that a reported misuse carries its message behind the prefix "Misuse: ".
 */
#include "platform/core/Misuse.h"

#include <gtest/gtest.h>

#include "ExpectMisuse.h"
#include "ExpectMisuse.h"

TEST(MisuseTest, StopsThisBuildWithTheMessageOrLogsItInRelease) {
    EXPECT_MISUSE(platform::Misuse("TaskX: bind IThing in an installer"), "Misuse: TaskX: bind IThing in an installer");
}
