#include "game/audio/DIAudioSystemInstaller.h"

#include <gtest/gtest.h>

#include "RecordingAnalytics.h"
#include "TestSupport.h"
#include "data/DataComponents.h"
#include "game/DIGameProjectInstaller.h"
#include "game/GameComponents.h"
#include "game/audio/MusicSystem.h"
#include "kernel/KernelComponents.h"
#include "kernel/di/CompositionRoot.h"
#include "platform/assets/TextResources.h"
#include "platform/device/PreferenceStore.h"
#include "presentation/MenuComponents.h"
#include "presentation/PresentationComponents.h"
#include "screens/ScreensComponents.h"
#include "server/ServerComponents.h"
#include "services/ServicesComponents.h"

namespace {

class DIAudioSystemInstallerTest : public testsupport::EngineFixture {};

}  // namespace

TEST_F(DIAudioSystemInstallerTest, BindsItsAudioSystemAndLogsWithoutOne) {
    auto* scene = engine.CreateScene("Game");
    auto* audio = scene->CreateRoot("Audio")->AddComponent<presentation::AudioSystem>();
    auto* installer = scene->CreateRoot("Installers")->AddComponent<quorvanta::DIAudioSystemInstaller>();
    installer->audioSystem = audio;
    kernel::DiContainer container;
    installer->InstallBindings(container);
    EXPECT_EQ(container.Resolve<presentation::AudioSystem>().get(), audio);

    installer->audioSystem.Reset();
    kernel::DiContainer empty;
    installer->InstallBindings(empty);
    EXPECT_FALSE(empty.HasBinding<presentation::AudioSystem>());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "has no AudioSystem set"));
}

// The start-up scene places the audio system beside the kernel, so the run's
// music system plays through it.
TEST(ShippedAudioSystemTest, TheStartUpSceneBindsItsAudioSystemAndTheRunsMusicPlaysThroughIt) {
    platform::Engine engine(testsupport::ContentRoot());
    platform::CapturingLogSink log;
    kernel::RegisterKernelComponents(engine.registry());
    presentation::RegisterMenuComponents(engine.registry());
    presentation::RegisterPresentationComponents(engine.registry());
    server::RegisterServerComponents(engine.registry());
    corebase::RegisterDataComponents(engine.registry());
    services::RegisterServicesComponents(engine.registry());
    quorvanta::RegisterGameComponents(engine.registry());
    quorvanta::RegisterScreensComponents(engine.registry());
    testsupport::TempContent folder;
    auto project = std::make_shared<kernel::DiContainer>(nullptr, "ProjectContext");
    quorvanta::DIGameProjectInstaller game;
    game.dataFolder = folder.root();
    game.InstallBindings(*project);
    project->BindInstance<platform::IPreferenceStore>(std::make_shared<platform::MemoryPreferenceStore>());
    project->BindInstance<platform::ITextResources>(std::make_shared<platform::MemoryTextResources>());
    project->BindInstance<kernel::IAnalyticsProvider>(std::make_shared<testsupport::RecordingAnalytics>());
    kernel::CompositionRoot root(engine, project);
    ASSERT_NE(engine.LoadScene("Init", platform::LoadSceneMode::Single), nullptr);
    EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});

    auto* audio = engine.Find("Audio")->GetComponent<presentation::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(project->Resolve<presentation::AudioSystem>().get(), audio);
    auto music = project->Resolve<quorvanta::MusicSystem>();
    using C = presentation::AudioSystem::ECategory;
    // Every sound the music system names is in the library: none of them logs a missing clip.
    music->PlayMainTheme();
    music->PlayAmbient();
    for (int i = 0; i < 20; ++i) {
        music->PlayCropTap();
        music->PlayCharacterVoice();
        music->PlayRobotBox();
        music->PlayMoneyFall();
        music->PlayDroneTap("BLACK");
        music->PlayDroneTap("GOLD");
        audio->Stop(C::Fx);
    }
    for (auto name : {quorvanta::MusicSystem::openPopup, quorvanta::MusicSystem::closePopup,
                      quorvanta::MusicSystem::click, quorvanta::MusicSystem::resourceStart,
                      quorvanta::MusicSystem::resourceFinish, quorvanta::MusicSystem::evolutionDiscover,
                      quorvanta::MusicSystem::evolutionAnimation, quorvanta::MusicSystem::evolutionComplete,
                      quorvanta::MusicSystem::prestigeAnim, quorvanta::MusicSystem::prestigeSum,
                      quorvanta::MusicSystem::arcaneAnim, quorvanta::MusicSystem::blackDronePrize,
                      quorvanta::MusicSystem::booster_bolt2, quorvanta::MusicSystem::booster_bolt4,
                      quorvanta::MusicSystem::booster_bolt50, quorvanta::MusicSystem::booster_birds,
                      quorvanta::MusicSystem::booster_ultra_qevs, quorvanta::MusicSystem::booster_time_machine,
                      quorvanta::MusicSystem::truck_go, quorvanta::MusicSystem::open_door,
                      quorvanta::MusicSystem::tutorial_construction}) {
        music->PlayUISound({}, std::string(name));
        audio->Stop(C::Fx);
    }
    music->PlayCropFail();
    EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
    const auto* players = audio->GetAudioPlayers(C::Music);
    ASSERT_TRUE(players && !players->empty());
    ASSERT_TRUE(players->front()->clip);
    EXPECT_EQ(players->front()->clip->name(), "mirel_main_theme");
    EXPECT_TRUE(players->front()->isPlaying());
    ASSERT_TRUE(audio->GetAudioPlayers(C::Ambient)->front()->clip);
    EXPECT_EQ(audio->GetAudioPlayers(C::Ambient)->front()->clip->name(), "ambient_factory");

    // The music reads the local player's account: a running tutorial gets its theme.
    project->Resolve<server::UserModel>(quorvanta::DIGameProjectInstaller::kLocalPlayer)->isTutorialRunning = true;
    audio->Stop(C::Music);
    music->PlayRandomTheme(true);
    ASSERT_TRUE(players->front()->clip);
    EXPECT_EQ(players->front()->clip->name(), "mirel_tuto");
}
