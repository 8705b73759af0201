#pragma once
// Texts to enumeration values, and names to dash-separated form.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/EnumNames.h"

namespace kernel {

class StringExtensions {
public:
    // The value named by the text: first the text as it is, then in upper
    // case, then in lower case, each against the names exactly; none or no
    // match gives the default.
    template <platform::NamedEnum E>
    static E ToEnum(std::optional<std::string_view> text, E defaultValue) {
        if (!text) return defaultValue;
        for (const std::string& form : {std::string(*text), ToUpper(*text), ToLower(*text)})
            if (auto value = platform::EnumFromName<E>(form)) return *value;
        return defaultValue;
    }

    // "_" before an upper-case letter that follows a lower-case one, and in
    // place of white space, among the inner characters; the first and last
    // characters are copied as they are. myTestName gives my_Test_Name.
    static std::string ToDashSeparated(std::string_view text);

    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);

    // The last step of a "/" path without its extension: what a bundle's
    // asset is known by ("assets/icons/goldicon.png" gives "goldicon").
    static std::string FileNameWithoutExtension(std::string_view path);
};

}  // namespace kernel
