#include "kernel/json/JsonNode.h"

#include <nlohmann/json.hpp>

namespace kernel {

using json = nlohmann::ordered_json;

JsonNode::Kind JsonNode::kind() const {
    switch (node_->type()) {
        case json::value_t::boolean: return Kind::Boolean;
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return Kind::Integer;
        case json::value_t::number_float: return Kind::Float;
        case json::value_t::string: return Kind::String;
        case json::value_t::array: return Kind::StartArray;
        case json::value_t::object: return Kind::StartObject;
        default: return Kind::Null;
    }
}

const char* JsonNode::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null: return "Null";
        case Kind::Boolean: return "Boolean";
        case Kind::Integer: return "Integer";
        case Kind::Float: return "Float";
        case Kind::String: return "String";
        case Kind::StartArray: return "StartArray";
        case Kind::StartObject: return "StartObject";
    }
    return "Null";
}

bool JsonNode::IsNumber() const { return node_->is_number(); }

bool JsonNode::IsUnsigned() const {
    return node_->is_number_unsigned() &&
           node_->get_ref<const json::number_unsigned_t&>() > static_cast<uint64_t>(INT64_MAX);
}

bool JsonNode::AsBool() const { return node_->get_ref<const json::boolean_t&>(); }

int64_t JsonNode::AsInt() const {
    if (node_->is_number_unsigned()) return static_cast<int64_t>(node_->get_ref<const json::number_unsigned_t&>());
    return node_->get_ref<const json::number_integer_t&>();
}

uint64_t JsonNode::AsUnsigned() const {
    if (node_->is_number_unsigned()) return node_->get_ref<const json::number_unsigned_t&>();
    return static_cast<uint64_t>(node_->get_ref<const json::number_integer_t&>());
}

double JsonNode::AsDouble() const {
    switch (node_->type()) {
        case json::value_t::number_integer: return static_cast<double>(node_->get_ref<const json::number_integer_t&>());
        case json::value_t::number_unsigned:
            return static_cast<double>(node_->get_ref<const json::number_unsigned_t&>());
        default: return node_->get_ref<const json::number_float_t&>();
    }
}

std::string_view JsonNode::AsString() const { return node_->get_ref<const json::string_t&>(); }

size_t JsonNode::Size() const { return node_->is_structured() ? node_->size() : 0; }

JsonNode JsonNode::At(size_t index) const { return JsonNode(node_->get_ref<const json::array_t&>()[index]); }

std::string_view JsonNode::KeyAt(size_t index) const {
    return (node_->get_ref<const json::object_t&>().begin() + static_cast<std::ptrdiff_t>(index))->first;
}

JsonNode JsonNode::ValueAt(size_t index) const {
    return JsonNode((node_->get_ref<const json::object_t&>().begin() + static_cast<std::ptrdiff_t>(index))->second);
}

}  // namespace kernel
