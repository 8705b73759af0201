/*
 * Reads one JSON node from either of two sources: an entry of a JsonDocument when doc_ is set,
 * otherwise a tree of the JSON library. Callers find out the kind first and then use the accessor
 * that fits it, since the value accessors do not convert between unrelated kinds. Views and child
 * nodes borrow from their source, so the document or tree must outlive them. raw() joins the two:
 * it copies a document's node into a library tree through TreeOf and keeps the copy with the
 * document.
 */
#include "kernel/json/JsonNode.h"

#include <nlohmann/json.hpp>

#include "kernel/json/JsonDocument.h"

namespace kernel {

using json = nlohmann::ordered_json;
using Type = JsonDocument::Type;

namespace {

// Both integer types give one kind, so a caller that cares about the range asks IsUnsigned as
// well.
JsonNode::Kind KindOf(Type type) {
    switch (type) {
        case Type::Null: return JsonNode::Kind::Null;
        case Type::Boolean: return JsonNode::Kind::Boolean;
        case Type::Integer:
        case Type::Unsigned: return JsonNode::Kind::Integer;
        case Type::Float: return JsonNode::Kind::Float;
        case Type::String: return JsonNode::Kind::String;
        case Type::Array: return JsonNode::Kind::StartArray;
        case Type::Object: return JsonNode::Kind::StartObject;
    }
    return JsonNode::Kind::Null;
}

// A document's node as a tree of the library, built without recursion.
json TreeOf(const JsonDocument& doc, uint32_t index) {
    // Makes the value of a single node; a container comes back empty and is filled by the loop
    // below. Texts are copied by length, because those left in the source have no terminator.
    auto scalar = [&doc](const JsonDocument::Node& n) -> json {
        switch (n.type) {
            case Type::Boolean: return n.boolean;
            case Type::Integer: return n.integer;
            case Type::Unsigned: return n.unsigned_;
            case Type::Float: return n.floating;
            case Type::String: return std::string(n.text, n.size);
            case Type::Array: return json::array();
            case Type::Object: return json::object();
            case Type::Null: break;
        }
        return nullptr;
    };
    json root = scalar(doc.node(index));
    // Work list of nodes and the places they were copied to. For [1,[2]] the root takes 1 and an
    // empty array, both are queued, and the inner array takes its 2 when its turn comes; queued
    // scalars match neither branch and drop out.
    std::vector<std::pair<uint32_t, json*>> pending{{index, &root}};
    while (!pending.empty()) {
        auto [at, out] = pending.back();
        pending.pop_back();
        const JsonDocument::Node& n = doc.node(at);
        if (n.type == Type::Array) {
            // All elements go in before any address is taken: a later push_back could move the
            // array's storage and leave queued pointers dangling.
            for (size_t i = 0; i < n.size; ++i) out->push_back(scalar(doc.node(doc.Child(n, i))));
            for (size_t i = 0; i < n.size; ++i) pending.emplace_back(doc.Child(n, i), &(*out)[i]);
        } else if (n.type == Type::Object) {
            // The keys are unique already: appended in order without a look-up
            // each, all before any member's place is taken.
            auto& members = static_cast<json::object_t::Container&>(out->get_ref<json::object_t&>());
            members.reserve(n.size);
            for (size_t i = 0; i < n.size; ++i)
                members.emplace_back(std::string(doc.Key(n, i)), scalar(doc.node(doc.Child(n, i))));
            for (size_t i = 0; i < n.size; ++i) pending.emplace_back(doc.Child(n, i), &members[i].second);
        }
    }
    return root;
}

}  // namespace

// Needs a valid node: with neither source set, node_ would be dereferenced as null. Library types
// without a JSON token, such as binary, count as Null.
JsonNode::Kind JsonNode::kind() const {
    if (doc_) return KindOf(doc_->node(index_).type);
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

bool JsonNode::IsNumber() const {
    if (doc_) {
        const Type t = doc_->node(index_).type;
        return t == Type::Integer || t == Type::Unsigned || t == Type::Float;
    }
    return node_->is_number();
}

// The type alone is not enough, as the library stores non-negative integers it parses as unsigned:
// 5 gives false, 9223372036854775808 gives true.
bool JsonNode::IsUnsigned() const {
    if (doc_) {
        const auto& n = doc_->node(index_);
        return n.type == Type::Unsigned && n.unsigned_ > static_cast<uint64_t>(INT64_MAX);
    }
    return node_->is_number_unsigned() &&
           node_->get_ref<const json::number_unsigned_t&>() > static_cast<uint64_t>(INT64_MAX);
}

bool JsonNode::AsBool() const {
    if (doc_) return doc_->node(index_).boolean;
    return node_->get_ref<const json::boolean_t&>();
}

// For integer nodes. A value for which IsUnsigned is true does not fit and turns negative here;
// AsUnsigned reads it whole.
int64_t JsonNode::AsInt() const {
    if (doc_) {
        const auto& n = doc_->node(index_);
        return n.type == Type::Unsigned ? static_cast<int64_t>(n.unsigned_) : n.integer;
    }
    if (node_->is_number_unsigned()) return static_cast<int64_t>(node_->get_ref<const json::number_unsigned_t&>());
    return node_->get_ref<const json::number_integer_t&>();
}

// The counterpart of AsInt: a negative integer wraps, so -1 becomes 18446744073709551615.
uint64_t JsonNode::AsUnsigned() const {
    if (doc_) {
        const auto& n = doc_->node(index_);
        return n.type == Type::Unsigned ? n.unsigned_ : static_cast<uint64_t>(n.integer);
    }
    if (node_->is_number_unsigned()) return node_->get_ref<const json::number_unsigned_t&>();
    return static_cast<uint64_t>(node_->get_ref<const json::number_integer_t&>());
}

// Takes any number. Integers beyond 2^53 may be rounded: 9007199254740993 becomes
// 9007199254740992.
double JsonNode::AsDouble() const {
    if (doc_) {
        const auto& n = doc_->node(index_);
        switch (n.type) {
            case Type::Integer: return static_cast<double>(n.integer);
            case Type::Unsigned: return static_cast<double>(n.unsigned_);
            default: return n.floating;
        }
    }
    switch (node_->type()) {
        case json::value_t::number_integer: return static_cast<double>(node_->get_ref<const json::number_integer_t&>());
        case json::value_t::number_unsigned:
            return static_cast<double>(node_->get_ref<const json::number_unsigned_t&>());
        default: return node_->get_ref<const json::number_float_t&>();
    }
}

// The view points into the source text, the document's decoded texts or the library's string; copy
// it to keep it longer than those.
std::string_view JsonNode::AsString() const {
    if (doc_) {
        const auto& n = doc_->node(index_);
        return {n.text, n.size};
    }
    return node_->get_ref<const json::string_t&>();
}

// A document's text also uses the size field, for its characters, and the library reports 1 for a
// plain scalar, so both paths give 0 for anything but a container.
size_t JsonNode::Size() const {
    if (doc_) {
        const auto& n = doc_->node(index_);
        return n.type == Type::Array || n.type == Type::Object ? n.size : 0;
    }
    return node_->is_structured() ? node_->size() : 0;
}

// The index is not checked here and must be below Size().
JsonNode JsonNode::At(size_t index) const {
    if (doc_) return JsonNode(*doc_, doc_->Child(doc_->node(index_), index));
    return JsonNode(node_->get_ref<const json::array_t&>()[index]);
}

// Counts in the same order as ValueAt, so one index gives a member's key and its value. The
// library's ordered object is a vector of pairs, which makes the step to a member direct.
std::string_view JsonNode::KeyAt(size_t index) const {
    if (doc_) return doc_->Key(doc_->node(index_), index);
    return (node_->get_ref<const json::object_t&>().begin() + static_cast<std::ptrdiff_t>(index))->first;
}

JsonNode JsonNode::ValueAt(size_t index) const {
    if (doc_) return JsonNode(*doc_, doc_->Child(doc_->node(index_), index));
    return JsonNode((node_->get_ref<const json::object_t&>().begin() + static_cast<std::ptrdiff_t>(index))->second);
}

const json& JsonNode::raw() const {
    if (!doc_) return *node_;
    // The map holds pointers to the trees, so a reference handed out earlier stays good when later
    // entries make the map grow. It ends with the document.
    auto& kept = doc_->trees_[index_];
    if (!kept) kept = std::make_unique<json>(TreeOf(*doc_, index_));
    return *kept;
}

}  // namespace kernel
