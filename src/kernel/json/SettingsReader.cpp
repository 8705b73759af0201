/*
 * Looks up object members by a linear scan in which the first exact match wins, and builds the
 * plain-value read context from one shared, empty settings object.
 */
#include "kernel/json/SettingsReader.h"

namespace kernel {

JsonNode JsonSettingsMember(JsonNode object, std::string_view name) {
    if (!object.IsValid() || !object.IsObject()) return {};
    for (size_t i = 0, count = object.Size(); i < count; ++i)
        if (object.KeyAt(i) == name) return object.ValueAt(i);
    return {};
}

JsonReadContext JsonSettingsContext() {
    static const JsonSettings none;
    return JsonReadContext(none);
}

}  // namespace kernel
