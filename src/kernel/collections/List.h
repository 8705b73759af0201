#pragma once
// A growable list member of a record. It is a std::vector in every way; the
// JSON system tells it apart from a plain array: populating a record appends
// the incoming elements to a List and replaces a std::vector whole.
#include <vector>

namespace kernel {

template <typename T>
class List : public std::vector<T> {
public:
    using std::vector<T>::vector;
    List() = default;
    List(std::vector<T> values) : std::vector<T>(std::move(values)) {}  // NOLINT(google-explicit-constructor)
};

}  // namespace kernel
