#pragma once
// Registers every scene component, hands the injection of scenes to the
// composition root and loads the start-up scene, whose project context builds
// the project container from its installers.
#include <memory>
#include <string>

#include "kernel/di/CompositionRoot.h"
#include "kernel/di/DiContainer.h"
#include "platform/Engine.h"

namespace orchard {

class GameBoot {
public:
    explicit GameBoot(platform::Engine& engine);
    // False (with a logged error) when the settings or the start-up scene are missing.
    bool Start();
    kernel::DiContainer& container() { return *root_.projectContainer(); }

private:
    platform::Engine& engine_;
    kernel::CompositionRoot root_;
};

}  // namespace orchard
