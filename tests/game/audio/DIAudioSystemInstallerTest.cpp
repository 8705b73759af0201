/*
 * Checks that the installer binds the very AudioSystem set on it, not a new one, and that without
 * one it logs an error and binds nothing. Installer and audio system sit on separate roots of one
 * scene, linked only by the installer's field.
 */
#include "game/audio/DIAudioSystemInstaller.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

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
    // A fresh container, since the first one already holds the binding.
    kernel::DiContainer empty;
    installer->InstallBindings(empty);
    EXPECT_FALSE(empty.HasBinding<presentation::AudioSystem>());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "has no AudioSystem set"));
}
