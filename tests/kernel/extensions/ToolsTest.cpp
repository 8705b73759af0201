/*
 * Checks the colour helpers: conversion to and from six-digit hex codes, and two measures of how
 * far apart two colours are. A bad code gives white and a logged error, so callers get a usable
 * colour without an exception.
 */
#include <gtest/gtest.h>

#include "kernel/extensions/Tools.h"
#include "platform/core/Log.h"

namespace kernel {
namespace {

using platform::Color;
using platform::Color32;

TEST(ToolsTest, HexCodesBothWays) {
    const Color orange = Tools::HexToRGB("FF8000");
    EXPECT_FLOAT_EQ(orange.r, 1);
    EXPECT_FLOAT_EQ(orange.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(orange.b, 0);
    EXPECT_FLOAT_EQ(orange.a, 1);
    EXPECT_EQ(Tools::ColorToHex(Color32::From(orange)), "FF8000");
    EXPECT_EQ(Tools::ColorToHex({10, 171, 255, 7}), "0AABFF");
    // Lower case is accepted, and the digits after the sixth are ignored: EE does not become the
    // alpha, which stays 255.
    EXPECT_EQ(Tools::HexToRGB("0aabffEE"), Color32({10, 171, 255, 255}).ToColor());
}

TEST(ToolsTest, BadHexCodesAreLoggedAndGiveWhite) {
    for (const char* bad : {"", "FF80", "#FF8000", "GG0000"}) {
        // A new sink for each code keeps the count of one error line from including earlier codes.
        platform::CapturingLogSink log;
        EXPECT_EQ(Tools::HexToRGB(bad), Color::White()) << bad;
        EXPECT_EQ(log.Lines(platform::LogLevel::Error).size(), 1u) << bad;
    }
}

TEST(ToolsTest, DistanceTruncatesEachChannel) {
    EXPECT_EQ(Tools::Distance({0, 0, 0, 1}, {1, 1, 1, 0}), 765);
    // 0.5 * 255 = 127.5 is cut to 127 in each channel before the sum, giving 254 and not 255.
    // Alpha does not count, as the neighbouring cases show.
    EXPECT_EQ(Tools::Distance({0.5f, 0, 0, 1}, {0, 0.5f, 0, 1}), 127 + 127);
    EXPECT_EQ(Tools::Distance({0.2f, 0.2f, 0.2f, 1}, {0.2f, 0.2f, 0.2f, 0}), 0);
}

TEST(ToolsTest, ColorDistanceIsZeroForTheSameColourAndGrowsWithDifference) {
    const Color colours[] = {{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 0.5f, 0, 1}, {0.2f, 0.4f, 0.9f, 1}};
    for (const auto& c : colours) EXPECT_FLOAT_EQ(Tools::ColorDistance(c, c), 0) << c.r << c.g << c.b;
    const Color red{1, 0, 0, 1}, nearRed{0.95f, 0.05f, 0, 1}, blue{0, 0, 1, 1};
    EXPECT_GT(Tools::ColorDistance(red, nearRed), 0);
    EXPECT_LT(Tools::ColorDistance(red, nearRed), Tools::ColorDistance(red, blue));
    // Values worked out by hand from the same steps.
    EXPECT_NEAR(Tools::ColorDistance(red, blue), 142.0, 0.01);
    EXPECT_NEAR(Tools::ColorDistance({0, 0, 0, 1}, {1, 1, 1, 1}), 524.557, 0.01);
    EXPECT_NEAR(Tools::ColorDistance({1, 0.5f, 0, 1}, {0.2f, 0.4f, 0.9f, 1}), 139.217, 0.01);
}

}  // namespace
}  // namespace kernel
