#pragma once
// The text of a value as the framework shows it in messages and lists: texts
// as they are, numbers in the current culture's default form, booleans as
// "True" or "False", none (a null pointer, an empty optional) as empty text,
// and any other type through its ToString() member or its operator<<.
#include <concepts>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/text/CultureInfo.h"
#include "platform/text/NumberFormat.h"

namespace kernel {

template <typename T>
std::string ToText(const T& value);

namespace detail {
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
concept PointerLike = std::is_pointer_v<T> || requires(const T& p) {
    typename T::element_type;
    {p.get()};
};
template <typename T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <typename T>
concept Streamable = requires(std::ostream& os, const T& v) {
    os << v;
};
}  // namespace detail

// Types ToText can write.
template <typename T>
concept Textual = std::is_arithmetic_v<T> || std::is_convertible_v<const T&, std::string_view> ||
    detail::IsOptional<T>::value || detail::PointerLike<T> || detail::HasToString<T> || detail::Streamable<T>;

template <typename T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        if constexpr (std::is_pointer_v<T>)
            if (value == nullptr) return {};
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return platform::NumberFormat::DefaultText(value,
                                                   platform::CultureInfo::CurrentCulture().numberFormat);
    } else if constexpr (detail::IsOptional<T>::value) {
        return value ? ToText(*value) : std::string();
    } else if constexpr (detail::PointerLike<T>) {
        return value ? ToText(*value) : std::string();
    } else if constexpr (detail::HasToString<T>) {
        return value.ToString();
    } else {
        static_assert(detail::Streamable<T>, "give the type a ToString() member or an operator<<");
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

}  // namespace kernel
