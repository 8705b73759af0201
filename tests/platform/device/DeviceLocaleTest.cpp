/*
 * Checks that the system locale turns environment variables into an English language name, and
 * that language names convert to and from their enum. LocaleEnvironment keeps changes to the
 * variables from reaching other tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/device/DeviceLocale.h"

namespace platform {
namespace {

// Sets the locale variables for one test and puts them back afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        // The values are copied, since a pointer from getenv may not survive a later setenv. An
        // unset variable is saved as nullopt, so the destructor can unset it again instead of
        // leaving it empty.
        for (const char* v : kVariables)
            saved_.push_back(std::getenv(v) ? std::optional<std::string>(std::getenv(v)) : std::nullopt);
    }
    ~LocaleEnvironment() {
        for (size_t i = 0; i < saved_.size(); ++i)
            saved_[i] ? setenv(kVariables[i], saved_[i]->c_str(), 1) : unsetenv(kVariables[i]);
    }
    void Use(const char* lang) {
        // All three are cleared first, because LC_ALL and LC_MESSAGES take precedence over LANG.
        for (const char* v : kVariables) unsetenv(v);
        if (lang) setenv("LANG", lang, 1);
    }

private:
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST(DeviceLocaleTest, SystemLocaleNamesTheLanguageInEnglish) {
    LocaleEnvironment env;
    // "C" and an unset locale count as English, while an unknown language code gives an empty
    // name.
    struct Case {
        const char* lang;
        const char* expected;
    } cases[] = {{"es_ES.UTF-8", "Spanish"}, {"ca_ES", "Catalan"}, {"de", "German"},
                 {"C.UTF-8", "English"},     {nullptr, "English"}, {"xx_YY", ""}};
    for (const auto& c : cases) {
        env.Use(c.lang);
        EXPECT_EQ(SystemDeviceLocale().LanguageName(), c.expected) << (c.lang ? c.lang : "(unset)");
    }
}

TEST(DeviceLocaleTest, SystemLanguagesAreNamedExactly) {
    EXPECT_EQ(EnumName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    EXPECT_EQ(EnumFromName<SystemLanguage>("Catalan"), SystemLanguage::Catalan);
    EXPECT_EQ(EnumFromName<SystemLanguage>("catalan"), std::nullopt);
    FixedDeviceLocale fixed("Korean");
    // Declared after fixed, so the scope ends before the locale it refers to.
    DeviceLocale::Scope use(fixed);
    EXPECT_EQ(DeviceLocale::Get().LanguageName(), "Korean");
}

}  // namespace
}  // namespace platform
