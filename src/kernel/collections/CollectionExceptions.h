#pragma once
// The errors of the framework's collections: an element that is already
// there, and one that is not.
#include <stdexcept>
#include <string>

namespace kernel {

class DuplicateItemException : public std::runtime_error {
public:
    explicit DuplicateItemException(const std::string& message) : std::runtime_error(message) {}
};

class ItemNotFoundException : public std::runtime_error {
public:
    explicit ItemNotFoundException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace kernel
