/*
 * Runs the platform sign-ins against a scripted games service and checks what each leaves behind:
 * the action that was run, the stored preference, the analytics event and the user id. A test
 * queues the service's answer, calls Authenticate and then reads the recorders. The systems differ
 * mainly in what a failure or a sign-off does to the preference and the session. The development
 * sign-in has no service, and the installer test checks which system and service a container gets.
 */
#include "server/account/AuthenticationSystem.h"

#include <gtest/gtest.h>

#include "RecordingAnalytics.h"

using namespace server;

namespace {

using Categories = std::vector<std::string>;

// What one sign-in ended with.
struct Outcome {
    std::vector<std::string> successes, errors;
    // The action holds a pointer to this object, so the outcome has to outlive the sign-in and
    // must not be moved in between.
    IAuthenticationSystem::SuccessAction Success() {
        return [this](const std::string& id) { successes.push_back(id); };
    }
    IAuthenticationSystem::ErrorAction Error() {
        return [this](const std::string& info) { errors.push_back(info); };
    }
};

// Sets the collaborators by hand where the game would use a container. The rig keeps its own
// pointers to them, so a test can script the service and read the recorders after the system has
// used them.
template <typename System>
struct PlatformRig {
    PlatformRig() {
        system.gamesService = service;
        system.preferences = preferences;
        system._analyticsProvider = analytics;
    }
    std::shared_ptr<platform::ScriptedGamesService> service = std::make_shared<platform::ScriptedGamesService>();
    std::shared_ptr<platform::MemoryPreferenceStore> preferences = std::make_shared<platform::MemoryPreferenceStore>();
    std::shared_ptr<testsupport::RecordingAnalytics> analytics = std::make_shared<testsupport::RecordingAnalytics>();
    System system;
    Outcome outcome;
};

}  // namespace

TEST(AuthenticationSystemTest, AndroidSignInRecordsTheOutcomeAndAsksInteractively) {
    PlatformRig<AndroidAuthenticationSystem> rig;
    EXPECT_EQ(rig.system.SocialNetworkName(), "GooglePlay");
    // The answer has to be queued before Authenticate, which takes it during the call.
    rig.service->QueueSuccess("G-42");
    rig.system.Authenticate(rig.outcome.Success(), rig.outcome.Error());
    EXPECT_EQ(rig.service->activations, 1) << "Play Games becomes the active service first";
    EXPECT_TRUE(rig.service->lastInteractive);
    EXPECT_EQ(rig.outcome.successes, (std::vector<std::string>{"G-42"}));
    EXPECT_TRUE(rig.preferences->GetBool("HasBeenAuthenticated"));
    ASSERT_EQ(rig.analytics->designs.size(), 1u);
    EXPECT_EQ(rig.analytics->designs[0].Name, "Success");
    // The event uses the service's long name, which differs from the "GooglePlay" that
    // SocialNetworkName returns.
    EXPECT_EQ(rig.analytics->designs[0].Categories,
              (Categories{"Social", "Google Play Game Services", "Authentication"}));
    EXPECT_FALSE(rig.analytics->designs[0].Parameters);
    EXPECT_FALSE(rig.analytics->designs[0].Value);
    EXPECT_TRUE(rig.system.IsAuthenticated());
    EXPECT_EQ(rig.system.GetUserId(), "G-42");

    rig.system.SignOff();
    // The default of true makes this strict: a key that was merely removed would read as true, so
    // sign-off has to store false.
    EXPECT_FALSE(rig.preferences->GetBool("HasBeenAuthenticated", true));
    EXPECT_EQ(rig.service->signOuts, 1);
    EXPECT_FALSE(rig.system.GetUserId());

    rig.service->QueueFailure("cancelled");
    // Sign-off has just stored false, so the preference is raised again to make its clearing by
    // the failure visible.
    rig.preferences->SetBool("HasBeenAuthenticated", true);
    rig.system.Authenticate(rig.outcome.Success(), rig.outcome.Error());
    EXPECT_EQ(rig.outcome.errors, (std::vector<std::string>{"cancelled"}));
    EXPECT_FALSE(rig.preferences->GetBool("HasBeenAuthenticated", true)) << "a failed Android sign-in clears it";
    EXPECT_EQ(rig.analytics->designs.back().Name, "Fail");
}

