/*
 * Checks the form encoding that request bodies use, its decoding and field lookup, and that an
 * operation keeps the first outcome it is given. None of it needs an engine or a network.
 */
#include "platform/net/HttpTransport.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(HttpTransportTest, FormEncodingEscapesEverythingButUnreservedCharacters) {
    struct Case {
        FormFields form;
        std::string encoded;
    };
    // A space becomes "+", so a real plus must be written %2B. Escaping goes byte by byte: a
    // character of two UTF-8 bytes gives two escapes, %C3%A9.
    const Case cases[] = {
        {{}, ""},
        {{{"data", "{\"voice\":\"ping\",\"version\":1.2}"}, {"data2", "6ea303c5"}},
         "data=%7B%22voice%22%3A%22ping%22%2C%22version%22%3A1.2%7D&data2=6ea303c5"},
        {{{"a b", "x+y&z=1"}}, "a+b=x%2By%26z%3D1"},
        {{{"k", "-_.~09AZaz"}, {"e", ""}}, "k=-_.~09AZaz&e="},
        {{{"u", "\xC3\xA9/\n"}}, "u=%C3%A9%2F%0A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeForm(c.form), c.encoded);
        EXPECT_EQ(DecodeForm(c.encoded), c.form) << c.encoded;
    }
}

TEST(HttpTransportTest, DecodingKeepsFieldOrderAndMalformedEscapesAsWritten) {
    // The empty piece between the two ampersands gives no field, and a name without "=" gets an
    // empty value. %zz and the cut-off %4 stay as they are, while %41 becomes A.
    FormFields form = DecodeForm("b=2&a=1&&flag&bad=%zz%4&end=%41");
    FormFields expected{{"b", "2"}, {"a", "1"}, {"flag", ""}, {"bad", "%zz%4"}, {"end", "A"}};
    EXPECT_EQ(form, expected);
    ASSERT_NE(FindField(form, "a"), nullptr);
    EXPECT_EQ(*FindField(form, "a"), "1");
    EXPECT_EQ(FindField(form, "missing"), nullptr);
    EXPECT_EQ(*FindField(DecodeForm("x=1&x=2"), "x"), "1");  // the first of a repeated name
}

TEST(HttpTransportTest, AnOperationCompletesOnce) {
    HttpOperation op(HttpRequest::Post("http://h/p", {{"a", "1"}}, 5));
    EXPECT_EQ(op.request().method, HttpMethod::Post);
    EXPECT_EQ(op.request().timeoutSeconds, 5);
    EXPECT_FALSE(op.isDone());
    op.Complete({false, "", 200, "first"});
    // The second outcome is dropped whole: neither its error flag nor its empty body replaces the
    // first.
    op.Complete({true, "late", 0, ""});
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(op.response().body, "first");
    EXPECT_FALSE(op.response().transportError);
}
