/*
 * Checks a notification scheduler that keeps its list in a file of a data folder. Schedule hands
 * out an id and changes the list in memory; the file follows at the next Update or OnFocus(true).
 * Describe reads the folder rather than the object, so comparing the two shows when a change has
 * reached the disk.
 */
#include "platform/device/LocalNotifications.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/core/Log.h"

namespace {

using platform::DateTime;
using platform::FileLocalNotifications;
using platform::LocalNotification;

LocalNotification At(DateTime when, std::string title, std::string data) {
    LocalNotification n;
    n.title = std::move(title);
    n.body = "body";
    n.data = std::move(data);
    n.deliveryTime = when;
    return n;
}

}  // namespace

TEST(FileLocalNotificationsTest, ScheduledNotificationsAreKeptInTheDataFolderUntilCancelled) {
    testsupport::TempContent folder;
    FileLocalNotifications device(folder.root());
    auto early = At(DateTime(2024, 3, 5, 8, 25), "Orchard", R"({"TrackingType":"SILOS"})");
    EXPECT_EQ(device.Schedule(early), -1) << "not initialised yet";
    device.Initialize({{"DEFAULT", "Default Game Channel", "Generic notifications"}});
    // Scheduled first although it is delivered last, so that id order and delivery order differ.
    // The refused call above used up no id: this one still gets 1, written back into the
    // notification itself.
    auto late = At(DateTime(2024, 3, 7, 20, 0), "Come back", "");
    EXPECT_EQ(device.Schedule(late), 1);
    EXPECT_EQ(late.id, 1);
    EXPECT_EQ(device.Schedule(early), 2);
    EXPECT_EQ(FileLocalNotifications::Describe(folder.root(), DateTime(2024, 3, 6)), "No notifications are scheduled.\n")
        << "written at the next update";
    // Seen from 6 March, the entry for 5 March 08:25 is marked due and the one for 7 March is not.
    device.Update();

    // A developer lists them in delivery order; the next run sees them.
    EXPECT_EQ(FileLocalNotifications::Describe(folder.root(), DateTime(2024, 3, 6)),
              "2024-03-05 08:25:00 (due)  #2  Orchard | body  {\"TrackingType\":\"SILOS\"}\n"
              "2024-03-07 20:00:00  #1  Come back | body\n");
    FileLocalNotifications nextRun(folder.root());
    nextRun.Initialize({});
    ASSERT_EQ(nextRun.scheduled().size(), 2u);
    // The list keeps the order of scheduling, so index 1 is id 2, even though it is delivered
    // first.
    EXPECT_EQ(nextRun.scheduled()[1].data, R"({"TrackingType":"SILOS"})");
    auto third = At(DateTime(2024, 3, 8), "t", "");
    EXPECT_EQ(nextRun.Schedule(third), 3) << "ids go on from the last run";

    nextRun.CancelAllScheduled();
    nextRun.OnFocus(true);
    EXPECT_EQ(FileLocalNotifications::Describe(folder.root(), DateTime(2024, 3, 6)), "No notifications are scheduled.\n");
}

TEST(FileLocalNotificationsTest, WithoutADataFolderTheyAreKeptInMemoryAndABadFileIsDropped) {
    FileLocalNotifications memory("");
    memory.Initialize({});
    auto n = At(DateTime(2024, 1, 1, 9), "t", "");
    EXPECT_EQ(memory.Schedule(n), 1);
    EXPECT_EQ(memory.scheduled().size(), 1u);

    testsupport::TempContent folder;
    folder.Write(FileLocalNotifications::kFile, "[1, 2");
    // The sink has to exist before Initialize, which reads the file and logs the error.
    platform::CapturingLogSink log;
    FileLocalNotifications device(folder.root());
    device.Initialize({});
    EXPECT_TRUE(device.scheduled().empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "does not read; no notification is kept scheduled"));
}
