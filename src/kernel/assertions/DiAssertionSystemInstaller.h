#pragma once
// Binds the assertion system as one shared instance, under IAssertionSystem
// and its own type. The container must already hold AssertionSystemSettings
// (bound by the DebugSettings installer, their one binding place) and the
// analytics entry point.
namespace kernel {

class DiContainer;

class DiAssertionSystemInstaller {
public:
    static void InstallBindings(DiContainer& container);
};

}  // namespace kernel
