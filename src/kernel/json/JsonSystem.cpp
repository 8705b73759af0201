/*
 * Turns JSON text or library trees into records and records back into text, with the work on each
 * type done by its JsonType functions. Text first passes the depth check, then goes to
 * JsonDocument, and only if that refuses it to the library's parser. Both routes end in a
 * JsonNode, which DeserializeNode reads into a new object and PopulateNode into an existing one.
 * Failures come back as a JsonStatus with a message.
 */
#include "kernel/json/JsonSystem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "kernel/json/JsonDocument.h"
#include "platform/text/JsonText.h"

namespace kernel {

using json = nlohmann::ordered_json;


// A null converter becomes an empty list, leaving just the fixed converters.
JsonSystem::JsonSystem(std::shared_ptr<IJsonCreationConverter> creationConverter)
    : JsonSystem(creationConverter ? std::vector{creationConverter} : std::vector<std::shared_ptr<IJsonCreationConverter>>{}) {}

JsonSystem::JsonSystem(const std::vector<std::shared_ptr<IJsonCreationConverter>>& creationConverters) {
    settings_.converters = {std::make_shared<DynamicArrayConverter>(),         std::make_shared<UnixDateTimeConverter>(),
                            std::make_shared<Vector2Converter>(),              std::make_shared<Vector3Converter>(),
                            std::make_shared<IntReactivePropertyConverter>(), std::make_shared<StringReactivePropertyConverter>()};
    // The stored pointer refers to the inner converter but shares ownership of the creation
    // converter, which therefore lives as long as the settings do.
    for (const auto& c : creationConverters)
        if (c) settings_.converters.push_back(std::shared_ptr<JsonConverter>(c, &c->Converter()));
}

int JsonSystem::MaxDepth() { return std::min(kMaxDepth, platform::JsonText::MaxDepth()); }

// Nesting equal to the limit passes: with a limit of 64, depth 64 is read and 65 refused.
JsonStatus JsonSystem::CheckDepth(std::string_view rawData) {
    const int limit = MaxDepth();
    if (platform::JsonText::NestingDepth(rawData, limit) > limit)
        return JsonStatus::Fail("The reader's MaxDepth of " + std::to_string(limit) + " has been exceeded.");
    return JsonStatus::Ok();
}

JsonStatus JsonSystem::Parse(std::string_view rawData, json& out) {
    if (JsonStatus depth = CheckDepth(rawData); !depth) return depth;
    std::string error;
    // The second attempt passes no error string, so when both fail the message describes the text
    // as it was given, not the requoted one.
    if (platform::JsonText::Parse(rawData, out, &error, MaxDepth())) return JsonStatus::Ok();
    // Names and texts in single quotes are read as well.
    if (auto quoted = platform::JsonText::DoubleQuoted(rawData))
        if (platform::JsonText::Parse(*quoted, out, nullptr, MaxDepth())) return JsonStatus::Ok();
    return JsonStatus::Fail(error);
}

std::shared_ptr<void> JsonSystem::DeserializeObject(const JsonType& type, std::string_view rawData, JsonStatus* status) {
    if (JsonStatus depth = CheckDepth(rawData); !depth) {
        if (status) *status = depth;
        return nullptr;
    }
    // The document lives only for this call, and its nodes point into it and into rawData, so a
    // type's reader must copy whatever the record keeps.
    JsonDocument document;
    if (document.Parse(rawData, MaxDepth())) return DeserializeNode(type, JsonNode(document, document.root()), status);
    // Text the document refuses: the library's parse says why.
    json tree;
    JsonStatus parsed = Parse(rawData, tree);
    if (!parsed) {
        if (status) *status = parsed;
        return nullptr;
    }
    return DeserializeTree(type, tree, status);
}

std::shared_ptr<void> JsonSystem::DeserializeTree(const JsonType& type, const json& tree, JsonStatus* status) {
    return DeserializeNode(type, JsonNode(tree), status);
}

// A JSON null returns no object with an Ok status, so callers need the status to tell it from a
// failure. One pass is enough here: if the reader fails, the half-filled new object is simply
// dropped.
std::shared_ptr<void> JsonSystem::DeserializeNode(const JsonType& type, JsonNode node, JsonStatus* status) {
    if (status) *status = JsonStatus::Ok();
    if (node.IsNull()) return nullptr;
    auto made = type.make();
    JsonReadContext ctx(settings_);
    if (!type.read(node, made.get(), ctx)) {
        if (status) *status = JsonStatus::Fail(ctx.Message());
        return nullptr;
    }
    return made;
}

JsonStatus JsonSystem::Populate(std::string_view rawData, const JsonType& type, void* target, bool replaceLists) {
    if (JsonStatus depth = CheckDepth(rawData); !depth) return depth;
    JsonDocument document;
    if (document.Parse(rawData, MaxDepth()))
        return PopulateNode(JsonNode(document, document.root()), type, target, replaceLists);
    json tree;  // text the document refuses: the library's parse says why
    if (JsonStatus parsed = Parse(rawData, tree); !parsed) return parsed;
    return PopulateTree(tree, type, target, replaceLists);
}

JsonStatus JsonSystem::PopulateTree(const json& tree, const JsonType& type, void* target, bool replaceLists) {
    return PopulateNode(JsonNode(tree), type, target, replaceLists);
}

JsonStatus JsonSystem::PopulateNode(JsonNode root, const JsonType& type, void* target, bool replaceLists) {
    // Unlike DeserializeNode, a null root is an error here, reported as token 'Null'.
    if (!root.IsObject() && !root.IsArray())
        return JsonStatus::Fail(std::string("Unexpected initial token '") + root.KindName() +
                                "' when populating object. Expected JSON object or array.");
    // Check the whole tree first, so that bad text changes nothing.
    JsonReadContext check(settings_);
    // A null target asks the type's reader to check without storing.
    if (!type.read(root, nullptr, check)) return JsonStatus::Fail(check.Message());
    JsonReadContext ctx(settings_);
    ctx.replaceLists = replaceLists;
    // This pass can still fail after a good check: a JsonModelRef accepts anything without a
    // target and reads its model only now.
    if (!type.read(root, target, ctx)) return JsonStatus::Fail(ctx.Message());
    return JsonStatus::Ok();
}

// The writer appends, so text already in out stays in front. After a failure out may hold part of
// the value; use it only when the status is Ok.
JsonStatus JsonSystem::Serialize(const JsonType& type, const void* value, std::string& out, bool omitNulls) {
    JsonWriter writer(out);
    JsonWriteContext ctx(settings_);
    ctx.omitNulls = omitNulls;
    type.write(writer, value, ctx);
    return ctx.failed() ? JsonStatus::Fail(ctx.Message()) : JsonStatus::Ok();
}

}  // namespace kernel
