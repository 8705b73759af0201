/*
 * Answers lookups with the key itself and scripts the result of a language switch, recording each
 * request before acting on it, so refused and throwing switches are recorded too.
 */
#include "platform/text/TestLocalization.h"

namespace platform {

bool TestLocalization::SwitchLanguage(LanguageCode code) {
    switches.push_back(code);
    if (switchOutcome == SwitchOutcome::Throw) throw std::runtime_error(throwMessage);
    if (switchOutcome == SwitchOutcome::Refuse) return false;
    // As in Localization, the language is set before listeners are told.
    language = code;
    NotifyLanguageChanged(code);
    return true;
}

std::string TestLocalization::GetText(std::string_view key, std::string_view sheet) {
    lookups.emplace_back(std::string(sheet), std::string(key));
    return std::string(key);
}

std::string TestLocalization::GetText(std::string_view key, std::string_view sheet,
                                      std::span<const std::string> args) {
    // Goes through the two-argument lookup, which records it once.
    std::string text = GetText(key, sheet);
    if (args.empty()) return text;
    text += '(';
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ", ";
        text += args[i];
    }
    return text + ')';
}

}  // namespace platform
