/*
 * Holds the project's own JSON document parser to the behaviour of the nlohmann library, which
 * serves as the reference throughout. A text is parsed by both sides, and the results are compared
 * as dumped text, as node kinds and values, or as records populated from them. JsonNode can stand
 * on a parsed document or on a library tree, which is what makes a direct comparison through one
 * interface possible. The trees are ordered ones, so differences in key order show as well.
 */
#include "kernel/json/JsonDocument.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "JsonTestRecords.h"
#include "kernel/json/JsonNode.h"
#include "kernel/json/JsonSystem.h"

using kernel::JsonDocument;
using kernel::JsonNode;
using nlohmann::ordered_json;

namespace {

// What the JSON library makes of a text: its tree, or none when it refuses it.
std::optional<ordered_json> LibraryTree(const std::string& text) {
    // The library reports bad text by throwing; turning that into an empty optional lets a refusal
    // be compared with the false that Parse returns.
    try {
        return ordered_json::parse(text);
    } catch (const ordered_json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// The document reads exactly what the library reads, into the same values of
// the same kinds in the same order, and refuses what it refuses.
TEST(JsonDocumentTest, ReadsAndRefusesWhatTheJsonLibraryDoes) {
    // The numbers probe the grammar and the edges of the 64-bit integers and of double. The byte
    // strings probe UTF-8: a cut sequence, an encoded surrogate (ed a0 80), a code point above
    // U+10FFFF (f4 90 80 80) and an overlong form (e0 80 80). The rest covers escapes, a leading
    // byte order mark, trailing text, commas out of place and repeated keys.
    const std::string cases[] = {
        "{}", "[]", "null", " true ", "false", "0", "-0", "01", "1.", ".5", "1e5", "1E+5", "-1.5e-3", "0.1",
        "18446744073709551615", "18446744073709551616", "9223372036854775808", "-9223372036854775808",
        "-9223372036854775809", "1e400", "-1e400", "1e-400", "5e-324", "1.7976931348623157e308", "-", "1e", "[-]",
        R"("a\u00e9\ud83d\ude00\n")", R"("\ud83d")", R"("\ude00")", R"("\/\b\f\r\t\"\\")", R"("\x")", R"("\u12")",
        "\"\xc3\xa9\"", "\"\xc3\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xe0\x80\x80\"", "\"\x01\"",
        "\"\x7f\"", "\xEF\xBB\xBF{\"a\":1}", "{} x", "", " ", "[1,]", R"({"a":1,})", "[1 2]", R"({"a" 1})", "{1:2}",
        "nul", "[[[[]]]]", R"({"":0})", R"([1,[2,{"k":[3,{}]}],4])", R"({"b":1,"a":{"d":[],"c":{}}})",
        R"({"a":1,"a":2})", R"({"a":{"x":1},"b":2,"a":[3]})",
    };
    for (const std::string& text : cases) {
        JsonDocument doc;
        const bool read = doc.Parse(text, 512);
        const auto library = LibraryTree(text);
        // Has to be an ASSERT: if the document read a text that the library refused, the lines
        // below would dereference an empty optional.
        ASSERT_EQ(read, library.has_value()) << text;
        if (!read) continue;
        const ordered_json& mine = JsonNode(doc, doc.root()).raw();
        EXPECT_EQ(mine.dump(), library->dump()) << text;
        // Equal text is not enough, since a signed and an unsigned integer of the same value print
        // alike.
        EXPECT_EQ(mine.type(), library->type()) << text;
    }
}

TEST(JsonDocumentTest, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
    std::string text = "{";
    // 100 values over 37 keys, so every key repeats. For example k0 is given 0, 37 and 74 and must
    // end as 74, still in first place, while k25 ends as 99.
    for (int i = 0; i < 100; ++i) text += "\"k" + std::to_string(i % 37) + "\":" + std::to_string(i) + ",";
    text += "\"z\":0}";
    for (const std::string& t : {text, std::string(R"({"b":1,"a":2,"b":3})")}) {
        JsonDocument doc;
        ASSERT_TRUE(doc.Parse(t, 512));
        JsonNode root(doc, doc.root());
        EXPECT_EQ(root.raw().dump(), ordered_json::parse(t).dump());
    }
    JsonDocument doc;
    ASSERT_TRUE(doc.Parse(R"({"b":1,"a":2,"b":3})", 512));
    JsonNode root(doc, doc.root());
    ASSERT_EQ(root.Size(), 2u);
    EXPECT_EQ(root.KeyAt(0), "b");
    // The later 3 replaces the 1, but b stays ahead of a.
    EXPECT_EQ(root.ValueAt(0).AsInt(), 3);
}

TEST(JsonDocumentTest, NodesAnswerAsTreeNodesDo) {
    const std::string text = R"({"n":-5,"u":18446744073709551615,"f":2.5,"s":"caf\u00e9","t":true,"a":[1,"x"]})";
    JsonDocument doc;
    ASSERT_TRUE(doc.Parse(text, 512));
    const ordered_json tree = ordered_json::parse(text);
    // The same questions go to a node over the document and to one over the library's tree.
    JsonNode mine(doc, doc.root()), theirs(tree);
    ASSERT_EQ(mine.Size(), theirs.Size());
    for (size_t i = 0; i < mine.Size(); ++i) {
        SCOPED_TRACE(std::string(mine.KeyAt(i)));
        EXPECT_EQ(mine.KeyAt(i), theirs.KeyAt(i));
        JsonNode a = mine.ValueAt(i), b = theirs.ValueAt(i);
        EXPECT_EQ(a.kind(), b.kind());
        EXPECT_EQ(a.IsNumber(), b.IsNumber());
        EXPECT_EQ(a.IsUnsigned(), b.IsUnsigned());
        EXPECT_EQ(a.Size(), b.Size());
        // The typed accessors are compared only on nodes of the kind they serve; kind and size are
        // compared on all of them.
        if (a.IsInteger()) {
            EXPECT_EQ(a.AsInt(), b.AsInt());
            EXPECT_EQ(a.AsUnsigned(), b.AsUnsigned());
        }
        if (a.IsNumber()) {
            EXPECT_EQ(a.AsDouble(), b.AsDouble());
        }
        if (a.IsString()) {
            EXPECT_EQ(a.AsString(), b.AsString());
        }
    }
    EXPECT_EQ(mine.ValueAt(5).At(1).AsString(), "x");
    // Ten nested arrays against a limit of nine, so the text is refused although it is well
    // formed.
    const std::string deep = std::string(10, '[').append(10, ']');
    EXPECT_FALSE(doc.Parse(deep, 9)) << "deeper than asked";
}

// Populating from text (through the document) and from the library's tree
// give the same records, and a member kept as a tree keeps its members'
// order and text exactly.
TEST(JsonDocumentTest, TextPopulatesTheSameRecordsAsTheLibrarysTree) {
    kernel::JsonSystem json;
    // The value of big is 2^53 + 1, which a double cannot hold. If one of the two paths took it
    // through a double it would become 9007199254740992 and the records would differ.
    const std::string text =
        R"({"id":"farm","level":7,"speed":2.5,"money":1e-7,"big":9007199254740993,"workers":["a","b\u00e9"],)"
        R"("prices":[1,2],"stock":{"z":1,"a":2},)"
        R"("bonus":{"id":"seed","amount":3}})";
    jsontest::Building fromText, fromTree;
    ASSERT_TRUE(json.PopulateObject(text, fromText));
    ASSERT_TRUE(json.PopulateTree(ordered_json::parse(text), fromTree));
    EXPECT_EQ(json.SerializeObject(fromText), json.SerializeObject(fromTree));

    // The keys are not in alphabetical order, so a container that sorts them would be noticed.
    const std::string kept = R"({"zeta":1,"alpha":[2.5,{"b":true,"a":null}],"mid":"\u00e9\n"})";
    auto tree = json.DeserializeObject<kernel::JsonTree>(kept);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->Dump(), ordered_json::parse(kept).dump());
    EXPECT_EQ(json.SerializeObject(*tree), ordered_json::parse(kept).dump());
}
