#pragma once
// The device's language: the default locale's language named in English
// ("Spanish", "German", "Chinese"), and the device languages the game can
// tell apart (SystemLanguage, named by EnumName). DeviceLocale::Get() is the system's locale unless a
// test or start-up sets another.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/Ambient.h"
#include "platform/core/EnumNames.h"

namespace platform {

// clang-format off
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
    Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
    Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish,
    Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown,
};

template <>
struct EnumNames<SystemLanguage> {
    static constexpr std::array<std::string_view, 43> names{
        "Afrikaans",  "Arabic",     "Basque",        "Belarusian", "Bulgarian",         "Catalan",
        "Chinese",    "Czech",      "Danish",        "Dutch",      "English",           "Estonian",
        "Faroese",    "Finnish",    "French",        "German",     "Greek",             "Hebrew",
        "Hungarian",  "Icelandic",  "Indonesian",    "Italian",    "Japanese",          "Korean",
        "Latvian",    "Lithuanian", "Norwegian",     "Polish",     "Portuguese",        "Romanian",
        "Russian",    "SerboCroatian", "Slovak",     "Slovenian",  "Spanish",           "Swedish",
        "Thai",       "Turkish",    "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
        "Unknown",
    };
    // clang-format on
    static_assert(names.size() == static_cast<size_t>(SystemLanguage::Unknown) + 1);
};

class IDeviceLocale {
public:
    virtual ~IDeviceLocale() = default;
    // The default locale's language written in English; empty when it has none we know.
    virtual std::string LanguageName() const = 0;
};

// Reads LC_ALL, LC_MESSAGES or LANG ("es_ES.UTF-8" is Spanish); the C locale is English.
class SystemDeviceLocale : public IDeviceLocale {
public:
    std::string LanguageName() const override;
};

class FixedDeviceLocale : public IDeviceLocale {
public:
    explicit FixedDeviceLocale(std::string languageName) : name_(std::move(languageName)) {}
    std::string LanguageName() const override { return name_; }
    void Set(std::string languageName) { name_ = std::move(languageName); }

private:
    std::string name_;
};

using DeviceLocale = Ambient<IDeviceLocale>;
template <>
IDeviceLocale& Ambient<IDeviceLocale>::DefaultInstance();

}  // namespace platform
