#pragma once
// The transition sequences as the game scene plays them: the map and its
// camera through the map system, the music through the music system, and
// the scenes' effect pools taken when a sequence starts (the map scene's
// world pool and the UI's widget pool exist only once those scenes are
// loaded).
#include <memory>

#include "game/audio/MusicSystem.h"
#include "kernel/di/IInjectable.h"
#include "world/transitions/TransitionSequences.h"
#include "world/transitions/TransitionStage.h"

namespace quorvanta {

class MapSystem;

// The map the map system shows: its rebuild, the belt anchor of a farm slot
// and the zoom component on the map controller's game camera.
class MapTransitionWorld : public ITransitionWorld {
public:
    explicit MapTransitionWorld(MapSystem& map) : map_(map) {}

    void ClearMap() override;
    void RefreshMap() override;
    platform::GameObject* FarmBelt(int typeIndex) override;
    CameraScalerUtil* CameraScaler() override;

private:
    MapSystem& map_;
};

// The music's passing silence: the player's stored switch stays as it was.
class MusicTransitionSounds : public ITransitionSounds {
public:
    explicit MusicTransitionSounds(std::shared_ptr<MusicSystem> music) : music_(std::move(music)) {}

    bool IsMusicMuted() const override { return music_->IsMute(MusicSystem::ECategory::Music); }
    void MuteMusic() override { music_->MuteForTransition(MusicSystem::ECategory::Music); }
    void UnmuteMusic() override { music_->EndTransitionMute(MusicSystem::ECategory::Music); }
    void PlayUISound(const std::string& name) override { music_->PlayUISound({}, name); }

private:
    std::shared_ptr<MusicSystem> music_;
};

// The sequences with the scenes' current effect pools.
class SceneTransitionSequences : public TransitionSequences, public kernel::IInjectable {
public:
    void SetupInScene(const Collaborators& collaborators) { scene_ = collaborators; }
    // The game scene's controller, selection, screens and input from its
    // container, with the map and the music behind their adapters.
    void Inject(kernel::DiContainer& container) override;

    platform::Routine DoShowEvolutionLoading(FarmModel& farm) override;
    platform::Routine DoShowPrestigeLoading(double seedsEarned, double oldSeeds) override;
    platform::Routine DoShowArcaneLoading(double arcaneSeedsEarned, double oldArcaneSeeds) override;

private:
    void TakePools();

    Collaborators scene_;
    std::unique_ptr<MapTransitionWorld> world_;
    std::unique_ptr<MusicTransitionSounds> sounds_;
};

}  // namespace quorvanta
