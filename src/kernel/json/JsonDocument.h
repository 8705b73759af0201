#pragma once
// A JSON text read once into a compact, read-only tree for the record
// readers: one array of nodes, members kept in their order, texts that need
// no unescaping left in the source (which must outlive the document), numbers
// read as the JSON library reads them (integers as 64-bit signed or unsigned,
// others as the nearest double). A repeated key keeps its first place and its
// last value, as the library's ordered objects do.
//
// It reads what the JSON library accepts (a byte-order mark at the start,
// UTF-8 checked in texts); what it refuses the caller hands to the library,
// which then gives its own error.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kernel {

class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    enum class Type : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    struct Node {
        Type type = Type::Null;
        uint32_t size = 0;   // characters of a text; elements or members of a container
        uint32_t first = 0;  // a container's first entry in the children (and keys)
        union {
            bool boolean;
            int64_t integer;
            uint64_t unsigned_;
            double floating;
            const char* text;
        };
        Node() : integer(0) {}
    };

    // False when the text is not one JSON value (or nests deeper than `maxDepth`).
    bool Parse(std::string_view text, int maxDepth);

    const Node& node(uint32_t index) const { return nodes_[index]; }
    uint32_t root() const { return 0; }
    // A container's entry `i`: the node of an element or of a member's value.
    uint32_t Child(const Node& container, size_t i) const { return children_[container.first + i]; }
    std::string_view Key(const Node& object, size_t i) const {
        const KeyText& k = keys_[object.first + i];
        return {k.data, k.size};
    }
    size_t nodeCount() const { return nodes_.size(); }

private:
    struct KeyText {
        const char* data;
        uint32_t size;
    };
    class Reader;
    friend class Reader;
    friend class JsonNode;

    std::vector<Node> nodes_;
    std::vector<uint32_t> children_;
    std::vector<KeyText> keys_;  // parallel to children_ for objects' entries
    std::unique_ptr<char[]> unescaped_;  // texts with escapes, decoded
    // Nodes copied into trees of the library (JsonNode::raw), by node.
    mutable std::unordered_map<uint32_t, std::unique_ptr<nlohmann::ordered_json>> trees_;
};

}  // namespace kernel
