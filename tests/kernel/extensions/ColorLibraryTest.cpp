/*
 * Checks a list of colors looked up by key, with a default color for keys it doesn't have, both
 * when filled directly and when read from JSON. Malformed JSON entries are logged and reading goes
 * on.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "kernel/extensions/ColorLibrary.h"
#include "platform/core/Log.h"

namespace kernel {
namespace {

using platform::Color;

TEST(ColorLibraryTest, FirstEntryWithTheKeyElseTheDefault) {
    ColorLibrary library;
    // "tab0" appears twice, and the first entry wins. Keys are compared with their case, so "TAB0"
    // gets the default, which is white until it is set.
    library.colors = {{"tab0", {1, 0, 0, 1}}, {"tab1", {0, 1, 0, 1}}, {"tab0", {0, 0, 1, 1}}};
    EXPECT_EQ(library.GetAssociatedColor("tab0"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(library.GetAssociatedColor("tab1"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(library.GetAssociatedColor("TAB0"), Color::White());
    library.defaultColor = {0.5f, 0.5f, 0.5f, 1};
    EXPECT_EQ(library.GetAssociatedColor("missing"), (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST(ColorLibraryTest, ReadsItsAssetAndLogsMalformedEntries) {
    platform::CapturingLogSink log;
    const auto json = nlohmann::ordered_json::parse(R"({
        "defaultColor": {"r": 0, "g": 0, "b": 0},
        "colors": [ {"key": "featured", "color": {"r": 1, "g": 0.5, "b": "x", "a": 1}},
                    {"color": {"r": 1}},
                    {"key": "plain"} ]})");
    // Three entries leave two colors, since one has no key. Text in place of a number reads as 0,
    // and a missing alpha as 1.
    const ColorLibrary library = ColorLibrary::FromJson(json);
    EXPECT_EQ(library.defaultColor, (Color{0, 0, 0, 1}));
    ASSERT_EQ(library.colors.size(), 2u);
    EXPECT_EQ(library.GetAssociatedColor("featured"), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(library.GetAssociatedColor("plain"), (Color{0, 0, 0, 1}));
    EXPECT_EQ(log.Lines(platform::LogLevel::Error).size(), 2u);
    EXPECT_EQ(ColorLibrary::FromJson(nlohmann::ordered_json::array()).colors.size(), 0u);
}

}  // namespace
}  // namespace kernel
