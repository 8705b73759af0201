#pragma once
// Binds the scene's audio system (set on the installer) for injection.
//
//   {"type": "DIAudioSystemInstaller", "audioSystem": "Audio"}
#include "kernel/di/Installer.h"
#include "presentation/audio/AudioSystem.h"

namespace quorvanta {

class DIAudioSystemInstaller : public kernel::Installer {
public:
    platform::Ref<presentation::AudioSystem> audioSystem;

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace quorvanta
