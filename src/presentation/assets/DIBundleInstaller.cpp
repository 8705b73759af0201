#include "presentation/assets/DIBundleInstaller.h"

#include "presentation/assets/AssetManager.h"

namespace presentation {

void DIBundleInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<IAssetProvider>()
        .FromMethod<AssetManager>([](kernel::DiContainer& c) {
            return std::make_shared<AssetManager>(c.TryResolve<kernel::IMessageBus>(), c.TryResolve<IBundleModelSource>(),
                                                  c.TryResolve<IPreferenceReader>());
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace presentation
