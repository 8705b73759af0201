/*
 * Keeps a call's parameters as a flat list of name and value pairs and turns them into JSON or
 * plain text. Set and Add both keep names unique, which Find, TextForm and the JSON object rely
 * on. The list's codec hands each value to the codec for a single value, which in turn picks the
 * one for the type held. Order counts, since it shapes the JSON and the comparison of two lists.
 */
#include "server/calls/CallParameters.h"

#include <algorithm>
#include <stdexcept>

#include "kernel/extensions/ToText.h"
#include "kernel/json/JsonWriter.h"

namespace server {
namespace {

template <typename T>
std::string CompactJson(const T& value) {
    std::string json;
    kernel::JsonWriter writer(json);
    kernel::JsonSettings settings;
    kernel::JsonWriteContext ctx(settings);
    kernel::JsonCodec<T>::Write(writer, value, ctx);
    return json;
}

}  // namespace

std::string CallParameters::ToJson() const { return CompactJson(*this); }

// Overwriting in place keeps the order: with a=1, b=2, setting a to 3 gives a=3, b=2.
void CallParameters::Set(const std::string& name, CallParameterValue value) {
    for (auto& [n, v] : entries_)
        if (n == name) {
            v = std::move(value);
            return;
        }
    entries_.emplace_back(name, std::move(value));
}

void CallParameters::Add(const std::string& name, CallParameterValue value) {
    // Checked before the append: a second entry of the same name would be hidden from Find, yet
    // still written to the JSON.
    if (Contains(name)) throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
    entries_.emplace_back(name, std::move(value));
}

void CallParameters::Remove(const std::string& name) {
    std::erase_if(entries_, [&](const Entry& e) { return e.first == name; });
}

// The pointer leads into entries_, so a later Set, Add or Remove can leave it dangling.
const CallParameterValue* CallParameters::Find(const std::string& name) const {
    for (const auto& [n, v] : entries_)
        if (n == name) return &v;
    return nullptr;
}

CallParameters CallParameters::TextForm() const {
    CallParameters out;
    for (const auto& [name, value] : entries_) {
        std::string text = std::visit(
            [](const auto& v) -> std::string {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::map<std::string, std::string>> ||
                              std::is_same_v<T, std::vector<std::string>>) {
                    return CompactJson(v);
                } else {
                    return kernel::ToText(v);
                }
            },
            value);
        // Appended without Add's check, since the source names are already unique.
        out.entries_.emplace_back(name, std::move(text));
    }
    return out;
}

}  // namespace server

namespace kernel {

void JsonCodec<server::CallParameterValue>::Write(JsonWriter& w, const server::CallParameterValue& v,
                                                  JsonWriteContext& ctx) {
    std::visit([&](const auto& value) { JsonCodec<std::decay_t<decltype(value)>>::Write(w, value, ctx); }, v);
}

// The token's kind alone chooses the type held. With a null target the input is only checked, as
// take then stores nothing.
bool JsonCodec<server::CallParameterValue>::Read(JsonNode n, server::CallParameterValue* target, JsonReadContext& ctx) {
    auto take = [&](auto value) {
        if (target) *target = std::move(value);
        return true;
    };
    switch (n.kind()) {
        case JsonNode::Kind::String: return take(std::string(n.AsString()));
        case JsonNode::Kind::Boolean: return take(n.AsBool());
        // Read through the int32_t codec, so a number which that codec refuses fails here too.
        case JsonNode::Kind::Integer: {
            int32_t i = 0;
            if (!JsonCodec<int32_t>::Read(n, &i, ctx)) return false;
            return take(i);
        }
        case JsonNode::Kind::Float: return take(static_cast<float>(n.AsDouble()));
        case JsonNode::Kind::StartObject: {
            std::map<std::string, std::string> m;
            if (!JsonCodec<std::map<std::string, std::string>>::Read(n, &m, ctx)) return false;
            return take(std::move(m));
        }
        case JsonNode::Kind::StartArray: {
            std::vector<std::string> a;
            if (!JsonCodec<std::vector<std::string>>::Read(n, &a, ctx)) return false;
            return take(std::move(a));
        }
        case JsonNode::Kind::Null: break;
    }
    return JsonFailToken(ctx, n, typeid(server::CallParameterValue));
}

void JsonCodec<server::CallParameters>::Write(JsonWriter& w, const server::CallParameters& v, JsonWriteContext& ctx) {
    w.BeginObject();
    for (const auto& [name, value] : v) {
        w.Key(name);
        // Only the entry that first fails adds its name; without this check each later entry would
        // add its own to the path as well.
        bool before = ctx.failed();
        JsonCodec<server::CallParameterValue>::Write(w, value, ctx);
        if (!before && ctx.failed()) ctx.AddPathMember(name);
    }
    w.EndObject();
}

bool JsonCodec<server::CallParameters>::Read(JsonNode n, server::CallParameters* target, JsonReadContext& ctx) {
    if (!n.IsObject()) return JsonFailToken(ctx, n, typeid(server::CallParameters));
    for (size_t i = 0, count = n.Size(); i < count; ++i) {
        server::CallParameterValue value;
        if (!JsonCodec<server::CallParameterValue>::Read(n.ValueAt(i), target ? &value : nullptr, ctx)) {
            ctx.AddPathMember(n.KeyAt(i));
            return false;
        }
        // Set, not Add: a key met twice keeps its first place and takes the last value instead of
        // throwing. Entries the target already had stay, as do those read before a failure.
        if (target) target->Set(std::string(n.KeyAt(i)), std::move(value));
    }
    return true;
}

}  // namespace kernel
