/*
 * Loads an asset bundle from disk and then from the game server, checking the same icon both
 * times, and holds a separate bench that spawns copies of a provider's asset. In TestBundles the
 * remote check starts only from the completion of the local one, and both repositories are members
 * because the completion actions use them later. AtlasBundleTester works from Update: a timer adds
 * copies, and two keys send the scene-exit event or unload the newest one.
 */
#include "devtools/selftests/BundleSelfTests.h"

#include "devtools/selftests/IntegrationTest.h"
#include "devtools/SceneContainers.h"
#include "platform/assets/AssetBundle.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/input/Keyboard.h"
#include "platform/scene/SceneFields.h"
#include "presentation/assets/ExitSceneEvent.h"
#include "presentation/assets/IAssetProvider.h"
#include "kernel/bus/MessageBus.h"
#include "platform/scene/GameObject.h"
#include "presentation/bundles/BundleRepository.h"

namespace devtools {

void TestBundles::Start() { CheckLocal(); }

std::shared_ptr<presentation::BundleRepository> TestBundles::Repository(const std::string& url, const char* hash,
                                                                       uint32_t crc) {
    presentation::RepositoryConfig config;
    config.hostComponent = this;
    config.bundleName = kBundleName;
    config.url = url;
    // A text that does not parse as a hash falls back to a default Hash128 and raises no error
    // here.
    config.hash = platform::Hash128::Parse(hash).value_or(platform::Hash128{});
    config.crc = crc;
    // Any error inside the repository's task ends the test as failed, so the completion actions
    // need to judge only the content.
    config.taskOnError = [](std::exception_ptr) { IntegrationTest::Fail(); };
    return std::make_shared<presentation::BundleRepository>(std::move(config));
}

// Each stage can be missing, and each gives false: repository not initialised, no such object, no
// sprite renderer, or another sprite.
bool TestBundles::HoldsTheIcon(presentation::BundleRepository& repository) {
    if (!repository.Initialized()) return false;
    // Bundle asset names are lower case.
    platform::GameObject* icon = repository.GetResourceByName("redgoldicon");
    auto* renderer = icon ? icon->GetComponent<platform::SpriteRenderer>() : nullptr;
    return renderer && renderer->sprite == "GoldIcon";
}

void TestBundles::CheckLocal() {
    const std::string data = platform::Engine::Current().Service<platform::Application>().persistentDataPath;
    local_ = Repository("file:///" + data + "/Bundles/Build/Editor/" + kBundleName, kLocalHash, kLocalCrc);
    auto task = local_->InitializeRepositoryTask();
    // The action is attached before Run, so it is in place even if the task completes at once.
    task->Then([this] {
        if (!HoldsTheIcon(*local_)) {
            IntegrationTest::Fail();
            return;
        }
        // The local bundle is released before the remote one is requested, as both carry the same
        // bundle name.
        local_->FreeResources();
        CheckRemote();
    });
    task->Run();
}

void TestBundles::CheckRemote() {
    // Empties the bundle cache so that the remote check cannot be met by an entry stored earlier.
    platform::AssetBundles::Current().ClearCache();
    auto container = FindSceneContainer(this);
    auto server = container ? container->TryResolve<SelfTestServer>() : nullptr;
    if (!server) {
        IntegrationTest::Fail("no game server to download the bundle from");
        return;
    }
    remote_ = Repository(server->StorageUrl() + "/" + kBundleName, kRemoteHash, kRemoteCrc);
    auto task = remote_->InitializeRepositoryTask();
    task->Then([this] {
        if (HoldsTheIcon(*remote_))
            IntegrationTest::Pass();
        else
            IntegrationTest::Fail();
    });
    task->Run();
}

}  // namespace devtools

namespace devtools {

const char* AtlasBundleTester::NameOf(AssetName which) {
    switch (which) {
        case AssetName::goldIcon: return "goldIcon";
        case AssetName::Slime_Blue: return "Slime_Blue";
        case AssetName::redGoldIcon: break;
    }
    // Serves redGoldIcon and also any value outside the enumeration, so the result is never null.
    return "redGoldIcon";
}

void AtlasBundleTester::Deserialize(platform::SceneFields& fields) {
    maxTime = fields.Float("maxTime", maxTime);
    fields.Ref("parent", parent);
    const std::string name = fields.String("asset", NameOf(asset));
    // Matches the text against each known name, exactly and with case: "Slime_Blue" selects that
    // asset, while "slime_blue" leaves the current one.
    for (AssetName a : {AssetName::redGoldIcon, AssetName::goldIcon, AssetName::Slime_Blue})
        if (name == NameOf(a)) asset = a;
}

void AtlasBundleTester::Inject(kernel::DiContainer& container) {
    assetProvider = container.TryResolve<presentation::IAssetProvider>();
    bus = container.TryResolve<kernel::IMessageBus>();
}

void AtlasBundleTester::Update() {
    auto& engine = platform::Engine::Current();
    time += engine.deltaTime();
    // The comparison is strict and the timer restarts from zero, dropping the excess: with maxTime
    // 2 and frames of 0.5 s, a copy appears at 2.5 s, not at 2.
    if (time > maxTime) {
        time = 0;
        auto* original = assetProvider ? assetProvider->ProvideResourceByName<platform::GameObject>(
                                             NameOf(asset), false, presentation::CleanType::ON_EXIT_SCENE)
                                       : nullptr;
        if (original) {
            auto* copy = engine.Instantiate(original, parent.Get());
            gos.emplace_back(copy);
        } else {
            platform::Log::Warning(std::string("AtlasBundleTester: the provider has no ") + NameOf(asset));
        }
    }
    const auto& keys = engine.Service<platform::Keyboard>();
    if (keys.GetKeyDown(platform::KeyCode::Alpha1) && bus) bus->Notify(presentation::ExitSceneEvent{});
    // Copies destroyed elsewhere, for instance by a scene change, leave empty references; they are
    // removed first because the unload below dereferences the last entry.
    std::erase_if(gos, [](const platform::Ref<platform::GameObject>& g) { return !g; });
    if (keys.GetKeyDown(platform::KeyCode::Alpha2) && !gos.empty()) {
        if (assetProvider) assetProvider->UnloadResource(gos.back()->name());
        gos.pop_back();
    }
}

}  // namespace devtools
