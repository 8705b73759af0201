#pragma once
// The bundle repository's self-test (scene "TestBundles"): the bundle built
// into the data folder, then its copy on the game server's storage endpoint,
// must each give the object "redGoldIcon", whose sprite renderer draws
// "GoldIcon". The local bundle is freed and the download cache cleared before
// the remote check loads the bundle of the same name again. The bundles are
// built by tools/make-test-bundles.py; their hashes and checksums are these.
#include <memory>
#include <string>
#include <vector>

#include "kernel/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace presentation {
class BundleRepository;
}

namespace devtools {

// The game server the self-tests that need one reach, bound in the project
// container by the runner: its base address, "http://127.0.0.1:PORT/".
struct SelfTestServer {
    std::string baseUrl;
    // Where it serves asset bundles by name.
    std::string StorageUrl() const { return baseUrl + "storage/bundles"; }
};

class TestBundles : public platform::Component {
public:
    static constexpr const char* kBundleName = "demobundle-editor";
    static constexpr const char* kLocalHash = "6bcd50c24a9a46f12d309e94612f5469";
    static constexpr uint32_t kLocalCrc = 1301968630;
    static constexpr const char* kRemoteHash = "6bcd50c24a9a46f12d309e94612f5469";
    static constexpr uint32_t kRemoteCrc = 1301968630;

    void Start() override;

private:
    void CheckLocal();
    void CheckRemote();
    // Whether the repository's "redGoldIcon" draws the sprite "GoldIcon".
    static bool HoldsTheIcon(presentation::BundleRepository& repository);
    std::shared_ptr<presentation::BundleRepository> Repository(const std::string& url, const char* hash, uint32_t crc);

    std::shared_ptr<presentation::BundleRepository> local_, remote_;
};

}  // namespace devtools

namespace kernel {
class IMessageBus;
}
namespace platform {
class GameObject;
}
namespace presentation {
class IAssetProvider;
}

namespace devtools {

// A bench of the asset provider: every maxTime seconds (once more than that
// has added up) it places a copy of the chosen asset under `parent`; key 1
// publishes the scene-exit event (the provider then lets go of what it marked
// for that), key 2 unloads the asset of the last copy by its name and forgets
// the copy, which stays in the scene. It reports nothing.
class AtlasBundleTester : public platform::Component, public kernel::IInjectable {
public:
    enum class AssetName { redGoldIcon, goldIcon, Slime_Blue };

    std::shared_ptr<presentation::IAssetProvider> assetProvider;
    std::shared_ptr<kernel::IMessageBus> bus;
    float maxTime = 5;
    platform::Ref<platform::GameObject> parent;
    AssetName asset = AssetName::redGoldIcon;
    float time = 0;
    std::vector<platform::Ref<platform::GameObject>> gos;

    static const char* NameOf(AssetName asset);
    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Update() override;
};

}  // namespace devtools
