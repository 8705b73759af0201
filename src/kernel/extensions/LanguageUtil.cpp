/*
 * Turns the platform's locale into a language in two independent steps. The locale's name is
 * matched against the names of SystemLanguage, and the resulting value is then mapped to a
 * LanguageCode. Neither step can fail: an unmatched name is logged and becomes English, and a
 * language without a case of its own becomes EN.
 */
#include "kernel/extensions/LanguageUtil.h"

#include "platform/core/Log.h"

namespace kernel {

using platform::LanguageCode;
using platform::SystemLanguage;

SystemLanguage LanguageUtil::GetDeviceLanguage() {
    const std::string name = platform::DeviceLocale::Get().LanguageName();
    platform::Log::Info("Android locale detected: " + name);
    if (auto language = platform::EnumFromName<SystemLanguage>(name)) return *language;
    platform::Log::Warning("NO SE PUEDE TRASLADAR EL IDIOMA A LOS CODIGOS DE YONDRA");
    return SystemLanguage::English;
}

LanguageCode LanguageUtil::GetLanguageCode(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Spanish:
        case SystemLanguage::Catalan:
        case SystemLanguage::Basque:
            return LanguageCode::ES;
        case SystemLanguage::German:
            return LanguageCode::DE;
        case SystemLanguage::French:
            return LanguageCode::FR;
        case SystemLanguage::Japanese:
            return LanguageCode::JA;
        case SystemLanguage::Korean:
            return LanguageCode::KO;
        case SystemLanguage::Russian:
            return LanguageCode::RU;
        case SystemLanguage::ChineseSimplified:
            return LanguageCode::ZH;
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseTraditional:
            return LanguageCode::ZH_TW;
        // English itself arrives here too, so a language newly added to the enumeration shows as
        // EN until it gets a case.
        default:
            return LanguageCode::EN;
    }
}

}  // namespace kernel
