#pragma once
// A read-only view of one node of a parsed JSON tree. The record readers walk
// trees through it, so that headers never need the full JSON library.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace kernel {

class JsonDocument;

class JsonNode {
public:
    // The kinds of token a node can be, named as reading errors report them.
    enum class Kind { Null, Boolean, Integer, Float, String, StartArray, StartObject };

    JsonNode() = default;
    explicit JsonNode(const nlohmann::ordered_json& node) : node_(&node) {}
    // A node of a document read straight from text (see JsonDocument).
    JsonNode(const JsonDocument& document, uint32_t index) : doc_(&document), index_(index) {}

    bool IsValid() const { return node_ != nullptr || doc_ != nullptr; }
    Kind kind() const;
    static const char* KindName(Kind kind);
    const char* KindName() const { return KindName(kind()); }

    bool IsNull() const { return kind() == Kind::Null; }
    bool IsObject() const { return kind() == Kind::StartObject; }
    bool IsArray() const { return kind() == Kind::StartArray; }
    bool IsString() const { return kind() == Kind::String; }
    bool IsInteger() const { return kind() == Kind::Integer; }
    bool IsNumber() const;
    // An integer beyond the signed 64-bit range.
    bool IsUnsigned() const;

    bool AsBool() const;
    int64_t AsInt() const;
    uint64_t AsUnsigned() const;
    double AsDouble() const;
    std::string_view AsString() const;

    // Elements of an array, or members of an object.
    size_t Size() const;
    JsonNode At(size_t index) const;
    std::string_view KeyAt(size_t index) const;
    JsonNode ValueAt(size_t index) const;

    // The node as a tree of the JSON library (for the values kept as trees);
    // a document's node is copied into one once, kept with the document.
    const nlohmann::ordered_json& raw() const;

private:
    const nlohmann::ordered_json* node_ = nullptr;
    const JsonDocument* doc_ = nullptr;
    uint32_t index_ = 0;
};

}  // namespace kernel
