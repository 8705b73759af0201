#pragma once
// The framework's tutorial steps: the progress steps (resume points, raising
// the progress level, analytics per step number, the finish) and the input
// filter and sound steps. Each finds the TutorialController on the graph's
// owner object; without one it does nothing and finishes.
#include <string>
#include <vector>

#include "platform/fsm/FsmAction.h"
#include "presentation/audio/AudioSystem.h"
#include "services/tutorial/TutorialController.h"

namespace platform {
class FsmActionRegistry;
}

namespace services {

// A point the tutorial may resume at; the base never resumes.
class ResumableTutorialStep : public platform::FsmAction {
public:
    int tutorialStep = -1;
    void Parameters(platform::FsmParameters& p) override { p.Int("tutorialStep", tutorialStep); }
    void Reset() override { tutorialStep = -1; }
    void OnEnter() override { Finish(); }
    virtual bool ShouldResume() const { return false; }
    virtual void SkipTutorialStep() {}

protected:
    TutorialController* Controller() const;
};

// Resumes while the progress is below the finish and at most maxProgressLevel.
class ProgressResumeStep : public ResumableTutorialStep {
public:
    int maxProgressLevel = 0;
    void Parameters(platform::FsmParameters& p) override {
        ResumableTutorialStep::Parameters(p);
        p.Int("maxProgressLevel", maxProgressLevel);
    }
    bool ShouldResume() const override;
};

class SetTutorialProgress : public platform::FsmAction {
public:
    int progressLevel = 0;
    void Parameters(platform::FsmParameters& p) override { p.Int("progressLevel", progressLevel); }
    void OnEnter() override;
};

// One design event per step number not reported yet, then the tracking level.
class TrackTutorialStep : public platform::FsmAction {
public:
    int tutorialStep = 0;
    void Parameters(platform::FsmParameters& p) override { p.Int("tutorialStep", tutorialStep); }
    void OnEnter() override;
};

class FinishTutorial : public platform::FsmAction {
public:
    void SetFinishCallback(OnTutorialFinished callback) { onFinished_ = std::move(callback); }
    void OnEnter() override;
    void OnExit() override { controller_ = nullptr; }
    // Clears the input filter and the account's tutorial flags, stores the
    // finish, reports the completion, then calls the hook.
    virtual void DoFinishTutorial();
    // For SkipTutorial: the finish worked with that controller.
    void DoFinishTutorial(TutorialController& controller) {
        controller_ = &controller;
        DoFinishTutorial();
    }

protected:
    platform::Ref<TutorialController> controller_;
    OnTutorialFinished onFinished_;
};

// Only the object named clickableObject takes taps (with the handled
// callback), those of the list take them without; every other tap is
// swallowed. The module's callbacks raise "OnTouchUnhandled" and
// "OnTouchHandled" in the graph.
class FilterInput : public platform::FsmAction {
public:
    static constexpr const char* kNoObject = "fdsagdfhgfdhdgasd";
    static constexpr const char* kTouchUnhandled = "OnTouchUnhandled";
    static constexpr const char* kTouchHandled = "OnTouchHandled";
    std::string clickableObject = kNoObject;
    std::vector<std::string> clickableWithoutCallbackObjects;
    void Reset() override {
        clickableObject = kNoObject;
        clickableWithoutCallbackObjects.clear();
    }
    void Parameters(platform::FsmParameters& p) override {
        p.Text("clickableObject", clickableObject);
        p.TextList("clickableWithoutCallbackObjects", clickableWithoutCallbackObjects);
    }
    void OnEnter() override;
};

class UnfilterInput : public platform::FsmAction {
public:
    void OnEnter() override;
};

class PlaySound : public platform::FsmAction {
public:
    using ECategory = presentation::AudioSystem::ECategory;
    using EPlayMode = presentation::AudioSystem::EPlayMode;
    using EPriority = presentation::AudioSystem::EPriority;
    std::string soundName;
    ECategory category = ECategory::None;
    float pitch = 1;
    EPlayMode playMode = EPlayMode::OneShot;
    EPriority priority = EPriority::Low;
    void Parameters(platform::FsmParameters& p) override;
    void OnEnter() override;
};

// The controller on the owner object of an action's graph; null when none.
TutorialController* FindTutorialController(const platform::FsmAction& action);
// Clears the input filter: no named object, no list, no callbacks.
void ClearInputFilter(presentation::FilteredInputModule& module);

void RegisterTutorialSteps(platform::FsmActionRegistry& registry);

}  // namespace services
