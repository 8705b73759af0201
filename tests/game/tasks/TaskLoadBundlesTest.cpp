/*
 * Checks how the task fetches asset bundles and what it records about them. Each test describes
 * bundles in the static model and writes matching folders to a temporary data folder, so a fetch
 * reads local files. DoStart completes without fetching; the tests start the DownloadBundles
 * coroutine themselves and advance it with Step. The preferences then hold two kinds of entry: a
 * bundle's name with its hash, and an asset's name with the bundle it is in.
 */
#include "game/tasks/TaskLoadBundles.h"

#include <gtest/gtest.h>

#include "RecordingAnalytics.h"
#include "TestSupport.h"
#include "data/GameStaticModel.h"
#include "kernel/json/JsonSystem.h"
#include "platform/assets/TextResources.h"

using namespace quorvanta;

namespace {

const char* kHash = "0123456789abcdef0123456789abcdef";

class TaskLoadBundlesTest : public testsupport::EngineFixture {
protected:
    // The splash screen gets a real label, because the task reports progress and errors through
    // its text.
    TaskLoadBundlesTest() {
        auto* object = engine.CreateScene("Init")->CreateRoot("Bundles");
        splash = object->AddComponent<SplashScreenBase>();
        splash->downloadingText = object->AddComponent<platform::Label>();
        task = object->AddComponent<TaskLoadBundles>();
        task->splashScreen = splash;
        task->gameModel = model;
        task->preferences = prefs;
        task->dataFolder = folder.root();
    }
    // A bundle folder of the data folder with one sprite, described by the static data.
    void AddBundle(const std::string& name, int priority, const std::string& sprite, const std::string& url) {
        // The CRC is computed from the folder, so the sprite list and the manifest have to be
        // written first. The same kHash goes into the manifest and the model.
        const std::string dir = folder.root() + "/Bundles/Build/Android/" + name;
        folder.Write("Bundles/Build/Android/" + name + "/sprites.json", R"({"sprites": [")" + sprite + R"("]})");
        platform::AssetBundles::WriteManifest(dir, name, *platform::Hash128::Parse(kHash));
        auto bundle = std::make_shared<corebase::BundleModel>(
            name, url, kHash, std::to_string(platform::AssetBundles::ComputeCrc(dir)));
        bundle->priority = priority;
        model->bundles.insert_or_assign(name, bundle);
    }
    std::string DownloadText() const { return splash->downloadingText->text; }

    testsupport::TempContent folder;
    std::shared_ptr<platform::MemoryPreferenceStore> prefs = std::make_shared<platform::MemoryPreferenceStore>();
    std::shared_ptr<corebase::GameStaticModel<>> model = std::make_shared<corebase::GameStaticModel<>>(
        corebase::GameStaticModelServices{std::make_shared<kernel::JsonSystem>(), prefs,
                                          std::make_shared<platform::MemoryTextResources>(),
                                          std::make_shared<testsupport::RecordingAnalytics>()});
    SplashScreenBase* splash = nullptr;
    TaskLoadBundles* task = nullptr;
};

}  // namespace

TEST_F(TaskLoadBundlesTest, TheStartDownloadsNothing) {
    AddBundle("icons_android", 1, "gold_icon", "http://local.cdn/b");
    task->DoStart();
    EXPECT_TRUE(task->completed);
    // Gives a coroutine, had DoStart started one, some frames in which to show itself.
    Step(3);
    EXPECT_EQ(prefs->GetString("icons_android"), "");
}

TEST_F(TaskLoadBundlesTest, FetchesThePlatformsChangedBundlesAndNamesEachAssetsBundle) {
    // The host is in capitals here and still has to be taken for the local one.
    AddBundle("icons_android", 2, "gold_icon", "http://LOCAL.cdn/b");
    AddBundle("sounds_android", 1, "coin_sound", "http://local.cdn/b");
    AddBundle("icons_ios", 1, "ios_icon", "http://local.cdn/b");         // another platform
    AddBundle("music_android", 3, "theme_music", "https://cdn.example/b");  // stored already: not fetched
    // The stored hash equals the model's, so the bundle counts as unchanged. Its address is not a
    // local folder, so fetching it would end in an error and leave the task incomplete.
    prefs->SetString("music_android", kHash);
    // This state is reached through Current() and not through the task, so the test sets it back
    // to true itself before the downloads can go on.
    platform::AssetBundles::Current().cacheReady = false;
    task->StartRoutine(task->DownloadBundles());
    Step(3);
    EXPECT_EQ(prefs->GetString("sounds_android"), "") << "waits for the bundle cache";
    platform::AssetBundles::Current().cacheReady = true;
    Step(10);
    EXPECT_TRUE(task->completed) << DownloadText() << testing::PrintToString(log.Lines(platform::LogLevel::Error));
    EXPECT_EQ(prefs->GetString("sounds_android"), kHash);
    EXPECT_EQ(prefs->GetString("icons_android"), kHash);
    EXPECT_EQ(prefs->GetString("coin_sound"), "sounds_android");
    EXPECT_EQ(prefs->GetString("gold_icon"), "icons_android");
    EXPECT_EQ(prefs->GetString("icons_ios"), "");
    EXPECT_EQ(prefs->GetString("theme_music"), "");
    EXPECT_TRUE(platform::AssetBundles::Current().LoadedBundles().empty()) << "each is closed after";
}

TEST_F(TaskLoadBundlesTest, AFailedFetchShowsItsErrorAndTheProgressShowsTheBytes) {
    AddBundle("icons_android", 1, "gold_icon", "http://local.cdn/b");
    AddBundle("sounds_android", 2, "coin_sound", "https://cdn.example/b");  // not fetched ahead
    // Opens the bundle directly, without DownloadBundles, so the progress display can be watched
    // on its own.
    auto request = platform::AssetBundles::Current().LoadFromAddressAsync(
        "file://" + folder.root() + "/Bundles/Build/Android/icons_android", *platform::Hash128::Parse(kHash), 0);
    task->StartRoutine(task->ShowDownloadProgress(request, "icons_android"));
    // The text is there before any Step, so the coroutine writes it as soon as it starts.
    EXPECT_EQ(DownloadText(), "Downloading: icons_android : 0");
    Step(2);
    ASSERT_TRUE(request->isDone);
    EXPECT_GT(request->downloadedBytes, 0u);
    // Closes the bundle the test opened itself, so that DownloadBundles does not begin with it
    // still loaded.
    request->assetBundle->Unload(false);
    Step();

    task->StartRoutine(task->DownloadBundles());
    Step(10);
    EXPECT_EQ(prefs->GetString("icons_android"), kHash);
    EXPECT_EQ(prefs->GetString("sounds_android"), "");
    // The address in the message is the bundle's url, a slash and its name. The first bundle keeps
    // its stored hash, but one failure is enough to keep the task from completing.
    EXPECT_EQ(DownloadText(), "Error The AssetBundle address 'https://cdn.example/b/sounds_android' is not a local folder");
    EXPECT_FALSE(task->completed);
}
