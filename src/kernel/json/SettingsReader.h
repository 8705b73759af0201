#pragma once
// Reads a settings asset through its record's Visit description, forgiving
// member by member, so that one bad value in a hand-edited asset costs that
// value only:
//
//   auto settings = kernel::ReadSettings<KernelSettings>(json);
//
// - A member that is missing, null or of the wrong kind keeps its default;
//   the other members are still read. Keys match exactly.
// - A nested record is read the same way; one that is not an object keeps its
//   defaults.
// - An array is replaced by the elements that read; an element that does not
//   (a record element also when it lacks a member marked JsonMark::Required)
//   is skipped. A map takes each entry that reads and keeps its other keys.
// - An enumeration takes its exact name or an index within its names.
// - A property's setter receives the value read; it may refuse it.
// Records read with the JSON system instead stay strict: there a bad member
// fails the whole read.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "kernel/json/JsonCodec.h"
#include "platform/core/EnumNames.h"

namespace kernel {

// The member of an object node named exactly `name`; an invalid node when none is.
JsonNode JsonSettingsMember(JsonNode object, std::string_view name);
// The converters a plain value is read with (none).
JsonReadContext JsonSettingsContext();

template <typename T>
bool JsonSettingsRead(JsonNode node, T& value);

struct JsonSettingsVisitor {
    JsonNode object;
    bool missingRequired = false;

    template <typename M>
    void operator()(std::string_view name, M& member, JsonMark marks = JsonMark::None) {
        JsonNode n = JsonSettingsMember(object, name);
        bool read = n.IsValid() && !n.IsNull() && JsonSettingsRead(n, member);
        if (!read && HasMark(marks, JsonMark::Required)) missingRequired = true;
    }
    template <typename Get, typename Set>
    void Property(std::string_view name, Get&& get, Set&& set, JsonMark marks = JsonMark::None) {
        std::decay_t<std::invoke_result_t<Get>> value = get();
        JsonNode n = JsonSettingsMember(object, name);
        bool read = n.IsValid() && !n.IsNull() && JsonSettingsRead(n, value);
        if (read) set(std::move(value));
        if (!read && HasMark(marks, JsonMark::Required)) missingRequired = true;
    }
};

template <typename T>
struct JsonSettingsIsVector : std::false_type {};
template <typename T, typename A>
struct JsonSettingsIsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct JsonSettingsIsMap : std::false_type {};
template <typename K, typename V, typename C, typename A>
struct JsonSettingsIsMap<std::map<K, V, C, A>> : std::true_type {};

template <typename K>
bool JsonSettingsKey(std::string_view text, K& key) {
    if constexpr (platform::NamedEnum<K>) {
        auto value = platform::EnumFromName<K>(text);
        if (value) key = *value;
        return value.has_value();
    } else {
        return JsonMapKey<K>::FromText(text, key);
    }
}

template <typename T>
bool JsonSettingsRead(JsonNode node, T& value) {
    if constexpr (JsonRecord<T>) {
        if (!node.IsObject()) return false;
        JsonSettingsVisitor visitor{node};
        JsonVisitOf<T>::Visit(value, visitor);
        return !visitor.missingRequired;
    } else if constexpr (JsonSettingsIsVector<T>::value) {
        if (!node.IsArray()) return false;
        T elements;
        for (size_t i = 0; i < node.Size(); ++i) {
            typename T::value_type element{};
            if (JsonSettingsRead(node.At(i), element)) elements.push_back(std::move(element));
        }
        value = std::move(elements);
        return true;
    } else if constexpr (JsonSettingsIsMap<T>::value) {
        if (!node.IsObject()) return false;
        for (size_t i = 0; i < node.Size(); ++i) {
            typename T::key_type key{};
            typename T::mapped_type entry{};
            if (JsonSettingsKey(node.KeyAt(i), key) && JsonSettingsRead(node.ValueAt(i), entry))
                value[key] = std::move(entry);
        }
        return true;
    } else if constexpr (platform::NamedEnum<T>) {
        const auto& names = platform::EnumNames<T>::names;
        if (node.IsString()) {
            auto named = platform::EnumFromName<T>(node.AsString());
            if (named) value = *named;
            return named.has_value();
        }
        if (!node.IsInteger() || node.IsUnsigned()) return false;
        const int64_t index = node.AsInt();
        if (index < 0 || index >= static_cast<int64_t>(names.size())) return false;
        value = static_cast<T>(index);
        return true;
    } else {
        T read{};
        JsonReadContext ctx = JsonSettingsContext();
        if (!JsonCodec<T>::Read(node, &read, ctx)) return false;
        value = std::move(read);
        return true;
    }
}

// Reads the members of `tree` into `record` (nothing when it is not an object).
template <typename T>
void ReadSettingsInto(const nlohmann::ordered_json& tree, T& record) {
    JsonSettingsRead(JsonNode(tree), record);
}

template <typename T>
T ReadSettings(const nlohmann::ordered_json& tree) {
    T record;
    ReadSettingsInto(tree, record);
    return record;
}

}  // namespace kernel
