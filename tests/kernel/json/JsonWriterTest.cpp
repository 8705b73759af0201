/*
 * Pins down the exact text that JsonWriter produces. Two static functions format single numbers,
 * while a writer object appends to a string owned by the caller and puts in the commas and colons
 * itself. The expectations compare whole strings, so any change of format shows here.
 */
#include "kernel/json/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using kernel::JsonWriter;

// A whole number gets ".0" to stay recognisable as a floating-point value, as 100 becomes 100.0. A
// form with an exponent, such as 1e+21, needs no such ending, and negative zero keeps its sign.
TEST(JsonWriterTest, DoublesTakeTheirShortestFormWithPointZeroOnWholeNumbers) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {100, "100.0"},  {0, "0.0"},      {-0.0, "-0.0"},     {0.1, "0.1"},           {1.5, "1.5"},
        {-2.25, "-2.25"}, {1e21, "1e+21"}, {1.5e-7, "1.5e-07"}, {123456789.125, "123456789.125"},
        {0.30000000000000004, "0.30000000000000004"},          {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonWriter::FormatDouble(c.value), c.text) << c.text;
}

// The shortest text is the one that leads back to the same float. The double nearest to 0.1f would
// need 0.10000000149011612, so floats cannot simply go through the double version.
TEST(JsonWriterTest, FloatsAreFormattedAsFloats) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{0.1f, "0.1"}, {100.0f, "100.0"}, {3.14159f, "3.14159"}, {1.0e10f, "1e+10"}, {-0.5f, "-0.5"}};
    for (const auto& c : cases) EXPECT_EQ(JsonWriter::FormatFloat(c.value), c.text) << c.text;
}

// JSON has no number for these values, so the quotes belong to the output.
TEST(JsonWriterTest, NanAndInfinitiesAreStrings) {
    EXPECT_EQ(JsonWriter::FormatDouble(std::nan("")), "\"NaN\"");
    EXPECT_EQ(JsonWriter::FormatDouble(HUGE_VAL), "\"Infinity\"");
    EXPECT_EQ(JsonWriter::FormatFloat(-HUGE_VALF), "\"-Infinity\"");
}

// The UTF-8 bytes and the slash in the last case must pass through unchanged. The control
// characters case gives its length of 2 explicitly.
TEST(JsonWriterTest, TextsEscapeQuotesBackslashesAndControlCharactersOnly) {
    struct Case {
        std::string text;
        const char* json;
    } cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"l1\nl2\r\t\b\f", "\"l1\\nl2\\r\\t\\b\\f\""},
        {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {"caf\xc3\xa9 \xe2\x82\xac </tag>", "\"caf\xc3\xa9 \xe2\x82\xac </tag>\""},
    };
    for (const auto& c : cases) {
        std::string out;
        JsonWriter(out).String(c.text);
        EXPECT_EQ(out, c.json);
    }
}

// The caller only keeps the order, a key before each value inside an object. The empty object as
// third element checks that the comma state survives entering and leaving a nested level.
TEST(JsonWriterTest, CompactObjectsAndArrays) {
    std::string out;
    JsonWriter w(out);
    w.BeginObject();
    w.Key("a");
    w.BeginArray();
    w.Int(1);
    w.Null();
    w.BeginObject();
    w.EndObject();
    w.EndArray();
    w.Key("b");
    w.Bool(false);
    w.EndObject();
    EXPECT_EQ(out, R"({"a":[1,null,{}],"b":false})");
}
