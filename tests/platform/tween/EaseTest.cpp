/*
 * Runs each listed curve through its two ends, its midpoint and an input past the end, which must
 * give the end value.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

using platform::Ease;
using platform::Evaluate;

TEST(EaseTest, CurvesRunFromZeroToOne) {
    struct Case {
        Ease ease;
        float half;  // value at t = 0.5
    } cases[] = {
        {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},   {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},  {Ease::OutCubic, 0.875f}, {Ease::InOutCubic, 0.5f}, {Ease::InSine, 0.29289f},
        {Ease::OutSine, 0.70711f}, {Ease::InOutSine, 0.5f}, {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0), 0) << static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1), 1) << static_cast<int>(c.ease);
        // The sine midpoints are rounded to five places, as 1 - cos(45°) = 0.29289, so this needs
        // a tolerance and not float equality.
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-4) << static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1.5f), 1) << "clamped";
    }
}
