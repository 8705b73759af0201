/*
 * Binds the ranking settings, one controller built from them, and two further ways to reach that
 * controller: its interface and a JSON model reference.
 */
#include "liveops/ranking/DIRankingInstaller.h"

#include "kernel/di/DiContainer.h"
#include "kernel/json/JsonModelRef.h"
#include "liveops/ranking/RankingController.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneFields.h"
#include "server/calls/CallFactory.h"

namespace Game {

void DIRankingInstaller::Deserialize(platform::SceneFields& fields) {
    Installer::Deserialize(fields);
    // The current settingsAsset is passed as the default, so a scene without the field keeps it.
    settingsAsset = fields.String("settings", settingsAsset);
}

void DIRankingInstaller::InstallBindings(kernel::DiContainer& container) {
    using kernel::DiContainer;
    // Settings bound earlier take precedence. Without a running engine there is no content root to
    // load from, so default settings are bound.
    if (!container.HasBinding<corebase::RankingSettings>()) {
        auto* engine = platform::Engine::TryCurrent();
        container.BindInstance(engine ? corebase::RankingSettings::Load(engine->contentRoot(), settingsAsset)
                                      : std::make_shared<corebase::RankingSettings>());
    }
    // The settings are required and bound above, while the call factory is optional.
    container.Bind<RankingController>()
        .FromMethod<RankingController>([](DiContainer& c) {
            return std::make_shared<RankingController>(c.Resolve<corebase::RankingSettings>(),
                                                       c.TryResolve<server::CallFactory>());
        })
        .AsSingle()
        .NonLazy();
    // Resolves to the controller bound above instead of creating a second one.
    container.Bind<corebase::IRankingController>().FromResolve<RankingController>();
    container.Bind<kernel::JsonModelRef>().WithId("rankingData").FromMethod<kernel::JsonModelRef>([](DiContainer& c) {
        return std::make_shared<kernel::JsonModelRef>(kernel::JsonModelRef::Of(c.Resolve<RankingController>()));
    }).AsSingle();
}

}  // namespace Game
