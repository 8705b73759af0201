#pragma once
// What one read or write carries along: the converters in use, the populate
// mode, and the first error met (with the path of members leading to it).
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace kernel {

class JsonConverter;

// Outcome of a JSON operation: ok, or the error that stopped it.
class JsonStatus {
public:
    JsonStatus() = default;
    static JsonStatus Ok() { return {}; }
    static JsonStatus Fail(std::string message) {
        JsonStatus s;
        s.ok_ = false;
        s.error_ = std::move(message);
        return s;
    }
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    bool ok_ = true;
    std::string error_;
};

// Marks a record may put on a member in its Visit.
enum class JsonMark : unsigned {
    None = 0,
    // Always receives a newly read value instead of being filled in place.
    Replace = 1,
    // Keeps its value when the incoming value is null, and is not written while null.
    IgnoreNull = 2,
    // Settings rows (ReadSettings) without this member are skipped; the JSON
    // system reads it as any other member.
    Required = 4,
};
constexpr JsonMark operator|(JsonMark a, JsonMark b) {
    return static_cast<JsonMark>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasMark(JsonMark marks, JsonMark m) { return (static_cast<unsigned>(marks) & static_cast<unsigned>(m)) != 0; }

// The converter list of a JSON system, in the order they are tried.
struct JsonSettings {
    std::vector<std::shared_ptr<JsonConverter>> converters;
    // The first converter that accepts the type, or null.
    JsonConverter* FindConverter(std::type_index type) const;
};

// Readable type name for messages ("int", "kernel::DynamicArray").
std::string JsonTypeName(std::type_index type);

class JsonErrorState {
public:
    bool failed() const { return failed_; }
    // Records the first error only; always answers false so callers can `return Fail(...)`.
    bool Fail(std::string message) {
        if (!failed_) {
            failed_ = true;
            message_ = std::move(message);
        }
        return false;
    }
    // Called while an error travels out of a member or an element.
    void AddPathMember(std::string_view name) { path_.emplace_back(std::string(name)); }
    void AddPathIndex(size_t index);
    // "message Path 'a.b[2]'."
    std::string Message() const;

private:
    bool failed_ = false;
    std::string message_;
    std::vector<std::string> path_;  // innermost first
};

struct JsonReadContext : JsonErrorState {
    explicit JsonReadContext(const JsonSettings& s) : settings(s) {}
    const JsonSettings& settings;
    // The dictionary merge replaces growable lists instead of appending to them.
    bool replaceLists = false;
};

struct JsonWriteContext : JsonErrorState {
    explicit JsonWriteContext(const JsonSettings& s) : settings(s) {}
    const JsonSettings& settings;
    // The dictionary merge writes records without their null members; there an
    // empty text, array, list or map counts as null too (wrap a member in
    // std::optional to tell an explicit empty value from an absent one).
    bool omitNulls = false;
};

}  // namespace kernel
