/*
 * Registers this layer's components with the platform's registry, pairing each C++ type with a
 * text name, and adds a few methods under names of their own. The names are plain literals, not
 * derived from the types, so renaming a class leaves its registered name unchanged, while editing
 * a literal changes what a lookup must ask for. Nothing registers itself: a new component here
 * needs its own line, and the function has to be called before those names are looked up.
 */
#include "presentation/PresentationComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "presentation/assets/Atlas.h"
#include "presentation/assets/DIBundleInstaller.h"
#include "presentation/audio/AudioSystem.h"
#include "presentation/kit/BasicButton.h"
#include "presentation/kit/CheckboxButton.h"
#include "presentation/kit/ConfirmationPopup.h"
#include "presentation/kit/IpadCanvasScaler.h"
#include "presentation/kit/QuorvantaBasicMenu.h"
#include "presentation/kit/QuorvantaBasicPopup.h"
#include "presentation/kit/QuorvantaButtonTween.h"
#include "presentation/kit/RadioButton.h"
#include "presentation/kit/ScrollingEffectMgr.h"
#include "presentation/kit/TextLocalize.h"
#include "presentation/mvc/DIControllerInstaller.h"
#include "presentation/mvc/GenericPooledController.h"
#include "presentation/mvc/PooledByTypeController.h"
#include "presentation/mvc/TaskInitControllers.h"
#include "presentation/pools/ObjectPool.h"
#include "presentation/pools/PooledParticle.h"
#include "presentation/pools/SceneObjectPools.h"
#include "presentation/pools/TaskLoadObjectPool.h"
#include "presentation/widgets/BoxAnimationHelper.h"
#include "presentation/widgets/LocalizedLogo.h"
#include "presentation/widgets/RotationAnimation.h"
#include "presentation/widgets/StartAnimation.h"
#include "presentation/widgets/ThermometerController.h"
#include "presentation/widgets/UpdateSortingLayerName.h"

namespace presentation {

void RegisterPresentationComponents(platform::ComponentRegistry& registry) {
    // Two different classes are called ObjectPool, one in Pools and one in another namespace.
    // Their registered names carry the namespace to keep them apart.
    registry.Register<Pools::ObjectPool>("Pools.ObjectPool");
    registry.Register<quorvanta::ObjectPool>("quorvanta.ObjectPool");
    // From here on most names drop the namespace, even for types that live in a nested one, so the
    // text cannot be worked out from the C++ name alone.
    registry.Register<quorvanta::WorldObjectPool>("WorldObjectPool");
    registry.Register<quorvanta::WidgetPool>("WidgetPool");
    registry.Register<quorvanta::TaskLoadObjectPool>("TaskLoadObjectPool");
    registry.Register<quorvanta::PooledParticle>("PooledParticle");
    registry.Register<quorvanta::UIPooledParticle>("UIPooledParticle");
    registry.Register<quorvanta::Particle>("Particle");
    registry.Register<GenericPooledController>("GenericPooledController");
    registry.Register<PooledByTypeController>("PooledByTypeController");
    // Another name that keeps its namespace prefix; a lookup without "game." would not match this
    // text.
    registry.Register<game::TaskInitControllers>("game.TaskInitControllers");
    registry.Register<DIControllerInstaller>("DIControllerInstaller");
    registry.Register<Atlas>("Atlas");
    registry.Register<DIBundleInstaller>("DIBundleInstaller");
    registry.Register<AudioSystem>("AudioSystem");
    registry.Register<ThermometerController>("ThermometerController");
    registry.Register<LocalizedLogo>("LocalizedLogo");
    registry.Register<UpdateSortingLayerName>("UpdateSortingLayerName");
    registry.Register<StartAnimation>("StartAnimation");
    registry.Register<RotationAnimation>("RotationAnimation");
    registry.Register<BoxAnimationHelper>("BoxAnimationHelper");
    registry.Register<BasicButton>("BasicButton");
    registry.Register<QuorvantaButtonTween>("QuorvantaButtonTween");
    registry.Register<IpadCanvasScaler>("IpadCanvasScaler");
    registry.Register<TextLocalize>("TextLocalize");
    registry.Register<ConfirmationPopup>("ConfirmationPopup");
    // A method's name is registered without its class; the member pointer is what ties it to
    // ConfirmationPopup. Renaming the C++ method means changing the pointer here, while the text
    // can stay so that existing bindings still match.
    registry.RegisterMethod("OnAcceptButtonClick", &ConfirmationPopup::OnAcceptButtonClick);
    registry.RegisterMethod("OnCancelButtonClick", &ConfirmationPopup::OnCancelButtonClick);
    registry.Register<QuorvantaBasicMenu>("QuorvantaBasicMenu");
    registry.Register<QuorvantaBasicPopup>("QuorvantaBasicPopup");
    registry.Register<RadioButton>("RadioButton");
    registry.Register<CheckboxButton>("CheckboxButton");
    registry.Register<ScrollingEffectMgr>("ScrollingEffectMgr");
    // These two belong to UpdateSortingLayerName, whose type is registered further up, not to the
    // component just above.
    registry.RegisterMethod("UpdateCanvases", &UpdateSortingLayerName::UpdateCanvases);
    registry.RegisterMethod("UpdateRenderers", &UpdateSortingLayerName::UpdateRenderers);
}

}  // namespace presentation
