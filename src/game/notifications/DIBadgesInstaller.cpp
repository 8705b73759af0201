#include "game/notifications/DIBadgesInstaller.h"

#include "game/notifications/BadgesDispatcher.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneFields.h"

namespace quorvanta {

namespace {

// No games service on this device: nobody signs in, so nothing is reported.
class NoGamesService : public IGamesService {
public:
    bool IsSignedIn() const override { return false; }
    void ReportProgress(const std::string&, double, std::function<void(bool)> done) override {
        if (done) done(false);
    }
    void IncrementAchievement(const std::string&, int, std::function<void(bool)> done) override {
        if (done) done(false);
    }
};

}  // namespace

void DIBadgesInstaller::Deserialize(platform::SceneFields& fields) { settings = fields.String("settings", settings); }

void DIBadgesInstaller::InstallBindings(kernel::DiContainer& container) {
    using kernel::DiContainer;
    if (!container.HasBinding<IGamesService>()) container.Bind<IGamesService>().To<NoGamesService>().AsSingle();
    container.Bind<IBadges>()
        .FromMethod<IBadges>([asset = settings](DiContainer&) {
            return AndroidBadges::Load(platform::Engine::Current().contentRoot(), asset);
        })
        .AsSingle()
        .NonLazy();
    container.Bind<BadgesDispatcher>()
        .FromMethod<BadgesDispatcher>([](DiContainer& c) {
            auto badges = c.Resolve<IBadges>();
            auto gamesService = c.Resolve<IGamesService>();
            // The dispatcher holds both by reference: its owner keeps them alive.
            return std::shared_ptr<BadgesDispatcher>(new BadgesDispatcher(*badges, *gamesService),
                                                     [badges, gamesService](BadgesDispatcher* d) { delete d; });
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace quorvanta
