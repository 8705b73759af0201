/*
 * Finds an asset's bundle through the preferences, opens that bundle on demand and hands the asset
 * out, or passes the request down the chain. Resolve and UnloadResource keep the open-bundle
 * counts in step, while the exit list remembers which counted assets to release when the scene
 * ends. Dispose drops all open bundles whatever their counts.
 */
#include "presentation/assets/FromBundleProvider.h"

#include "kernel/extensions/StringExtensions.h"
#include "platform/core/Log.h"
#include "platform/device/PreferenceStore.h"

namespace presentation {

namespace {
std::string Lower(const std::string& s) { return kernel::StringExtensions::ToLower(s); }
}  // namespace

FromBundleProvider::FromBundleProvider(std::shared_ptr<kernel::IMessageBus> messageBus,
                                       std::shared_ptr<IBundleModelSource> bundleModels,
                                       std::shared_ptr<IPreferenceReader> preferenceReader, AssetProvider* next)
    : AssetProvider(next),
      bus(std::move(messageBus)),
      gameModel(std::move(bundleModels)),
      preferences(std::move(preferenceReader)) {
    // The bus calls back into this object, so the connection is kept as a member and ends with it.
    // Without a bus, exit-scene assets stay counted until they are unloaded or the provider is
    // disposed.
    if (bus) exitSceneConnection_ = bus->Connect<ExitSceneEvent, &FromBundleProvider::OnExitScene>(this);
}

FromBundleProvider::~FromBundleProvider() = default;  // the connection unsubscribes

void FromBundleProvider::Unsubscribe() {
    exitSceneConnection_.Disconnect();
}

// An asset "ui/icon_add.png" in bundle "icons" is stored as "icon_add" -> "icons". If two bundles
// hold the same file name, the one recorded last wins.
void FromBundleProvider::RecordBundleAssets(platform::IPreferenceStore& preferences, platform::AssetBundle& bundle,
                                            const std::string& bundleName) {
    for (const auto& asset : bundle.GetAllAssetNames())
        preferences.SetString(kernel::StringExtensions::FileNameWithoutExtension(asset), bundleName);
}

// Empty means that no bundle is known for the asset, or that there are no preferences to ask.
std::string FromBundleProvider::BundleOf(const std::string& assetName) const {
    return preferences ? preferences->GetString(assetName, "") : std::string();
}

platform::Object* FromBundleProvider::ProvideResourceByName(const platform::AssetType& type,
                                                            const std::string& resourceName, bool closeBundle,
                                                            CleanType cleanType) {
    std::string name = Lower(resourceName);
    bool counted = false;
    platform::Object* found = Resolve(type, name, closeBundle, counted);
    // Any failure in Resolve ends here, whether no bundle is recorded, it couldn't be opened or it
    // lacks the asset, so a built-in asset can still stand in.
    if (!found && nextProvider) return nextProvider->ProvideResourceByName(type, resourceName, closeBundle, cleanType);
    // One entry is added per counted request, so an asset asked for twice is released twice on
    // exit and the count balances.
    if (counted && cleanType == CleanType::ON_EXIT_SCENE) toCleanOnExitSceneBundles.push_back(name);
    return found;
}

platform::Object* FromBundleProvider::Resolve(const platform::AssetType& type, const std::string& assetName,
                                              bool closeBundle, bool& counted) {
    std::string bundleName = BundleOf(assetName);
    if (bundleName.empty()) return nullptr;
    // A record whose bundle no longer exists is treated as not open; the bundle is then loaded
    // anew and the record may be overwritten below.
    if (auto open = openedBundles.find(bundleName); open != openedBundles.end() && open->second.bundle) {
        platform::Object* asset = open->second.bundle->LoadAsset(assetName, type);
        // With closeBundle the asset is lent from the open bundle without a count, so it goes when
        // the last counted asset is released.
        if (asset && !closeBundle) {
            ++open->second.assetsCount;
            counted = true;
        }
        return asset;
    }
    auto descriptor = gameModel ? gameModel->GetBundleModel(bundleName) : std::nullopt;
    if (!descriptor) {
        platform::Log::Error("#AssetManager# No bundle '" + bundleName + "' in the game data for asset " + assetName);
        return nullptr;
    }
    std::string error;
    platform::AssetBundle* bundle =
        platform::AssetBundles::Current().LoadFromAddress(descriptor->URL, descriptor->HASH, descriptor->CRC, &error);
    if (!bundle) {
        platform::Log::Error("#AssetManager# Bundle '" + bundleName + "' couldn't be opened: " + error);
        return nullptr;
    }
    platform::Object* asset = bundle->LoadAsset(assetName, type);
    if (!asset) {
        bundle->Unload(true);  // opened for nothing: not left open
        return nullptr;
    }
    if (closeBundle) {
        // Closes the bundle but keeps the asset just loaded, which the caller is about to receive;
        // unloading with true would take it along.
        bundle->Unload(false);
    } else {
        // The count starts at 1 for this asset. A second counted request makes it 2, and two
        // UnloadResource calls bring it to 0 and unload the bundle.
        openedBundles[bundleName] = {bundle, 1};
        counted = true;
    }
    return asset;
}

bool FromBundleProvider::UnloadResource(const std::string& name) {
    std::string assetName = Lower(name);
    // Accepts the name of an instantiated copy: "FX_Spark(Clone)" becomes "fx_spark", the key its
    // bundle is recorded under.
    if (auto clone = assetName.find("(clone)"); clone != std::string::npos) assetName.resize(clone);
    // Resolve stores no record under an empty bundle name, so an asset without a bundle finds
    // nothing here and goes to the next provider under its original name.
    auto open = openedBundles.find(BundleOf(assetName));
    if (open == openedBundles.end()) return AssetProvider::UnloadResource(name);
    BundleData& data = open->second;
    if (data.assetsCount > 0) --data.assetsCount;
    if (data.assetsCount == 0) {
        if (auto* bundle = data.bundle.Get()) bundle->Unload(true);
        openedBundles.erase(open);
    }
    return true;
}

void FromBundleProvider::OnExitScene(const ExitSceneEvent&) {
    // The list is taken out before the loop, so names added while assets are being released would
    // wait for the next exit. The clear is needed because a moved-from vector has no guaranteed
    // content.
    auto names = std::move(toCleanOnExitSceneBundles);
    toCleanOnExitSceneBundles.clear();
    for (const auto& name : names) UnloadResource(name);
}

void FromBundleProvider::Dispose() {
    for (auto& [name, data] : openedBundles)
        if (auto* bundle = data.bundle.Get()) bundle->Unload(true);
    openedBundles.clear();
    Unsubscribe();
}

}  // namespace presentation
