#pragma once
// The device's language, and the localisation language code that shows it.
#include "platform/device/DeviceLocale.h"
#include "platform/text/LanguageCode.h"

namespace kernel {

class LanguageUtil {
public:
    // The device language named as the locale's language is named in English;
    // English when no device language has that name.
    static platform::SystemLanguage GetDeviceLanguage();
    // Spanish, Catalan and Basque give ES, Chinese and ChineseTraditional
    // ZH_TW, ChineseSimplified ZH, German, French, Japanese, Korean and
    // Russian their own codes, any other language EN.
    static platform::LanguageCode GetLanguageCode(platform::SystemLanguage language);
};

}  // namespace kernel
