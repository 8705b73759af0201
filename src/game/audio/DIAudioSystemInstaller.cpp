#include "game/audio/DIAudioSystemInstaller.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"

namespace quorvanta {

void DIAudioSystemInstaller::Deserialize(platform::SceneFields& fields) { fields.Ref("audioSystem", audioSystem); }

void DIAudioSystemInstaller::InstallBindings(kernel::DiContainer& container) {
    if (auto* audio = audioSystem.Get()) {
        // The scene's objects are injected before they wake, and may ask for sounds then.
        audio->Initialize();
        container.Bind<presentation::AudioSystem>().FromInstance(audio).AsSingle();
    } else
        platform::Log::Error("DIAudioSystemInstaller '" + name() + "' has no AudioSystem set");
}

}  // namespace quorvanta
