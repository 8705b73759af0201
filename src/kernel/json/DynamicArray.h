#pragma once
// The generic modules' dynamic array: an ordered, growable list of untyped
// values (null, booleans, 64-bit integers, doubles, texts, date-times and
// nested JSON trees). The JSON system reads and writes it as a JSON array.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>
#include <vector>

namespace kernel {

// An immutable parsed JSON value (object, array or scalar), shared when copied.
class JsonTree {
public:
    JsonTree();  // null
    explicit JsonTree(const nlohmann::ordered_json& tree);
    const nlohmann::ordered_json& get() const { return *tree_; }
    // Compact text of the tree.
    std::string Dump() const;
    bool operator==(const JsonTree& other) const;

private:
    std::shared_ptr<const nlohmann::ordered_json> tree_;
};

using DynamicDateTime = std::chrono::system_clock::time_point;
using DynamicValue = std::variant<std::nullptr_t, bool, int64_t, double, std::string, DynamicDateTime, JsonTree>;

class DynamicArray {
public:
    DynamicArray() = default;
    explicit DynamicArray(std::vector<DynamicValue> values) : items_(std::move(values)) {}

    size_t Count() const { return items_.size(); }
    const DynamicValue& operator[](size_t index) const { return items_.at(index); }
    DynamicValue& operator[](size_t index) { return items_.at(index); }
    void Add(DynamicValue value) { items_.push_back(std::move(value)); }
    void Clear() { items_.clear(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const DynamicArray&) const = default;

private:
    std::vector<DynamicValue> items_;
};

}  // namespace kernel
