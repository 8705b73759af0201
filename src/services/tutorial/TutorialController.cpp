/*
 * Runs one tutorial graph and keeps its progress. Enable scans the graph for the state to resume
 * at, marks the user model and starts the graph there; if nothing is left to resume, it records
 * completion instead. During the scan it hands finish steps a hook that stops the graph and tells
 * the starter. Progress is read from the dynamic model and written through a server call, and
 * SetProgress refuses to lower it.
 */
#include "services/tutorial/TutorialController.h"

#include "kernel/GameSettings.h"
#include "data/IGameDynamicModel.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "presentation/FilteredInputModule.h"
#include "presentation/audio/AudioSystem.h"
#include "server/account/UserModel.h"
#include "server/calls/AccountCalls.h"
#include "server/calls/CallFactory.h"
#include "services/tutorial/TutorialSteps.h"

namespace services {

void TutorialController::Deserialize(platform::SceneFields& fields) {
    fields.Ref("fsm", fsm);
    tutorialId = fields.String("tutorialId", tutorialId);
}

void TutorialController::Awake() {
    // A state machine set with the scene wins; only an empty reference is filled from the same
    // object.
    if (!fsm) fsm = gameObject()->GetComponent<platform::StateMachine>();
}

void TutorialController::Inject(kernel::DiContainer& container) {
    userModel = container.TryResolve<server::UserModel>("localplayer");
    if (auto input = container.TryResolve<presentation::FilteredInputModule>()) inputModule = input.get();
    analyticsProvider = container.TryResolve<kernel::IAnalyticsProvider>();
    gameDynamicModel = container.TryResolve<corebase::IGameDynamicModel>("localplayer");
    callFactory = container.TryResolve<server::CallFactory>();
    if (auto audio = container.TryResolve<presentation::AudioSystem>()) audioSystem = audio.get();
    _gameSettings = container.TryResolve<corebase::GameSettings>();
}

platform::Fsm* TutorialController::graph() const {
    platform::StateMachine* machine = fsm.Get();
    return machine ? &machine->fsm() : nullptr;
}

int TutorialController::ServerProgress(const std::string& id) const {
    // With no model the answer is -1, as for a level never stored, so a first level of 0 still
    // counts as progress.
    return gameDynamicModel ? gameDynamicModel->GetProgressLevel(id) : -1;
}

int TutorialController::GetProgress() const { return ServerProgress(progressId()); }

bool TutorialController::SetProgress(int progressLevel) {
    const int stored = GetProgress();
    // With 5 stored, levels 3 and 5 are refused and 7 is sent. Completion passes from any level
    // except itself, so true for it is given only while the stored level is not yet the completed
    // one.
    if (stored == COMPLETED_PROGRESS_LEVEL || (progressLevel != COMPLETED_PROGRESS_LEVEL && stored >= progressLevel))
        return false;
    DoSetProgress(progressLevel, progressId());
    return true;
}

void TutorialController::DoSetProgress(int level, const std::string& id) {
    auto call = callFactory ? callFactory->Create<server::CallProgressSet>() : nullptr;
    if (!call) {
        platform::Log::Error("#Tutorial# no call factory: the progress " + std::to_string(level) + " of " + id +
                             " is not sent");
        return;
    }
    call->Set("chapter", id);
    call->Set("current_level", level);
    call->Call(nullptr, nullptr);
}

int TutorialController::GetTrackingProgress() const { return ServerProgress(trackingProgressId()); }

bool TutorialController::SetTrackingProgress(int level) {
    if (GetTrackingProgress() >= level) return false;
    DoSetProgress(level, trackingProgressId());
    return true;
}

bool TutorialController::CanBeEnabled() const {
    // A graph its file could not give (logged when it was read) is no graph:
    // the tutorial then neither runs nor counts as finished.
    platform::Fsm* g = graph();
    if (!g || g->states().empty()) return false;
    const bool developmentBuild = platform::Application::Current().isDevelopmentBuild;
    // The switch counts only in development builds; a release build ignores it.
    if (developmentBuild && _gameSettings && _gameSettings->TUTORIAL_DISABLED) return false;
    if (auto* condition = gameObject()->GetComponent<ITutorialCondition>(); condition && !condition->CanEnableTutorial())
        return false;
    return GetProgress() != COMPLETED_PROGRESS_LEVEL;
}

bool TutorialController::IsEarlierValidResumableStep(platform::FsmAction* newStep,
                                                     const ResumableTutorialStep* previous) {
    auto* step = dynamic_cast<ResumableTutorialStep*>(newStep);
    if (!step || !step->ShouldResume()) return false;
    // Strictly smaller, so of two steps with the same number the one found first stays. A null
    // previous accepts any step that should resume.
    return !previous || step->tutorialStep < previous->tutorialStep;
}

OnTutorialFinished TutorialController::FinishHook() {
    // The hook is stored inside the graph's finish step and may run late, so it holds a reference
    // that can turn null instead of a bare pointer.
    platform::Ref<TutorialController> self(this);
    return [self] {
        TutorialController* controller = self.Get();
        if (!controller) return;
        if (platform::Fsm* g = controller->graph()) g->Stop();
        if (platform::StateMachine* machine = controller->fsm.Get()) machine->SetEnabled(false);
        controller->isRunning = false;
        if (controller->finishCallback) {
            auto callback = controller->finishCallback;  // the hook may set another one
            callback();
        }
    };
}

void TutorialController::Enable(bool forceEnable) {
    if (isRunning) return;
    platform::Fsm* g = graph();
    if (g && g->states().empty()) {
        platform::Log::Error("#Tutorial# " + tutorialId + ": its graph " + g->origin() +
                             " has no states; the tutorial does not run and its progress stays");
        // The starter is still told, so that it does not wait for a tutorial that cannot run.
        if (finishCallback) {
            auto callback = finishCallback;
            callback();
        }
        return;
    }
    const platform::FsmState* candidate = nullptr;
    const ResumableTutorialStep* earliest = nullptr;
    if (g) {
        for (const auto& state : g->states()) {
            // An empty state would pass as whole, and back() below is undefined on an empty list.
            if (state->actions.empty()) continue;
            bool whole = true;
            for (const auto& action : state->actions) {
                if (auto* finish = dynamic_cast<FinishTutorial*>(action.get())) {
                    finish->SetFinishCallback(FinishHook());
                    whole = false;
                    break;
                }
                // Every action of a state must qualify, and each is compared with the best earlier
                // state, not with its neighbours. If state A holds step 3 and a later state B
                // holds steps 1 and 2, all resumable, B replaces A and earliest becomes step 2,
                // its last action.
                if (!IsEarlierValidResumableStep(action.get(), earliest)) {
                    whole = false;
                    break;
                }
            }
            if (whole) {
                candidate = state.get();
                earliest = dynamic_cast<const ResumableTutorialStep*>(state->actions.back().get());
            }
        }
        // Forcing starts at the first state whatever the scan found; the scan still has to run, as
        // it gives out the finish hooks.
        if (forceEnable && !g->states().empty()) candidate = g->states().front().get();
    }
    if (candidate) {
        isRunning = true;
        if (userModel) {
            // Marked before the graph starts, so whatever a state does on entry already sees this
            // tutorial as the running one.
            userModel->isTutorialRunning = true;
            if (tutorialId == kMainTutorialId) userModel->wasMainTutorialShownThisSession = true;
            userModel->currentTutorialId = tutorialId;
        }
        fsm->SetEnabled(true);
        g->Start();
        g->SetState(candidate->name);
        return;
    }
    // Nothing is left to resume, so the tutorial counts as finished. The event depends on
    // SetProgress, so a tutorial already stored as completed is not reported twice.
    if (SetProgress(COMPLETED_PROGRESS_LEVEL)) TrackTutorialCompletion();
    if (finishCallback) {
        auto callback = finishCallback;
        callback();
    }
}

void TutorialController::Disable() {
    isRunning = false;
    // Another tutorial may have become the current one; its marks must survive when this one is
    // disabled. The finish callback is not called on this path.
    if (userModel && userModel->currentTutorialId == tutorialId) {
        userModel->isTutorialRunning = false;
        userModel->currentTutorialId.clear();
    }
    if (platform::StateMachine* machine = fsm.Get()) {
        machine->fsm().Stop();
        machine->SetEnabled(false);
    }
}

void TutorialController::TrackTutorialCompletion() {
    if (!analyticsProvider) return;
    kernel::TutorialCompletionEvent completion(tutorialId);
    completion.success = true;
    analyticsProvider->SendEvent(&completion);
}

// Looks for the lowest step that should still resume and skips it and all later ones: with step 1
// done and 2 and 3 open, 2 and 3 are skipped and 1 is left alone. Here a single step is enough;
// the whole state need not qualify as in Enable.
void TutorialController::SkipTutorial() {
    platform::Fsm* g = graph();
    if (!g) return;
    const ResumableTutorialStep* earliest = nullptr;
    FinishTutorial* finish = nullptr;
    for (const auto& state : g->states())
        for (const auto& action : state->actions) {
            if (!finish) finish = dynamic_cast<FinishTutorial*>(action.get());
            if (IsEarlierValidResumableStep(action.get(), earliest)) {
                earliest = dynamic_cast<const ResumableTutorialStep*>(action.get());
                break;
            }
        }
    // With no step left to resume at, every step counts as skipped.
    for (const auto& state : g->states())
        for (const auto& action : state->actions)
            if (auto* step = dynamic_cast<ResumableTutorialStep*>(action.get());
                step && (!earliest || step->tutorialStep >= earliest->tutorialStep))
                step->SkipTutorialStep();
    // Ending goes through the graph's own finish step, after the skipped steps have been dealt
    // with.
    if (finish) finish->DoFinishTutorial(*this);
}

}  // namespace services