TEST(AuthenticationSystemTest, IosSignInKeepsThePreferenceOnFailureAndNeverSignsOff) {
    PlatformRig<IOsAuthenticationSystem> rig;
    EXPECT_EQ(rig.system.SocialNetworkName(), "GameCenter");
    // The same start as in the Android failure, but here the value has to survive.
    rig.preferences->SetBool("HasBeenAuthenticated", true);
    rig.service->QueueFailure("no account");
    rig.system.Authenticate(rig.outcome.Success(), rig.outcome.Error());
    EXPECT_EQ(rig.service->activations, 0);
    EXPECT_EQ(rig.outcome.errors, (std::vector<std::string>{"no account"}));
    EXPECT_TRUE(rig.preferences->GetBool("HasBeenAuthenticated"));
    EXPECT_EQ(rig.analytics->designs.back().Categories, (Categories{"Social", "Game Center", "Authentication"}));
    rig.service->QueueSuccess("GC-1");
    rig.system.Authenticate(nullptr, nullptr);  // actions may be empty
    // Has no effect on this platform, so the id from the sign-in is still answered below.
    rig.system.SignOff();
    EXPECT_EQ(rig.system.GetUserId(), "GC-1");
}

TEST(AuthenticationSystemTest, WithoutAGamesServiceEverySignInFails) {
    PlatformRig<AndroidAuthenticationSystem> rig;
    // Replaces the scripted service in the system only; the rig's own pointer still refers to the
    // old one, which is no longer asked.
    rig.system.gamesService = std::make_shared<platform::UnavailableGamesService>();
    rig.system.Authenticate(rig.outcome.Success(), rig.outcome.Error());
    EXPECT_EQ(rig.outcome.errors, (std::vector<std::string>{platform::UnavailableGamesService::kInfo}));
    EXPECT_TRUE(rig.outcome.successes.empty());
    EXPECT_FALSE(rig.system.IsAuthenticated());
    EXPECT_FALSE(rig.system.GetUserId());
}

TEST(AuthenticationSystemTest, TheDevelopmentSignInUsesTheForcedIdentityOnlyWhenForced) {
    auto preferences = std::make_shared<platform::MemoryPreferenceStore>();
    EditorAuthenticationSystem system;
    system.preferences = preferences;
    Outcome outcome;
    EXPECT_EQ(system.SocialNetworkName(), "Editor");
    // The forcing switch is off by default, so this first attempt fails.
    system.Authenticate(outcome.Success(), outcome.Error());
    EXPECT_EQ(outcome.errors, (std::vector<std::string>{"Force user social is false, so authentication error"}));
    EXPECT_FALSE(system.GetUserId());
    // A refused attempt does not even create the key, unlike the Android sign-in, which stores
    // false.
    EXPECT_FALSE(preferences->HasKey("HasBeenAuthenticated"));

    system._forceEditorSocial = true;
    system.Authenticate(outcome.Success(), outcome.Error());
    EXPECT_EQ(outcome.successes, (std::vector<std::string>{"forcedSocialUserId000001"}));
    EXPECT_TRUE(preferences->GetBool("HasBeenAuthenticated"));
    EXPECT_EQ(system.GetUserId(), "forcedSocialUserId000001");
    // Ends the session only. The preference records that a sign-in once succeeded and is left
    // alone.
    system.SignOff();
    EXPECT_FALSE(system.IsAuthenticated());
    EXPECT_FALSE(system.GetUserId());
    EXPECT_TRUE(preferences->GetBool("HasBeenAuthenticated")) << "signing off keeps the preference";
}

TEST(AuthenticationSystemTest, TheInstallerBindsTheAndroidSignInOverTheUnavailableService) {
    kernel::DiContainer container;
    DIAuthenticationSystemInstaller installer;
    // The container is empty beforehand, so the sign-in has to resolve without a preference store
    // or an analytics provider supplied from outside.
    installer.InstallBindings(container);
    auto system = container.Resolve<IAuthenticationSystem>();
    EXPECT_EQ(system, container.Resolve<IAuthenticationSystem>());
    // The interface hides which system was bound, so the casts check the concrete types, first of
    // the system and then of the service inside it.
    auto* android = dynamic_cast<AndroidAuthenticationSystem*>(system.get());
    ASSERT_NE(android, nullptr);
    EXPECT_NE(dynamic_cast<platform::UnavailableGamesService*>(android->gamesService.get()), nullptr);
}
