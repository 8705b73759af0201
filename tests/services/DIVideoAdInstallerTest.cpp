/*
 * Loads a small scene whose project object carries the installer, then resolves what the installer
 * bound. The settings come from a JSON asset in a temporary content folder, and the video system
 * is a component found through a scene path. Missing or malformed input has to end in a logged
 * error and not in a failed load.
 */
#include "services/DIVideoAdInstaller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "kernel/KernelComponents.h"
#include "kernel/di/CompositionRoot.h"
#include "services/IronSourceSettings.h"
#include "services/ServicesComponents.h"

using namespace services;

namespace {

// A base class rather than a member, because bases are built in the order they are listed and
// before any member: the folder must exist when EngineFixture receives its root.
struct Content {
    testsupport::TempContent content;
};

class DIVideoAdInstallerTest : public Content, public testsupport::EngineFixture {
protected:
    DIVideoAdInstallerTest() : EngineFixture(content.root()) {
        content.Write("settings/Ads.json", R"({"androidGameId":"a-77","iosGameId":"i-78"})");
        kernel::RegisterKernelComponents(engine.registry());
        RegisterServicesComponents(engine.registry());
    }
    // Splices the installer's JSON in beside ProjectContext. The video system sits on a child
    // object, hence the path "Project/Ads".
    kernel::DiContainer& Load(const std::string& installer) {
        engine.LoadSceneFromText("Boot", R"({"objects":[{"name":"Project","components":[{"type":"ProjectContext"},)" +
                                                installer + R"(],"children":[
              {"name":"Ads","components":[{"type":"VideoAdSystem"}]}]}]})",
                                 platform::LoadSceneMode::Single);
        return *root.projectContainer();
    }
    kernel::CompositionRoot root{engine};
};

}  // namespace

TEST_F(DIVideoAdInstallerTest, TheSettingsAssetAndTheScenesVideoSystemAreBoundAsThemselves) {
    auto& container = Load(R"({"type":"DIVideoAdInstaller","IronSourceSettings":"Ads","videoAdSystem":"Project/Ads"})");
    auto settings = container.Resolve<IronSourceSettings>();
    EXPECT_EQ(settings->gameId(), "a-77");
    EXPECT_EQ(settings->iosGameId, "i-78");
    // A second resolve gives the same object, so the asset is not read into a new one each time.
    EXPECT_EQ(container.Resolve<IronSourceSettings>(), settings);
    EXPECT_EQ(container.Resolve<VideoAdSystem>().get(), engine.Find("Ads")->GetComponent<VideoAdSystem>());
}

TEST_F(DIVideoAdInstallerTest, WithoutItsSceneObjectTheVideoSystemIsLeftUnboundAndSaidSo) {
    auto& container = Load(R"({"type":"DIVideoAdInstaller","IronSourceSettings":"Ads"})");
    EXPECT_FALSE(container.HasBinding<VideoAdSystem>());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#DI# DIVideoAdInstaller on 'Project' has no videoAdSystem"));
}

TEST(IronSourceSettingsTest, AnAssetOfTheWrongKindFallsBackToEmptyIds) {
    platform::CapturingLogSink log;
    // A number stands where a text is expected; reading it must not throw.
    auto settings = IronSourceSettings::FromJson(nlohmann::ordered_json{{"androidGameId", 5}});
    EXPECT_EQ(settings.gameId(), "");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Settings asset 'IronSourceSettings' does not read"));
}
