/*
 * Both constructors allocate a tree, a null one by default, and equality compares contents, not
 * pointers.
 */
#include "kernel/json/DynamicArray.h"

#include <nlohmann/json.hpp>

namespace kernel {

JsonTree::JsonTree() : tree_(std::make_shared<const nlohmann::ordered_json>()) {}

JsonTree::JsonTree(const nlohmann::ordered_json& tree) : tree_(std::make_shared<const nlohmann::ordered_json>(tree)) {}

std::string JsonTree::Dump() const {
    // The replace handler substitutes invalid UTF-8 instead of throwing.
    return tree_->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool JsonTree::operator==(const JsonTree& other) const { return *tree_ == *other.tree_; }

}  // namespace kernel
