#pragma once
// Binds the assertion system as one shared instance, under IAssertionSystem
// and its own type. The container must already hold AssertionSystemSettings
// (from the debug settings asset) and the analytics entry point.
namespace kernel {

class DiContainer;

class DiAssertionSystemInstaller {
public:
    static void InstallBindings(DiContainer& container);
};

}  // namespace kernel
