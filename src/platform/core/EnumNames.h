#pragma once
// Names of plain enumerations whose values run from 0 without gaps. An
// enumeration gets names by specialising EnumNames:
//
//   template <> struct platform::EnumNames<Fruit> {
//       static constexpr std::array<std::string_view, 2> names{"APPLE", "PEAR"};
//   };
//   platform::EnumName(Fruit::PEAR)            -> "PEAR"
//   platform::EnumFromName<Fruit>("APPLE")     -> Fruit::APPLE
#include <optional>
#include <string_view>
#include <type_traits>

namespace platform {

template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::names;
};

// Empty for a value outside the table.
template <NamedEnum E>
std::string_view EnumName(E value) {
    const auto i = static_cast<size_t>(value);
    return i < EnumNames<E>::names.size() ? EnumNames<E>::names[i] : std::string_view();
}

// The value named exactly so; nothing when none is.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace platform
