/*
 * Turns JSON keys and nodes into member indexes, numbers and error text for the codec templates. A
 * reading helper that fails records its message in the context and returns false, so a codec can
 * return that result directly while its callers add path segments on the way out. For records, a
 * JsonMemberTable is filled through Add in Visit order. JsonMatchKeys then uses Find to place each
 * incoming value in its member's slot, and the read visitor walks the slots in that same order.
 */
#include "kernel/json/JsonCodec.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "kernel/bus/MessageBus.h"
#include "kernel/json/JsonCreationConverter.h"
#include "platform/core/Misuse.h"

namespace kernel {
namespace {

// Only A to Z change, whatever the locale, so the bytes of non-ASCII UTF-8 text must match
// exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Folded(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Lower(c);
    return out;
}

// The unsigned branch keeps values above the int64_t maximum from printing as negative numbers.
std::string IntegerText(JsonNode n) {
    return n.IsUnsigned() ? std::to_string(n.AsUnsigned()) : std::to_string(n.AsInt());
}

}  // namespace

std::string JsonTypeName(std::type_index type) {
    if (type == typeid(std::string)) return "string";
    return EventTypeName(type);
}

void JsonErrorState::AddPathIndex(size_t index) {
    std::string segment(1, '[');
    segment += std::to_string(index);
    segment += ']';
    path_.push_back(std::move(segment));
}

std::string JsonErrorState::Message() const {
    if (path_.empty()) return message_;
    std::string path;
    // Segments were added from the inside out, so they are joined in reverse: "[2]", "b", "a"
    // gives a.b[2]. An index attaches without a dot.
    for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
        if (!path.empty() && (*it)[0] != '[') path += '.';
        path += *it;
    }
    return message_ + " Path '" + path + "'.";
}

// Order decides when several converters accept a type. The returned pointer is borrowed; the
// settings keep ownership.
JsonConverter* JsonSettings::FindConverter(std::type_index type) const {
    for (const auto& c : converters)
        if (c && c->CanConvert(type)) return c.get();
    return nullptr;
}

JsonConverter* JsonFindCreationConverter(JsonErrorState& ctx, const JsonSettings& settings,
                                         std::type_index type) {
    if (auto* c = settings.FindConverter(type)) return c;
    ctx.Fail("No creation converter accepts " + JsonTypeName(type) + ": give the JSON system one for it.");
    return nullptr;
}

// For a shared_ptr member, value is the address of the shared_ptr, not of the object it holds.
void JsonConverterWrite(JsonConverter& converter, JsonWriter& w, std::type_index type, const void* value,
                        JsonWriteContext& ctx) {
    converter.WriteJson(w, type, value, ctx);
}

// A null target means check only, and a converter must accept it. Otherwise, for a shared_ptr
// member, it points to the shared_ptr to fill.
bool JsonConverterRead(JsonConverter& converter, JsonNode n, std::type_index type, void* target,
                       JsonReadContext& ctx) {
    return converter.ReadJson(n, type, target, ctx);
}

bool JsonFailToken(JsonReadContext& ctx, JsonNode node, std::type_index type) {
    return ctx.Fail(std::string("Unexpected token ") + node.KindName() + " when reading " +
                    JsonTypeName(type) + ".");
}

bool JsonFailIntegerRange(JsonReadContext& ctx, JsonNode node, std::type_index type) {
    return ctx.Fail("JSON integer " + IntegerText(node) + " is too large or small for " + JsonTypeName(type) +
                    ".");
}

bool JsonFailEnumName(JsonReadContext& ctx, std::string_view name, std::type_index type) {
    return ctx.Fail("Error converting value \"" + std::string(name) + "\" to type '" + JsonTypeName(type) +
                    "'.");
}

bool JsonFailMapKey(JsonReadContext& ctx, std::string_view key, std::type_index type) {
    return ctx.Fail("Could not convert string '" + std::string(key) + "' to dictionary key type of " +
                    JsonTypeName(type) + ".");
}

bool JsonFailCreation(JsonReadContext& ctx, std::type_index type, const char* why) {
    return ctx.Fail("Cannot make " + JsonTypeName(type) + ": " + why + ".");
}

bool JsonEqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The three special strings must match in exact case, and numeric text such as "1.5" is refused.
// On failure out is not set.
bool JsonReadFloating(JsonNode node, double& out, JsonReadContext& ctx, std::type_index type) {
    if (node.IsNumber()) {
        out = node.AsDouble();
        return true;
    }
    if (node.IsString()) {
        std::string_view s = node.AsString();
        if (s == "NaN") {
            out = std::nan("");
            return true;
        }
        if (s == "Infinity" || s == "-Infinity") {
            out = s[0] == '-' ? -HUGE_VAL : HUGE_VAL;
            return true;
        }
        return ctx.Fail("Could not convert string to " + JsonTypeName(type) + ": " + std::string(s) + ".");
    }
    return JsonFailToken(ctx, node, type);
}

bool JsonParseIntegerKey(std::string_view text, int64_t& out) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed: "12a" parses as 12 but stops at the a, so it is refused,
    // though out already holds 12. Empty text, leading spaces and a plus sign fail too.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// The table stores views of the names, not copies, so their text must outlive it. Only the folded
// keys are owned.
void JsonMemberTable::Add(std::string_view name) {
    int index = static_cast<int>(names_.size());
    if (!exact_.emplace(name, index).second)
        return platform::Misuse("JSON member \"" + std::string(name) +
                                "\" is listed twice in one record's Visit: list each member once");
    names_.push_back(name);
    folded_.emplace(Folded(name), index);  // the first declared wins among names that differ in case only
}

int JsonMemberTable::Find(std::string_view key, size_t hint) const {
    // Keys arriving in Visit order match here without hashing. The bounds check also covers a hint
    // one past the last member.
    if (hint < names_.size() && names_[hint] == key) return static_cast<int>(hint);
    // Exact match goes before folded, so members "id" and "ID" stay distinct, while the key "Id"
    // goes to whichever was declared first.
    if (auto it = exact_.find(key); it != exact_.end()) return it->second;
    if (auto it = folded_.find(Folded(key)); it != folded_.end()) return it->second;
    return -1;
}

// The caller provides at least table.size() slots. A slot no key names is left as it was, which is
// how the reader recognises an absent member.
void JsonMatchKeys(JsonNode object, const JsonMemberTable& table, JsonNode* slots) {
    size_t hint = 0;
    for (size_t i = 0, count = object.Size(); i < count; ++i) {
        int member = table.Find(object.KeyAt(i), hint);
        // Unknown keys are ignored without an error and leave the hint in place for the next key.
        if (member < 0) continue;
        slots[member] = object.ValueAt(i);
        // With members id, level, workers, the key "workers" gives index 2 and hint 3, so the
        // following key goes to the map lookups.
        hint = static_cast<size_t>(member) + 1;
    }
}

}  // namespace kernel
