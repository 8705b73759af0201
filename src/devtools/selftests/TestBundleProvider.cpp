/*
 * Prepares a known set of bundles and then queries the asset provider against it. Control runs
 * from Start through the registration's callback into a routine that waits for the bundle cache,
 * downloads the two bundles in turn and ends in DoTest. Each download adds to bundles_ and to the
 * preference store, and both must be complete before the provider is asked for a name.
 */
#include "devtools/selftests/TestBundleProvider.h"

#include "data/IGameStaticModel.h"
#include "devtools/selftests/IntegrationTest.h"
#include "devtools/selftests/SelfTestLogin.h"
#include "devtools/selftests/Test.h"
#include "kernel/di/DiContainer.h"
#include "kernel/di/Lifecycle.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/PreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "presentation/assets/FromBundleProvider.h"
#include "presentation/assets/IAssetProvider.h"

namespace devtools {

void TestBundleProvider::Start() {
    _container = &Test::SceneContainer();
    assetProvider = _container->Resolve<presentation::IAssetProvider>();
    gameModel = _container->Resolve<corebase::IGameStaticModel>();
    preferences = _container->Resolve<platform::IPreferenceStore>();
    TestRegister();
}

void TestBundleProvider::TestRegister() {
    // The routine starts from the registration's callback because the registration fills the
    // bundle map; replacing the map any earlier would let the registration overwrite it.
    RegisterThen(*_container, TestDevice::Dated(), [this] { StartRoutine(DownloadBundles()); });
}

platform::Routine TestBundleProvider::DownloadBundles() {
    while (!platform::AssetBundles::Current().cacheReady) co_await platform::NextFrame();
    // Starting from an empty map keeps descriptors of an earlier run out of this one.
    bundles_ = Bundles();
    const std::string folder =
        "file:///" + platform::Engine::Current().Service<platform::Application>().persistentDataPath +
        "/Bundles/Build/Android";
    first_ = std::make_shared<TestBundleModel>(kFirstName, folder, kFirstHash, kFirstCrc);
    co_await Download(first_);
    second_ = std::make_shared<TestBundleModel>(kSecondName, folder, kSecondHash, kSecondCrc);
    co_await Download(second_);
    gameModel->SetBundles(bundles_);
    DoTest();
}

platform::Routine TestBundleProvider::Download(std::shared_ptr<TestBundleModel> model) {
    // A descriptor without hash or checksum is requested with a default hash or 0. request_ is
    // overwritten by each call, so two downloads at once would poll the same request; the caller
    // awaits one before starting the next.
    request_ = platform::AssetBundles::Current().LoadFromAddressAsync(
        model->URL(), model->HASH().value_or(platform::Hash128{}), model->CRC().value_or(0));
    while (!request_->isDone) co_await platform::NextFrame();
    platform::AssetBundle* bundle = request_->assetBundle.Get();
    if (!bundle)
        platform::Log::Warning("TestBundleProvider: the bundle " + model->name + " did not download: " +
                               request_->error);
    // This runs after a failed download too: the descriptor still enters the map, and just the
    // asset names are missing. The unload comes afterwards because the names are read from the
    // loaded bundle.
    LoadNames(bundles_, bundle, model);
    if (bundle) bundle->Unload(true);
}

void TestBundleProvider::LoadNames(Bundles& map, platform::AssetBundle* bundle,
                                   const std::shared_ptr<TestBundleModel>& model) {
    if (bundle) presentation::FromBundleProvider::RecordBundleAssets(*preferences, *bundle, model->name);
    map.insert_or_assign(model->name, model);
}

void TestBundleProvider::DoTest() {
    using presentation::CleanType;
    auto* red = assetProvider->ProvideResourceByName<platform::GameObject>("redGoldIcon", false, CleanType::ON_EXIT_SCENE);
    auto* slime = assetProvider->ProvideResourceByName<platform::GameObject>("Slime_Blue", false, CleanType::ON_EXIT_SCENE);
    auto* gold = assetProvider->ProvideResourceByName<platform::GameObject>("goldIcon", false, CleanType::ON_EXIT_SCENE);
    assetProvider->UnloadResource("redgoldIcon");
    // One wrong answer of the three ends the test here, before the provider is disposed.
    if (red || !slime || !gold) {
        IntegrationTest::Fail();
        return;
    }
    // The provider is held by an interface that need not be disposable, so the cast asks the
    // object itself; one that is not disposable is left alone.
    if (auto disposable = std::dynamic_pointer_cast<kernel::IDisposable>(assetProvider)) disposable->Dispose();
    IntegrationTest::Pass();
}

}  // namespace devtools
