/*
 * Turns the first non-empty locale variable into an English language name by looking up its
 * language code among the neutral cultures.
 */
#include "platform/device/DeviceLocale.h"

#include <cstdlib>

#include "platform/text/CultureInfo.h"

namespace platform {

std::string SystemDeviceLocale::LanguageName() const {
    const char* value = nullptr;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(variable); v && *v) {
            value = v;
            break;
        }
    std::string_view locale = value ? value : "C";
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "English";
    // "es_ES.UTF-8" gives "es"; with no separator, find_first_of answers npos and the whole text
    // is kept.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    for (const auto& c : CultureInfo::GetCultures())
        if (c.isNeutral && c.twoLetterLanguageName == language) return c.englishName;
    return {};
}

template <>
IDeviceLocale& Ambient<IDeviceLocale>::DefaultInstance() {
    static SystemDeviceLocale locale;
    return locale;
}

}  // namespace platform
