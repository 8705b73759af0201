/*
 * Stands in for the two look-ups that lead from an asset to its bundle: the preferences turn an
 * asset name into a bundle name, and the bundle models turn that into an address, hash and
 * checksum. The fixture writes matching content to a temporary folder and fills both maps, which
 * stay public so that tests can redirect an asset or spoil a descriptor.
 */
#pragma once
// Content of the asset tests: an atlas, built-in sprites and templates, and
// one bundle folder "icons" described by the static data and the preferences.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "PresentationTestSupport.h"
#include "platform/assets/AssetBundle.h"
#include "presentation/assets/BundleSources.h"

namespace assettest {

struct FakePreferences : presentation::IPreferenceReader {
    std::map<std::string, std::string> values;
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        auto it = values.find(key);
        return it == values.end() ? defaultValue : it->second;
    }
};

struct FakeBundleModels : presentation::IBundleModelSource {
    std::map<std::string, presentation::BundleDescriptor> bundles;
    std::optional<presentation::BundleDescriptor> GetBundleModel(const std::string& name) override {
        auto it = bundles.find(name);
        if (it == bundles.end()) return std::nullopt;
        return it->second;
    }
};

// Parse returns an optional that is dereferenced unchecked, so the text must stay a valid hash.
// The manifest and the descriptor both use this value.
const platform::Hash128 kIconsHash = *platform::Hash128::Parse("0123456789abcdef0123456789abcdef");

class AssetFixture : public testsupport::PresentationFixture {
protected:
    AssetFixture() {
        engine.CreateScene("Main");
        // The repeated icon_add lets the atlas tests see which entry of a name wins. The overlap
        // with the built-in list below is needed too: shared_icon is also in the atlas and
        // bundled_icon also in the bundle.
        content.Write("templates/SpriteAtlas.json",
                      R"({"components": [{"type": "Atlas", "spritesData": ["icon_add", "shared_icon", "icon_add"]}]})");
        content.Write("sprites.json", R"({"sprites": ["shared_icon", "Icons/Big_Icon", "bundled_icon", "icon_box"]})");
        content.Write("templates/Fx/Spark.json", R"({"name": "Spark"})");
        content.Write("bundles/icons/sprites.json", R"({"sprites": ["bundled_icon", "redgoldicon"]})");
        content.Write("bundles/icons/templates/Slime_Blue.json", R"({"name": "Slime_Blue"})");
        platform::AssetBundles::WriteManifest(content.root() + "/bundles/icons", "icons", kIconsHash);
        // The checksum is computed from the folder, so this comes after the bundle's files and
        // manifest are written. Content added to the bundle later would need a new checksum.
        models->bundles["icons"] = {"file://" + content.root() + "/bundles/icons", kIconsHash,
                                    platform::AssetBundles::ComputeCrc(content.root() + "/bundles/icons")};
        // Keys are in lower case, even for the template Slime_Blue, because bundle look-ups lower
        // the asset name first.
        for (const char* asset : {"bundled_icon", "redgoldicon", "slime_blue"}) preferences->values[asset] = "icons";
    }
    size_t OpenBundles() const { return platform::AssetBundles::Current().LoadedBundles().size(); }

    // These initialisers run before the constructor's body, which already fills both maps,
    // although they are declared below it.
    std::shared_ptr<FakePreferences> preferences = std::make_shared<FakePreferences>();
    std::shared_ptr<FakeBundleModels> models = std::make_shared<FakeBundleModels>();
};

}  // namespace assettest
