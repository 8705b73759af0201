#pragma once
// One link of the asset-provider chain: it answers from its own source or
// passes the request to the next provider.
#include <string>

#include "kernel/di/Lifecycle.h"
#include "presentation/assets/IAssetProvider.h"

namespace presentation {

class AssetProvider : public IAssetProvider, public kernel::IDisposable {
public:
    explicit AssetProvider(AssetProvider* next = nullptr) : nextProvider(next) {}
    using IAssetProvider::ProvideResourceByName;

    void Dispose() override {}
    platform::Object* ProvideResourceByName(const platform::AssetType& type, const std::string& name, bool closeBundle,
                                            CleanType cleanType) override {
        return nextProvider ? nextProvider->ProvideResourceByName(type, name, closeBundle, cleanType) : nullptr;
    }
    bool UnloadResource(const std::string& name) override {
        return nextProvider && nextProvider->UnloadResource(name);
    }

    AssetProvider* nextProvider;  // not owned
};

}  // namespace presentation
