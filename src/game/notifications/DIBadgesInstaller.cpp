/*
 * Reads one field from the scene and turns it into container bindings. Both factories run later,
 * when the container makes the instances, and the dispatcher's factory resolves the two services
 * bound before it.
 */
#include "game/notifications/DIBadgesInstaller.h"

#include "game/notifications/BadgesDispatcher.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneFields.h"

namespace quorvanta {

void DIBadgesInstaller::Deserialize(platform::SceneFields& fields) { settings = fields.String("settings", settings); }

void DIBadgesInstaller::InstallBindings(kernel::DiContainer& container) {
    using kernel::DiContainer;
    // Only a binding made before this call is noticed, so a real service must be bound earlier to
    // be used instead.
    if (!container.HasBinding<platform::IGamesService>())
        container.Bind<platform::IGamesService>().To<platform::UnavailableGamesService>().AsSingle();
    // The asset name is copied into the lambda, so the factory does not depend on this installer's
    // lifetime.
    container.Bind<IBadges>()
        .FromMethod<IBadges>([asset = settings](DiContainer&) {
            return AndroidBadges::Load(platform::Engine::Current().contentRoot(), asset);
        })
        .AsSingle()
        .NonLazy();
    container.Bind<BadgesDispatcher>()
        .FromMethod<BadgesDispatcher>([](DiContainer& c) {
            auto badges = c.Resolve<IBadges>();
            auto gamesService = c.Resolve<platform::IGamesService>();
            // The dispatcher holds both by reference: its owner keeps them alive.
            return std::shared_ptr<BadgesDispatcher>(new BadgesDispatcher(*badges, *gamesService),
                                                     [badges, gamesService](BadgesDispatcher* d) { delete d; });
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace quorvanta
