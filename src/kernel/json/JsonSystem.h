#pragma once
// The JSON service. Text is read straight into the records: one pass builds a
// compact document (JsonDocument), which the records' readers walk twice (a
// check of the whole text, then the change), with no tree of the JSON library
// in between; trees given by callers are walked the same way. The fixed
// converter list: dynamic arrays, Unix date-times, 2D and 3D vectors, reactive
// integer and text properties, then the creation converters it is given (the
// clan members'). Holds no mutable state after construction.
#include <memory>
#include <vector>

#include "kernel/json/IJsonSystem.h"

namespace kernel {

class JsonSystem : public IJsonSystem {
public:
    static constexpr int kMaxDepth = 64;

    explicit JsonSystem(std::shared_ptr<IJsonCreationConverter> creationConverter = nullptr);
    explicit JsonSystem(const std::vector<std::shared_ptr<IJsonCreationConverter>>& creationConverters);

    using IJsonSystem::DeserializeObject;
    using IJsonSystem::DeserializeTree;
    using IJsonSystem::PopulateTree;

    std::shared_ptr<void> DeserializeObject(const JsonType& type, std::string_view rawData,
                                            JsonStatus* status = nullptr) override;
    JsonStatus Populate(std::string_view rawData, const JsonType& type, void* target, bool replaceLists) override;
    std::shared_ptr<void> DeserializeTree(const JsonType& type, const nlohmann::ordered_json& tree,
                                          JsonStatus* status) override;
    JsonStatus PopulateTree(const nlohmann::ordered_json& tree, const JsonType& type, void* target,
                            bool replaceLists) override;
    JsonStatus Serialize(const JsonType& type, const void* value, std::string& out, bool omitNulls) override;

    const JsonSettings& settings() const { return settings_; }

    // The nesting records are read with: kMaxDepth, or the process-wide JSON
    // depth limit when that is lower (platform::JsonText).
    static int MaxDepth();
    // Parses text, refusing more than MaxDepth nested objects and arrays.
    static JsonStatus Parse(std::string_view rawData, nlohmann::ordered_json& out);

private:
    std::shared_ptr<void> DeserializeNode(const JsonType& type, JsonNode node, JsonStatus* status);
    JsonStatus PopulateNode(JsonNode root, const JsonType& type, void* target, bool replaceLists);
    // The depth check of Parse, for text read without the library.
    static JsonStatus CheckDepth(std::string_view rawData);

    JsonSettings settings_;
};

}  // namespace kernel
