#pragma once
// The request parameters of a call: names in insertion order, each with a
// text, 32-bit integer, single-precision number, boolean, text map or text
// array. The JSON system writes them as one object of those values in that
// order (a number in its shortest single-precision form).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "kernel/json/JsonCodec.h"

namespace server {

using CallParameterValue =
    std::variant<std::string, int32_t, float, bool, std::map<std::string, std::string>, std::vector<std::string>>;

class CallParameters {
public:
    using Entry = std::pair<std::string, CallParameterValue>;

    // Replaces the value of a name already held, in its place; else appends.
    void Set(const std::string& name, CallParameterValue value);
    // Appends; a name already held is a misuse (std::invalid_argument, as a
    // map's duplicate key).
    void Add(const std::string& name, CallParameterValue value);
    void Remove(const std::string& name);
    const CallParameterValue* Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return Find(name) != nullptr; }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const CallParameters&) const = default;

    // The compact JSON object, as the JSON system writes it.
    std::string ToJson() const;
    // A copy with every value as its text (numbers and booleans as the
    // framework shows them, maps and arrays as their JSON text).
    CallParameters TextForm() const;

private:
    std::vector<Entry> entries_;
};

}  // namespace server

namespace kernel {

template <>
struct JsonCodec<server::CallParameterValue> {
    static void Write(JsonWriter& w, const server::CallParameterValue& v, JsonWriteContext& ctx);
    // A string, an integer, a number, a boolean, an object of strings or an array of strings.
    static bool Read(JsonNode n, server::CallParameterValue* target, JsonReadContext& ctx);
};

template <>
struct JsonCodec<server::CallParameters> {
    static void Write(JsonWriter& w, const server::CallParameters& v, JsonWriteContext& ctx);
    static bool Read(JsonNode n, server::CallParameters* target, JsonReadContext& ctx);
};

}  // namespace kernel
