/*
 * Wires the asset provider as a single, eagerly made instance whose factory picks its sources when
 * it runs. Each source is resolved on its own, so one may come from a direct binding and the other
 * from the data layer.
 */
#include "presentation/assets/DIBundleInstaller.h"

#include "presentation/assets/AssetManager.h"
#include "presentation/assets/DataBundleSources.h"

namespace presentation {

void DIBundleInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<IAssetProvider>()
        .FromMethod<AssetManager>([](kernel::DiContainer& c) {
            // Sources bound as such win; otherwise the data layer's, when bound.
            auto bundles = c.TryResolve<IBundleModelSource>();
            // The adapter is made only when no direct source was found and the static model
            // exists; otherwise `bundles` may stay null, and the bundle link then finds no
            // descriptors.
            if (auto staticModel = c.TryResolve<corebase::IGameStaticModel>(); !bundles && staticModel)
                bundles = std::make_shared<StaticModelBundleSource>(staticModel);
            auto preferences = c.TryResolve<IPreferenceReader>();
            if (auto store = c.TryResolve<platform::IPreferenceStore>(); !preferences && store)
                preferences = std::make_shared<PreferenceStoreReader>(store);
            return std::make_shared<AssetManager>(c.TryResolve<kernel::IMessageBus>(), bundles, preferences);
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace presentation
