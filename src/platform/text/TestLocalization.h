#pragma once
// A localisation for tests: every text is its key, followed by the arguments
// in brackets when there are any ("UI_RATE_DESC(5 million)"), so a test sees
// exactly which key and values a caller used. It records every lookup and
// switch, and a switch can be scripted to be refused or to throw.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/Localization.h"

namespace platform {

class TestLocalization : public ILocalization {
public:
    enum class SwitchOutcome { Accept, Refuse, Throw };

    LanguageCode CurrentLanguage() const override { return language; }
    bool SwitchLanguage(LanguageCode code) override;
    std::string GetText(std::string_view key, std::string_view sheet = {}) override;
    std::string GetText(std::string_view key, std::string_view sheet,
                        std::span<const std::string> args) override;

    LanguageCode language = LanguageCode::EN;
    SwitchOutcome switchOutcome = SwitchOutcome::Accept;
    std::string throwMessage = "scripted switch failure";
    std::vector<LanguageCode> switches;                        // every switch asked for
    std::vector<std::pair<std::string, std::string>> lookups;  // (sheet, key) in order
};

}  // namespace platform
