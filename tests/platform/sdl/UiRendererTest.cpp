/*
 * Checks that PlainText strips the rich text tags it knows, leaves other angle brackets as they
 * stand and reports a size tag's number through its second argument.
 */
#include "platform/sdl/UiRenderer.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(UiRendererTest, RichTextTagsAreTakenOutAndTheSizeTagIsKept) {
    struct Case {
        const char* text;
        const char* plain;
        float size;
    } cases[] = {
        {"Coins", "Coins", 20},
        {"<color=#53616FFF>Coins</color> 12", "Coins 12", 20},
        {"<size=60>Big</size> <b>bold</b> <i>it</i>", "Big bold it", 60},
        {"a < b and c > d", "a < b and c > d", 20},  // not tags
        {"<unknown>kept", "<unknown>kept", 20},
        {"<size=60", "<size=60", 20},  // never closed
    };
    for (const auto& c : cases) {
        // Starts at 20 so that a case without a complete size tag shows the value left alone.
        float size = 20;
        EXPECT_EQ(UiRenderer::PlainText(c.text, size), c.plain) << c.text;
        EXPECT_EQ(size, c.size) << c.text;
    }
}
