#pragma once
// Whether a reference (a pointer or a smart pointer) is null.
namespace kernel {

class ObjectExtensions {
public:
    template <typename P>
    static bool IsNull(const P& reference) {
        return reference == nullptr;
    }
};

}  // namespace kernel
