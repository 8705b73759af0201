/*
 * Keeps the fixed culture table and answers lookups by name, English name or language code. The
 * constant rows become CultureInfo objects once, on first use, and lookups return pointers into
 * that static table or to the invariant culture, so callers own nothing and must not free them. A
 * language code is resolved in two steps: kSpecific gives the culture's name, then Find gives its
 * entry.
 */
#include "platform/text/CultureInfo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace platform {
namespace {

// Only the two separators are set; the other number format fields keep their defaults.
NumberFormatInfo Separators(const char* group, const char* decimal) {
    NumberFormatInfo f;
    f.groupSeparator = group;
    f.decimalSeparator = decimal;
    return f;
}

// U+00A0 no-break space and U+202F narrow no-break space, in UTF-8.
constexpr const char* kNbsp = "\xC2\xA0";
constexpr const char* kNarrowNbsp = "\xE2\x80\xAF";

// The initialisers below are positional, so the field order must match them. A new language also
// needs an entry in kSpecific, or CreateSpecificCulture answers null for it.
struct Row {
    const char* name;
    const char* englishName;
    const char* language;
    bool neutral;
    const char* group;
    const char* decimal;
};

// Neutral rows first: FindByEnglishName answers with a language before any country form.
constexpr std::array kRows{
    Row{"en", "English", "en", true, ",", "."},
    Row{"es", "Spanish", "es", true, ".", ","},
    Row{"ca", "Catalan", "ca", true, ".", ","},
    Row{"eu", "Basque", "eu", true, ".", ","},
    Row{"de", "German", "de", true, ".", ","},
    Row{"fr", "French", "fr", true, kNarrowNbsp, ","},
    Row{"it", "Italian", "it", true, ".", ","},
    Row{"pt", "Portuguese", "pt", true, ".", ","},
    Row{"ru", "Russian", "ru", true, kNbsp, ","},
    Row{"ja", "Japanese", "ja", true, ",", "."},
    Row{"ko", "Korean", "ko", true, ",", "."},
    Row{"zh", "Chinese", "zh", true, ",", "."},
    Row{"en-US", "English (United States)", "en", false, ",", "."},
    Row{"en-GB", "English (United Kingdom)", "en", false, ",", "."},
    Row{"es-ES", "Spanish (Spain)", "es", false, ".", ","},
    Row{"es-MX", "Spanish (Mexico)", "es", false, ",", "."},
    Row{"ca-ES", "Catalan (Spain)", "ca", false, ".", ","},
    Row{"eu-ES", "Basque (Spain)", "eu", false, ".", ","},
    Row{"de-DE", "German (Germany)", "de", false, ".", ","},
    Row{"fr-FR", "French (France)", "fr", false, kNarrowNbsp, ","},
    Row{"it-IT", "Italian (Italy)", "it", false, ".", ","},
    Row{"pt-BR", "Portuguese (Brazil)", "pt", false, ".", ","},
    Row{"pt-PT", "Portuguese (Portugal)", "pt", false, kNbsp, ","},
    Row{"ru-RU", "Russian (Russia)", "ru", false, kNbsp, ","},
    Row{"ja-JP", "Japanese (Japan)", "ja", false, ",", "."},
    Row{"ko-KR", "Korean (Korea)", "ko", false, ",", "."},
    Row{"zh-CN", "Chinese (Simplified, China)", "zh", false, ",", "."},
    Row{"zh-TW", "Chinese (Traditional, Taiwan)", "zh", false, ",", "."},
};

// The specific culture each language defaults to.
// clang-format off
constexpr std::array<std::pair<const char*, const char*>, 12> kSpecific{{
    {"en", "en-US"}, {"es", "es-ES"}, {"ca", "ca-ES"}, {"eu", "eu-ES"}, {"de", "de-DE"}, {"fr", "fr-FR"},
    {"it", "it-IT"}, {"pt", "pt-BR"}, {"ru", "ru-RU"}, {"ja", "ja-JP"}, {"ko", "ko-KR"}, {"zh", "zh-CN"},
}};
// clang-format on

const std::vector<CultureInfo>& Table() {
    // A function-local static is built once, even when threads race to the first call. The vector
    // is not changed afterwards, which keeps pointers to its elements valid.
    static const std::vector<CultureInfo> table = [] {
        std::vector<CultureInfo> t;
        for (const Row& r : kRows)
            t.push_back(
                CultureInfo{r.name, r.englishName, r.language, r.neutral, Separators(r.group, r.decimal)});
        return t;
    }();
    return table;
}

// Compares byte by byte. The size check keeps std::equal from reading past the end of b, and the
// casts matter because std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// This culture is not part of the table, so GetCultures and FindByEnglishName do not yield it;
// Find reaches it through the empty name.
const CultureInfo& CultureInfo::InvariantCulture() {
    static const CultureInfo invariant{"", "Invariant Language (Invariant Country)", "iv", true,
                                       NumberFormatInfo{}};
    return invariant;
}

// Asks the ambient holder on each call, so a swapped culture is seen by the next caller.
const CultureInfo& CultureInfo::CurrentCulture() {
    return Culture::Get();
}

std::span<const CultureInfo> CultureInfo::GetCultures() {
    return Table();
}

// Case counts here, unlike in Find: "Spanish" gives es and "Spanish (Spain)" gives es-ES, but
// "spanish" gives null.
const CultureInfo* CultureInfo::FindByEnglishName(std::string_view englishName) {
    for (const auto& c : Table())
        if (c.englishName == englishName) return &c;
    return nullptr;
}

const CultureInfo* CultureInfo::Find(std::string_view name) {
    if (name.empty()) return &InvariantCulture();
    for (const auto& c : Table())
        if (EqualsIgnoringCase(c.name, name)) return &c;
    return nullptr;
}

// Takes the bare language code in either case, so "PT" gives pt-BR, while a full name such as
// "pt-BR" matches no key and gives null.
const CultureInfo* CultureInfo::CreateSpecificCulture(std::string_view twoLetterLanguageName) {
    for (const auto& [language, specific] : kSpecific)
        if (EqualsIgnoringCase(language, twoLetterLanguageName)) return Find(specific);
    return nullptr;
}

// Ties the ambient culture's default to the invariant one. The header declares this specialisation
// so that other source files use it instead of instantiating the general template.
template <>
const CultureInfo& Ambient<const CultureInfo>::DefaultInstance() {
    return CultureInfo::InvariantCulture();
}

}  // namespace platform
