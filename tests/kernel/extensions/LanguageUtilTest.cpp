/*
 * Checks two mappings: from a system language to a language code, and from the device locale's
 * name to a system language. Both fall back to English instead of failing, and the second one also
 * logs a warning when it does. The locale and the log are replaced for each name, so a row sees
 * only its own lines.
 */
#include <gtest/gtest.h>

#include "kernel/extensions/LanguageUtil.h"
#include "platform/core/Log.h"

namespace kernel {
namespace {

using platform::LanguageCode;
using platform::SystemLanguage;

TEST(LanguageUtilTest, LanguageCodes) {
    // Several languages share a code: Catalan and Basque give ES, and plain Chinese counts as
    // traditional, while ChineseSimplified gives ZH. Languages without a code of their own, such
    // as Italian, give EN.
    struct Case {
        SystemLanguage language;
        LanguageCode code;
    } cases[] = {
        {SystemLanguage::Spanish, LanguageCode::ES},
        {SystemLanguage::Catalan, LanguageCode::ES},
        {SystemLanguage::Basque, LanguageCode::ES},
        {SystemLanguage::German, LanguageCode::DE},
        {SystemLanguage::French, LanguageCode::FR},
        {SystemLanguage::Japanese, LanguageCode::JA},
        {SystemLanguage::Korean, LanguageCode::KO},
        {SystemLanguage::Russian, LanguageCode::RU},
        {SystemLanguage::ChineseSimplified, LanguageCode::ZH},
        {SystemLanguage::Chinese, LanguageCode::ZH_TW},
        {SystemLanguage::ChineseTraditional, LanguageCode::ZH_TW},
        {SystemLanguage::Portuguese, LanguageCode::EN},
        {SystemLanguage::Italian, LanguageCode::EN},
        {SystemLanguage::Unknown, LanguageCode::EN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageUtil::GetLanguageCode(c.language), c.code) << platform::EnumName(c.language);
}

TEST(LanguageUtilTest, DeviceLanguageByExactEnglishName) {
    // The name must match in case too, so lower-case spanish is treated like an unknown name. The
    // known flag says whether a warning is due.
    struct Case {
        const char* localeName;
        SystemLanguage language;
        bool known;
    } cases[] = {{"Catalan", SystemLanguage::Catalan, true},
                 {"Chinese", SystemLanguage::Chinese, true},
                 {"spanish", SystemLanguage::English, false},
                 {"Klingon", SystemLanguage::English, false}};
    for (const auto& c : cases) {
        platform::CapturingLogSink log;
        platform::FixedDeviceLocale device(c.localeName);
        platform::DeviceLocale::Scope use(device);
        EXPECT_EQ(LanguageUtil::GetDeviceLanguage(), c.language) << c.localeName;
        EXPECT_TRUE(
            log.Contains(platform::LogLevel::Info, std::string("Android locale detected: ") + c.localeName));
        // Compared with the negated flag, this checks both directions: the warning must appear for
        // an unknown name and must be absent for a known one.
        EXPECT_EQ(log.Contains(platform::LogLevel::Warning,
                               "NO SE PUEDE TRASLADAR EL IDIOMA A LOS CODIGOS DE YONDRA"),
                  !c.known)
            << c.localeName;
    }
}

}  // namespace
}  // namespace kernel
