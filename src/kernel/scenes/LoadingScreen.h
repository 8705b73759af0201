#pragma once
// Base of every loading screen: the kernel shows it while it changes the main
// scene, waits for the end of its show animation and feeds it the progress.
#include "kernel/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiElement.h"

namespace kernel {

class Kernel;

class LoadingScreen : public platform::Component, public platform::IUiAnimationListener, public IInjectable {
public:
    float progress = 0;
    platform::Ref<Kernel> kernel;
    // A menu that stays open through the scene change; cleared when the screen starts hiding.
    platform::Ref<platform::Component> loadingMenu;

    void Inject(DiContainer& container) override;

    void SetProgress(float newProgress);
    void AddProgress(float newProgress);

    void OnInAnimationStart() override;
    void OnInAnimationFinish() override;
    void OnOutAnimationStart() override;
    virtual void RefreshProgressUI() {}
};

class DefaultLoadingScreen : public LoadingScreen {};

}  // namespace kernel
