/*
 * Looks up cultures by English name, language and culture name, and checks which one is current. A
 * language leads to its neutral culture, whose two-letter code then gives the specific culture
 * with the number separators.
 */
#include <gtest/gtest.h>

#include "platform/text/CultureInfo.h"

namespace platform {
namespace {

TEST(CultureInfoTest, FindsCulturesByEnglishNameAndSpecificCultureByLanguage) {
    struct Case {
        const char* englishName;
        const char* specific;
        const char* group;
        const char* decimal;
    } cases[] = {
        {"English", "en-US", ",", "."}, {"Spanish", "es-ES", ".", ","},    {"German", "de-DE", ".", ","},
        {"Catalan", "ca-ES", ".", ","}, {"Portuguese", "pt-BR", ".", ","}, {"Japanese", "ja-JP", ",", "."},
    };
    for (const auto& c : cases) {
        // For "Portuguese" this finds the neutral culture, and the next lookup turns its language
        // code into pt-BR, with "." for groups and "," for decimals.
        const CultureInfo* neutral = CultureInfo::FindByEnglishName(c.englishName);
        ASSERT_NE(neutral, nullptr) << c.englishName;
        EXPECT_TRUE(neutral->isNeutral);
        const CultureInfo* specific = CultureInfo::CreateSpecificCulture(neutral->twoLetterLanguageName);
        ASSERT_NE(specific, nullptr) << c.englishName;
        EXPECT_EQ(specific->name, c.specific);
        EXPECT_EQ(specific->numberFormat.groupSeparator, c.group);
        EXPECT_EQ(specific->numberFormat.decimalSeparator, c.decimal);
    }
    EXPECT_EQ(CultureInfo::FindByEnglishName("ChineseSimplified"), nullptr);
    EXPECT_EQ(CultureInfo::FindByEnglishName("spanish"), nullptr);  // exact names only
    EXPECT_EQ(CultureInfo::CreateSpecificCulture("xx"), nullptr);
    // Unlike the English names, culture names are found in any case, and the result carries the
    // usual spelling.
    EXPECT_EQ(CultureInfo::Find("ES-es")->name, "es-ES");
}

TEST(CultureInfoTest, CurrentCultureIsInvariantUntilSetAndScopesRestore) {
    // Addresses are compared: the current culture is the invariant object itself, not an equal
    // copy.
    EXPECT_EQ(&CultureInfo::CurrentCulture(), &CultureInfo::InvariantCulture());
    EXPECT_EQ(CultureInfo::InvariantCulture().numberFormat.groupSeparator, ",");
    EXPECT_EQ(CultureInfo::InvariantCulture().numberFormat.decimalSeparator, ".");
    {
        Culture::Scope spanish(*CultureInfo::Find("es-ES"));
        EXPECT_EQ(CultureInfo::CurrentCulture().name, "es-ES");
        {
            // Scopes nest. Leaving this one brings back Spanish, the culture it replaced, and not
            // the invariant one.
            Culture::Scope german(*CultureInfo::Find("de-DE"));
            EXPECT_EQ(CultureInfo::CurrentCulture().name, "de-DE");
        }
        EXPECT_EQ(CultureInfo::CurrentCulture().name, "es-ES");
    }
    EXPECT_EQ(&CultureInfo::CurrentCulture(), &CultureInfo::InvariantCulture());
}

}  // namespace
}  // namespace platform
