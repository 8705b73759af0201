#pragma once
// Builds the project container from the settings assets, registers every
// scene component and loads the start-up scene.
#include <memory>
#include <string>

#include "kernel/di/DiContainer.h"
#include "platform/Engine.h"

namespace orchard {

class GameBoot {
public:
    explicit GameBoot(platform::Engine& engine);
    // False (with a logged error) when the settings or the start-up scene are missing.
    bool Start();
    kernel::DiContainer& container() { return *container_; }

private:
    platform::Engine& engine_;
    std::shared_ptr<kernel::DiContainer> container_;
};

}  // namespace orchard
