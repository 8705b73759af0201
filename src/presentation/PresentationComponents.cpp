#include "presentation/PresentationComponents.h"

#include "platform/ComponentRegistry.h"
#include "presentation/assets/Atlas.h"
#include "presentation/assets/DIBundleInstaller.h"
#include "presentation/mvc/DIControllerInstaller.h"
#include "presentation/mvc/GenericPooledController.h"
#include "presentation/mvc/PooledByTypeController.h"
#include "presentation/pools/ObjectPool.h"
#include "presentation/pools/PooledParticle.h"
#include "presentation/pools/SceneObjectPools.h"
#include "presentation/pools/TaskLoadObjectPool.h"

namespace presentation {

void RegisterPresentationComponents(platform::ComponentRegistry& registry) {
    registry.Register<Pools::ObjectPool>("Pools.ObjectPool");
    registry.Register<quorvanta::ObjectPool>("quorvanta.ObjectPool");
    registry.Register<quorvanta::WorldObjectPool>("WorldObjectPool");
    registry.Register<quorvanta::WidgetPool>("WidgetPool");
    registry.Register<quorvanta::TaskLoadObjectPool>("TaskLoadObjectPool");
    registry.Register<quorvanta::PooledParticle>("PooledParticle");
    registry.Register<quorvanta::UIPooledParticle>("UIPooledParticle");
    registry.Register<quorvanta::Particle>("Particle");
    registry.Register<GenericPooledController>("GenericPooledController");
    registry.Register<PooledByTypeController>("PooledByTypeController");
    registry.Register<DIControllerInstaller>("DIControllerInstaller");
    registry.Register<Atlas>("Atlas");
    registry.Register<DIBundleInstaller>("DIBundleInstaller");
}

}  // namespace presentation
