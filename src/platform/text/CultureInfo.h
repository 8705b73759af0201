#pragma once
// Cultures as a small table of our own: a name ("es-ES"), the English name of
// the language or culture, its two-letter language code, and the number
// separators. Neutral cultures ("es", "Spanish") name a language; specific
// cultures ("es-ES") a language as used in one country.
//
// The current culture is process-wide (Culture::Get, swapped with Culture::Scope), the invariant
// culture by default until start-up or a test sets another.
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Ambient.h"
#include "platform/text/NumberFormat.h"

namespace platform {

struct CultureInfo {
    std::string name;
    std::string englishName;
    std::string twoLetterLanguageName;
    bool isNeutral = false;
    NumberFormatInfo numberFormat;

    static const CultureInfo& InvariantCulture();
    static const CultureInfo& CurrentCulture();
    // Every culture of the table, neutral ones first, in table order.
    static std::span<const CultureInfo> GetCultures();
    // The first culture whose English name equals the given one exactly; null when none.
    static const CultureInfo* FindByEnglishName(std::string_view englishName);
    // By name, ignoring case ("es-es" finds es-ES); null when the table has none.
    static const CultureInfo* Find(std::string_view name);
    // The language's default specific culture for a two-letter code ("es" gives es-ES,
    // "pt" gives pt-BR); null when the table has none.
    static const CultureInfo* CreateSpecificCulture(std::string_view twoLetterLanguageName);
};

using Culture = Ambient<const CultureInfo>;
template <>
const CultureInfo& Ambient<const CultureInfo>::DefaultInstance();

}  // namespace platform
