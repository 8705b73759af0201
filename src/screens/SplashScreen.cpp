/*
 * Shows how far the game scene has loaded and then enters it. The opening step finds the scene's
 * model and resets the view, and Update carries the model's progress to the bar. Unlock waits for
 * the current scene's enter tasks before entering both game scenes. Once the closing animation has
 * finished, the popups are hidden and the initial scene is unloaded.
 */
#include "screens/SplashScreen.h"

#include <algorithm>

#include "kernel/Kernel.h"
#include "kernel/scenes/SceneController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"

namespace quorvanta {
namespace {

// Both scenes are entered, but only the first one's progress is shown.
constexpr int kGameSceneId = 1;
constexpr int kGameSecondarySceneId = 2;

void SetText(platform::Ref<platform::Label>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

}  // namespace

void SplashScreen::Deserialize(platform::SceneFields& fields) {
    LoadingScreen::Deserialize(fields);
    fields.Ref("progressBar", progressBar);
    fields.Ref("enterButton", enterButton);
    fields.Object("popupError", [this](platform::GameObject* o) { popupError = o; });
    fields.Ref("popupErrorText", popupErrorText);
    fields.Ref("downloadingText", downloadingText);
    fields.Ref("versionLabel", versionLabel);
    fields.Ref("loginFailPopup", loginFailPopup);
    fields.Ref("forceUpdatePopup", forceUpdatePopup);
    fields.Ref("userID", userID);
}

void SplashScreen::Inject(kernel::DiContainer& container) {
    LoadingScreen::Inject(container);
    musicSystem = container.TryResolve<MusicSystem>();
    gameSettings = container.TryResolve<corebase::GameSettings>();
    staticModel = container.TryResolve<corebase::IGameStaticModel>();
}

// The opening step uses the services that Inject resolves.
void SplashScreen::OnInject() { OnInAnimationStart(); }

// Can still return null, so each caller checks the result.
kernel::Kernel* SplashScreen::TheKernel() {
    // The kernel of the same scene may be injected after this screen.
    if (!kernel) kernel = kernel::Kernel::instance();
    return kernel.Get();
}

void SplashScreen::OnInAnimationStart() {
    LoadingScreen::OnInAnimationStart();
    auto* k = TheKernel();
    // Without a kernel or settings this is null, and Update then leaves the bar alone.
    sceneModel = k && k->settings ? k->settings->GetSceneById(kGameSceneId) : nullptr;
    if (auto* button = enterButton.Get()) button->gameObject()->SetActive(false);
    if (auto* box = popupError.Get()) box->SetActive(false);
    lastProgress = 0;
    SetText(versionLabel, VersionText(gameSettings.get()));
    SetText(userID, staticModel ? staticModel->LocalUserId() : std::string());
    if (musicSystem) musicSystem->PlayMainTheme();
}

void SplashScreen::Update() {
    if (!sceneModel) return;
    // The bar does not move back: after 0.6, a reported 0.4 still shows 0.6.
    lastProgress = std::max(sceneModel->loadProgress, lastProgress);
    SetProgress(lastProgress);
}

void SplashScreen::RefreshProgressUI() {
    if (auto* bar = progressBar.Get()) bar->SetValue(progress);
}

void SplashScreen::Unlock(const std::string& text) {
    SetText(popupErrorText, text);
    // Ends an earlier wait, so repeated calls do not enter the scenes twice.
    StopRoutine(waitAndEnter_);
    waitAndEnter_ = StartRoutine(WaitAndEnter());
}

platform::Routine SplashScreen::WaitAndEnter() {
    auto* k = TheKernel();
    kernel::SceneController* controller = k && k->currentScene() ? k->currentScene()->sceneController() : nullptr;
    platform::Ref<kernel::TaskManager> enterTasks = controller ? controller->enterTasks : nullptr;
    if (!enterTasks) platform::Log::Warning("SplashScreen: the current scene has no enter tasks to wait for");
    // The handle is captured by value and tested each time, so a task manager that is absent, or
    // destroyed during the wait, ends the wait instead of blocking entry.
    co_await platform::WaitUntil([enterTasks] { return !enterTasks || enterTasks->bootCompleted(); });
    OnEnterButtonClick();
}

void SplashScreen::OnEnterButtonClick() {
    auto* k = TheKernel();
    if (!k) return;
    k->EnterScene(sceneModel, nullptr);
    k->EnterScene(kGameSecondarySceneId, nullptr);
}

void SplashScreen::ShowError(const std::string& text) {
    SetText(popupErrorText, text);
    if (auto* box = popupError.Get()) box->SetActive(true);
}

void SplashScreen::OnOutAnimationStart() {
    LoadingScreen::OnOutAnimationStart();
    if (musicSystem) {
        // Ends the main theme started at opening before another theme begins.
        musicSystem->StopMusic();
        musicSystem->PlayRandomTheme(true);
    }
}

void SplashScreen::OnOutAnimationFinish() {
    if (auto* popup = loginFailPopup.Get()) popup->Hide();
    if (auto* popup = forceUpdatePopup.Get()) popup->Hide();
    auto* k = TheKernel();
    // The initial scene comes from the kernel's settings; if it cannot be found, nothing is
    // unloaded.
    kernel::SceneModel* initial = k && k->settings ? k->settings->GetSceneById(k->settings->initialSceneId) : nullptr;
    platform::Log::Info("SplashScreen: hidden");
    if (initial) platform::Engine::Current().UnloadSceneAsync(initial->sceneName);
}

}  // namespace quorvanta
