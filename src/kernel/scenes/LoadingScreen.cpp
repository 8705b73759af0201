/*
 * Tracks loading progress, calling the virtual RefreshProgressUI after each change made through
 * its methods, and tells the kernel when the show animation has ended.
 */
#include "kernel/scenes/LoadingScreen.h"

#include "kernel/Kernel.h"

namespace kernel {

void LoadingScreen::Inject(DiContainer& /*container*/) { kernel = Kernel::instance(); }

void LoadingScreen::SetProgress(float newProgress) {
    progress = newProgress;
    RefreshProgressUI();
}

void LoadingScreen::AddProgress(float newProgress) {
    progress += newProgress;
    RefreshProgressUI();
}

void LoadingScreen::OnInAnimationStart() {
    progress = 0;
    RefreshProgressUI();
}

void LoadingScreen::OnInAnimationFinish() {
    // Covers a screen that was not injected, or was injected before the kernel instance existed.
    if (!kernel) kernel = Kernel::instance();
    if (auto* k = kernel.Get()) k->MarksLoadingScreenAsShown();
}

void LoadingScreen::OnOutAnimationStart() { loadingMenu.Reset(); }

}  // namespace kernel
