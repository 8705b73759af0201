/*
 * Fills a component registry with the platform's own component types, so that scene data can
 * create them by name, and with two named methods that act on a component already made. The caller
 * passes the registry in and must run this before anything looks those names up. Each type's
 * header is included because its factory constructs the concrete class.
 */
#include "platform/PlatformComponents.h"

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/MeshShape.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics.h"
#include "platform/Renderer.h"
#include "platform/UiElement.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiGameEventListener.h"
#include "platform/ui/UiScrollList.h"

namespace platform {

void RegisterPlatformComponents(ComponentRegistry& registry) {
    // The text is the name a scene file gives under "type"; changing it here without changing the
    // scenes leaves their components unknown.
    registry.Register<UiElement>("UiElement");
    registry.Register<Camera>("Camera");
    registry.Register<MeshShape>("MeshShape");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<RectMask>("RectMask");
    registry.Register<Label>("Label");
    registry.Register<Image>("Image");
    registry.Register<Slider>("Slider");
    registry.Register<Button>("Button");
    registry.Register<UiScrollList>("UiScrollList");
    registry.Register<UiScrollCell>("UiScrollCell");
    registry.Register<UiGameEventListener>("UiGameEventListener");
    registry.Register<PointerInputModule>("PointerInputModule");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<Animator>("Animator");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<Renderer>("Renderer");
    registry.Register<BoxCollider>("BoxCollider");

    // Builds the handler for one direction, fixed by the captured flag. The handler ignores its
    // string argument, and returns false without acting when the component is not a UiElement.
    auto element = [](bool show) {
        return [show](Component& c, const std::string*) {
            auto* e = dynamic_cast<UiElement*>(&c);
            if (e && show) e->Show(true);
            if (e && !show) e->Hide(true);
            return e != nullptr;
        };
    };
    // Both handlers ask for the animated form, so an element with a positive animationDuration
    // finishes later, not within the call.
    registry.RegisterMethod("Show", element(true));
    registry.RegisterMethod("Hide", element(false));
}

}  // namespace platform
