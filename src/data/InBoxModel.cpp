/*
 * Picks the text an inbox entry shows, either from the localisation sheets or from the
 * translations sent with it, and turns a message's type name into its enum value. A missing key or
 * translation gives an empty text, an unknown type NONE.
 */
#include "data/InBoxModel.h"

#include "kernel/extensions/EnumBaseType.h"
#include "platform/core/Log.h"
#include "platform/text/Localization.h"

namespace corebase {

namespace {
constexpr const char* kMessagesSheet = "MESSAGES";
}

std::string TextType::GetText() const {
    auto& localization = platform::LocalizationService::Get();
    if (translate) {
        if (key.empty()) {
            platform::Log::Warning(
                "#InBox# The translation key of the title is empty or null, but the 'translate' field is set to "
                "true.");
            return {};
        }
        const size_t slash = key.find('/');
        if (slash == std::string::npos) return localization.GetText(key, kMessagesSheet);
        const std::string sheet = key.substr(0, slash);
        const size_t end = key.find('/', slash + 1);
        // For "SHOP/title/extra" slash is 4 and end is 10, so 5 characters from index 5 give
        // "title"; without a second slash the rest is taken.
        const std::string bare = key.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
        return localization.GetText(bare, localization.HasSheet(sheet) ? sheet : kMessagesSheet);
    }
    const std::string language(platform::EnumName(localization.CurrentLanguage()));
    // An entry that is present but empty is returned as it is, without falling back to English.
    if (auto it = translations.find(language); it != translations.end()) return it->second;
    if (auto it = translations.find("EN"); it != translations.end()) return it->second;
    return {};
}

Message::MessageType Message::GetType() const {
    return kernel::EnumBaseType::ParseEnum<MessageType>(type).value_or(MessageType::NONE);
}

}  // namespace corebase
