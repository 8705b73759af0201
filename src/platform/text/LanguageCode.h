#pragma once
// The languages the localisation knows, by their code names ("EN", "ZH_TW";
// EnumName and EnumFromName). Sheets name their texts' languages so.
#include <array>
#include <string_view>

#include "platform/core/EnumNames.h"

namespace platform {

enum class LanguageCode { EN, ES, DE, FR, IT, PT, PT_BR, RU, JA, KO, ZH, ZH_TW, AR_SA };

template <>
struct EnumNames<LanguageCode> {
    static constexpr std::array<std::string_view, 13> names{"EN", "ES", "DE", "FR", "IT",    "PT",   "PT_BR",
                                                            "RU", "JA", "KO", "ZH", "ZH_TW", "AR_SA"};
};

}  // namespace platform
