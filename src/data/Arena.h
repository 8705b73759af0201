#pragma once
// The run-time arena, made over its definition.
#include <memory>

#include "data/ArenaStaticModel.h"

namespace corebase {

class Arena {
public:
    explicit Arena(std::shared_ptr<ArenaStaticModel> definition) : Template(std::move(definition)) {}
    virtual ~Arena() = default;

    std::shared_ptr<ArenaStaticModel> Template;
};

}  // namespace corebase
