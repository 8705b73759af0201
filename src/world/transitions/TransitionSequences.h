#pragma once
// The three full-screen sequences the game controller plays at its big
// moments: the fruit evolution of a farm, the prestige, and receiving ancient
// seeds. Each blocks the game (music muted, the controller stopped, every
// touch filtered out of the UI and the map), plays its effects, sounds and
// transition screen step by step on game time, counts the seeds up, and gives
// the game back at its last step. A sequence that is stopped part-way leaves
// the game blocked; the next sequence gives it back.
#include "game/ITransitionSequences.h"
#include "platform/scene/GameObject.h"
#include "world/transitions/TransitionStage.h"

namespace presentation {
class FilteredInputModule;
}

namespace quorvanta {

class GameController;
class IGameScreens;
class ObjectPool;
class ISeedsLoadingScreen;
class ITransitionLoadingScreen;

class TransitionSequences : public ITransitionSequences {
public:
    // The name no object bears: while it is the allowed object, every touch is filtered out.
    static constexpr const char* kNoObject = "dsgagdfsgdfsgdfsgdfsgdfsg";
    static constexpr int kInvalidSelection = 10;  // SelectController::eType::INVALID

    struct Collaborators {
        GameController* controller = nullptr;
        ITransitionSounds* sounds = nullptr;
        presentation::FilteredInputModule* input = nullptr;
        ISelectionFilter* selection = nullptr;
        ObjectPool* worldPool = nullptr;
        ObjectPool* widgetPool = nullptr;
        IGameScreens* screens = nullptr;
        ITransitionWorld* world = nullptr;
    };

    void Setup(const Collaborators& collaborators) { c_ = collaborators; }

    platform::Routine DoShowEvolutionLoading(FarmModel& farm) override;
    platform::Routine DoShowPrestigeLoading(double seedsEarned, double oldSeeds) override;
    platform::Routine DoShowArcaneLoading(double arcaneSeedsEarned, double oldArcaneSeeds) override;

    bool blocked() const { return blocked_; }

private:
    void Block();
    void Unblock(ITransitionLoadingScreen* screen);
    // Sets the two seed counts of the screen, when it is loaded.
    static void SetSeeds(ISeedsLoadingScreen* screen, double totalSeeds, double seedsEarned);
    platform::GameObject* PlayEffect(ObjectPool* pool, const char* name);
    platform::GameObject* PlayEffectOnBelt(const char* name, platform::GameObject* belt);
    void ReturnEffect(platform::GameObject* effect);
    platform::Routine CountSeeds(ISeedsLoadingScreen* screen, double seedsEarned, double oldSeeds);
    void PlaySound(const char* name);

    Collaborators c_;
    bool blocked_ = false;
    bool musicWasUnmuted_ = false;
};

}  // namespace quorvanta
