/*
 * Turns the shared code list into a table from value to name, built on first use, and looks codes
 * up in it.
 */
#include "server/protocol/ErrorCodes.h"

namespace server {

const std::map<int, std::string>& ErrorCodesInverse::Names() {
    static const std::map<int, std::string> names = [] {
        std::map<int, std::string> m;
// emplace keeps the first name when two codes share a value.
#define ORCHARD_NAME_ERROR_CODE(name, value) m.emplace(value, #name);
        ORCHARD_ERROR_CODES(ORCHARD_NAME_ERROR_CODE)
#undef ORCHARD_NAME_ERROR_CODE
        m.erase(ErrorCodes::NotImplemented);
        // Lookups of the two erased codes return the caller's default text.
        m.erase(ErrorCodes::ServerUnderMaintenance);
        return m;
    }();
    return names;
}

std::string ErrorCodesInverse::GetStringFromCode(int code, const std::string& defaultText) {
    const auto& names = Names();
    auto it = names.find(code);
    return it == names.end() ? defaultText : it->second;
}

}  // namespace server
