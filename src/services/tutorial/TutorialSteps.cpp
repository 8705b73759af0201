/*
 * The steps that act on the game look up the controller on the graph's owner object when they are
 * entered, work through it and call Finish so the graph can move on. Progress, the tracking level,
 * the input module and the analytics provider are all reached through that controller, so steps
 * affect later ones by way of it. A filter set by FilterInput stays on the input module after that
 * step finishes; UnfilterInput or FinishTutorial takes it off.
 */
#include "services/tutorial/TutorialSteps.h"

#include "kernel/analytics/AnalyticsEvents.h"
#include "platform/fsm/FsmActionRegistry.h"
#include "platform/fsm/StateMachine.h"
#include "platform/scene/GameObject.h"
#include "presentation/FilteredInputModule.h"
#include "server/account/UserModel.h"

namespace services {

TutorialController* FindTutorialController(const platform::FsmAction& action) {
    platform::GameObject* owner = action.owner();
    return owner ? owner->GetComponent<TutorialController>() : nullptr;
}

// Resetting leaves the object name unset, which is not the same as FilterInput's default, where a
// name (kNoObject) is set.
void ClearInputFilter(presentation::FilteredInputModule& module) {
    module.clickableObject.reset();
    module.clickableWithoutCallbackObjects.reset();
    module.onTouchHandled = nullptr;
    module.onTouchUnhandled = nullptr;
}

TutorialController* ResumableTutorialStep::Controller() const { return FindTutorialController(*this); }

bool ProgressResumeStep::ShouldResume() const {
    TutorialController* controller = Controller();
    if (!controller) return false;
    const int progress = controller->GetProgress();
    // The finished level is tested separately, so a finished tutorial does not resume even under a
    // large maxProgressLevel. With maxProgressLevel 2, an unfinished progress of 2 resumes and 3
    // does not.
    return progress != TutorialController::COMPLETED_PROGRESS_LEVEL && progress <= maxProgressLevel;
}

void SetTutorialProgress::OnEnter() {
    if (TutorialController* controller = FindTutorialController(*this)) controller->SetProgress(progressLevel);
    Finish();
}

void TrackTutorialStep::OnEnter() {
    TutorialController* controller = FindTutorialController(*this);
    if (controller) {
        const int tracked = controller->GetTrackingProgress();
        // Entering a step again, or one with a lower number, reports nothing: with tracked at 3,
        // steps 1 to 3 fall through to Finish.
        if (tracked < tutorialStep) {
            if (controller->analyticsProvider)
                for (int n = tracked + 1; n <= tutorialStep; ++n) {
                    // Step numbers that were jumped over are reported too: from tracked 3 to step
                    // 6 the loop sends 4, 5 and 6, one event each.
                    kernel::DesignEvent step(std::to_string(n), std::nullopt,
                                             std::vector<std::string>{"Tutorial", controller->tutorialId}, 0.0f);
                    controller->analyticsProvider->SendEvent(&step);
                }
            // The level is raised even without an analytics provider, so steps passed in that time
            // are not sent later.
            controller->SetTrackingProgress(tutorialStep);
        }
    }
    Finish();
}

void FinishTutorial::OnEnter() {
    controller_ = FindTutorialController(*this);
    Finish();
    DoFinishTutorial();
}

void FinishTutorial::DoFinishTutorial() {
    TutorialController* controller = controller_.Get();
    // Without a controller nothing is cleared or stored, and the hook is not called either.
    if (!controller) return;
    if (presentation::FilteredInputModule* input = controller->inputModule.Get()) ClearInputFilter(*input);
    if (controller->userModel) {
        controller->userModel->currentTutorialId.clear();
        controller->userModel->isTutorialRunning = false;
    }
    controller->SetProgress(TutorialController::COMPLETED_PROGRESS_LEVEL);
    controller->TrackTutorialCompletion();
    if (onFinished_) {
        auto hook = onFinished_;  // the hook stops the graph, which leaves this step
        hook();
    }
}

void FilterInput::OnEnter() {
    TutorialController* controller = FindTutorialController(*this);
    presentation::FilteredInputModule* input = controller ? controller->inputModule.Get() : nullptr;
    if (input) {
        input->clickableObject = clickableObject;
        input->clickableWithoutCallbackObjects = clickableWithoutCallbackObjects;
        // The module outlives the graph: the callbacks reach it through a handle.
        platform::Ref<TutorialController> owner(controller);
        // The graph is looked up at each touch and not captured, so the event goes to whichever
        // graph the controller has then, and is dropped when either is gone.
        auto send = [owner](const char* event) {
            if (TutorialController* c = owner.Get())
                if (platform::Fsm* g = c->graph()) g->SendEvent(event);
        };
        input->onTouchUnhandled = [send] { send(kTouchUnhandled); };
        input->onTouchHandled = [send] { send(kTouchHandled); };
    }
    Finish();
}

void UnfilterInput::OnEnter() {
    TutorialController* controller = FindTutorialController(*this);
    if (presentation::FilteredInputModule* input = controller ? controller->inputModule.Get() : nullptr)
        ClearInputFilter(*input);
    Finish();
}

void PlaySound::Parameters(platform::FsmParameters& p) {
    p.Text("soundName", soundName);
    p.Enum("category", category);
    p.Float("pitch", pitch);
    p.Enum("playMode", playMode);
    p.Enum("priority", priority);
}

void PlaySound::OnEnter() {
    TutorialController* controller = FindTutorialController(*this);
    if (presentation::AudioSystem* audio = controller ? controller->audioSystem.Get() : nullptr)
        audio->Play(soundName, category, pitch, playMode, priority);
    Finish();
}

void RegisterTutorialSteps(platform::FsmActionRegistry& registry) {
    registry.Register<ResumableTutorialStep>("ResumableTutorialStep");
    registry.Register<ProgressResumeStep>("ProgressResumeStep");
    registry.Register<SetTutorialProgress>("SetTutorialProgress");
    registry.Register<TrackTutorialStep>("TrackTutorialStep");
    registry.Register<FinishTutorial>("FinishTutorial");
    registry.Register<FilterInput>("FilterInput");
    registry.Register<UnfilterInput>("UnfilterInput");
    registry.Register<PlaySound>("PlaySound");
}

}  // namespace services
