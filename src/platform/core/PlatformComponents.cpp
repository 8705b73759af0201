/*
 * Fills a ComponentRegistry with the platform's component types and with two methods, Show and
 * Hide, each under a name string. The types are registered by template argument, while both
 * methods come from one lambda that builds a handler for the wanted direction.
 */
#include "platform/core/PlatformComponents.h"

#include "platform/fsm/StateMachine.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshShape.h"
#include "platform/graphics/Renderer.h"
#include "platform/input/Physics.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiGameEventListener.h"
#include "platform/ui/UiScrollList.h"

namespace platform {

void RegisterPlatformComponents(ComponentRegistry& registry) {
    // The name is a literal given apart from the type, so renaming a C++ class leaves its
    // registered name unchanged until it is edited here too.
    registry.Register<UiElement>("UiElement");
    registry.Register<StateMachine>("StateMachine");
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

    // Calling element returns the handler that gets registered. It captures show by value, since
    // the parameter is gone by the time the handler runs. The dynamic_cast also accepts classes
    // derived from UiElement; for another component the handler does nothing and returns false.
    // The string argument is ignored.
    auto element = [](bool show) {
        return [show](Component& c, const std::string*) {
            auto* e = dynamic_cast<UiElement*>(&c);
            if (e && show) e->Show(true);
            if (e && !show) e->Hide(true);
            return e != nullptr;
        };
    };
    registry.RegisterMethod("Show", element(true));
    registry.RegisterMethod("Hide", element(false));
}

}  // namespace platform
