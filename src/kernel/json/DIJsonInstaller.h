#pragma once
// Binds IJsonSystem and JsonSystem to one JsonSystem, given the clan-member
// creation converter when one is bound.
#include "kernel/di/Installer.h"

namespace kernel {

class DIJsonInstaller : public Installer {
public:
    void InstallBindings(DiContainer& container) override;
};

}  // namespace kernel
