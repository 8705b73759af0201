#pragma once
// A maker of new objects of one kind, bound in the dependency-injection
// container by the module that owns the kind (the incremental sales' and the
// chests' factories).
#include <memory>

namespace corebase {

template <typename T>
class IFactory {
public:
    virtual ~IFactory() = default;
    // A new object on every call.
    virtual std::shared_ptr<T> Create() = 0;
};

}  // namespace corebase
