// The developers' switches the debug overlay shows.
#include "platform/core/DebugSwitches.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

using platform::DebugSwitches;

class DebugSwitchesTest : public testsupport::EngineFixture {};

TEST_F(DebugSwitchesTest, SwitchesFlipTheirFlagsAndGoWithTheirOwners) {
    auto* owner = engine.CreateScene("Game")->CreateRoot("Owner");
    // The switches reach these variables through their addresses, so both must stay alive while
    // the entries do.
    bool paused = false, slow = true;
    auto& switches = DebugSwitches::Current();
    switches.Add(owner, "Pause", &paused);
    int slowId = switches.Add(owner, "Slow", &slow);
    ASSERT_EQ(switches.Live().size(), 2u);
    EXPECT_EQ(switches.Live()[0].label, "Pause");
    EXPECT_TRUE(switches.Toggle("Pause"));
    EXPECT_TRUE(paused);
    // The result tells whether a switch has that label: false here means none was found.
    EXPECT_FALSE(switches.Toggle("Nothing"));
    switches.Remove(slowId);
    EXPECT_EQ(switches.Live().size(), 1u);

    // Pause is not removed by hand: destroying its owner takes it out of Live, and Toggle no
    // longer finds it.
    engine.DestroyImmediate(owner);
    EXPECT_TRUE(switches.Live().empty());
    EXPECT_FALSE(switches.Toggle("Pause"));
    EXPECT_THROW(switches.Add(nullptr, "x", &paused), std::invalid_argument);
}

}  // namespace
