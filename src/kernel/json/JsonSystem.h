#pragma once
// The JSON service over nlohmann-json's ordered trees, with the fixed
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
    JsonSettings settings_;
};

}  // namespace kernel
