#pragma once
// One tutorial: a graph of the state-machine runner (the StateMachine
// component `fsm`) and this controller on the same object. The controller
// decides whether the tutorial may run and at which state an interrupted one
// resumes (the earliest resume point whose steps all answer ShouldResume),
// keeps its progress level ("tutorial_" + id; 100000 once finished, -1 when
// none is stored; levels only grow) and its analytics tracking level
// ("tutorial_track_" + id), reports the completion, and calls the starter's
// finish hook when the tutorial ends.
//
// A graph that could not be read (its file missing or refused) leaves the
// tutorial unable to run and its progress as it was.
//
// The framework keeps the progress on the server ("Progress/Set", merged back
// into the dynamic model's progress records); a game may keep it elsewhere by
// overriding GetProgress and SetProgress. The steps of the graph find the
// controller on the graph's owner object (TutorialSteps.h).
#include <functional>
#include <memory>
#include <string>

#include "kernel/di/DiContainer.h"
#include "platform/fsm/StateMachine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace corebase {
class IGameDynamicModel;
struct GameSettings;
}  // namespace corebase
namespace kernel {
class IAnalyticsProvider;
}
namespace presentation {
class AudioSystem;
class FilteredInputModule;
}  // namespace presentation
namespace server {
class CallFactory;
class UserModel;
}  // namespace server

namespace services {

class FinishTutorial;
class ResumableTutorialStep;

using OnTutorialFinished = std::function<void()>;

// May veto a tutorial from another component of the controller's object.
class ITutorialCondition {
public:
    virtual ~ITutorialCondition() = default;
    virtual bool CanEnableTutorial() = 0;
};

class TutorialController : public platform::Component, public kernel::IInjectable {
public:
    static constexpr int COMPLETED_PROGRESS_LEVEL = 100000;
    static constexpr const char* kMainTutorialId = "Main";

    // Set with the scene; `fsm` defaults to the state machine on the same object.
    platform::Ref<platform::StateMachine> fsm;
    std::string tutorialId;

    // Injected.
    std::shared_ptr<server::UserModel> userModel;
    platform::Ref<presentation::FilteredInputModule> inputModule;
    std::shared_ptr<kernel::IAnalyticsProvider> analyticsProvider;
    std::shared_ptr<corebase::IGameDynamicModel> gameDynamicModel;
    std::shared_ptr<server::CallFactory> callFactory;
    platform::Ref<presentation::AudioSystem> audioSystem;
    std::shared_ptr<corebase::GameSettings> _gameSettings;

    bool isRunning = false;
    // Set by whoever starts the tutorial; called when it ends.
    OnTutorialFinished finishCallback;

    std::string progressId() const { return "tutorial_" + tutorialId; }
    std::string trackingProgressId() const { return "tutorial_track_" + tutorialId; }

    void Deserialize(platform::SceneFields& fields) override;
    void Awake() override;
    void Inject(kernel::DiContainer& container) override;

    virtual int GetProgress() const;
    virtual bool SetProgress(int progressLevel);
    virtual void ResetTutorial() {}
    virtual void SkipTutorial();

    void DoSetProgress(int level, const std::string& id);
    int GetTrackingProgress() const;
    bool SetTrackingProgress(int level);

    bool CanBeEnabled() const;
    bool IsTutorialCompleted() const { return GetProgress() == COMPLETED_PROGRESS_LEVEL; }
    void Enable(bool forceEnable);
    void Disable();
    void TrackTutorialCompletion();
    // The new step is a resumable step that should resume and comes before
    // the earliest one found so far (or there is none yet).
    static bool IsEarlierValidResumableStep(platform::FsmAction* newStep, const ResumableTutorialStep* previous);

    platform::Fsm* graph() const;

private:
    // Given to each FinishTutorial that the resume scan reaches.
    OnTutorialFinished FinishHook();
    int ServerProgress(const std::string& id) const;
};

}  // namespace services
