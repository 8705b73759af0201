/*
 * Runs the installer of the server layer on a small container and checks what can be resolved
 * afterwards. The fixture supplies the message bus, the JSON system and the settings, and puts the
 * call engine and the downloader on the same game object as the installer. A test then installs
 * the bindings, starts the container where it needs instances, and compares resolved pointers to
 * tell shared services from those made anew.
 */
#include "server/DICoreServerInstaller.h"
#include "server/calls/SocialCalls.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "kernel/json/JsonSystem.h"
#include "server/account/CallUserController.h"
#include "server/account/CallUserRegisterLogin.h"
#include "server/account/UserModel.h"
#include "server/calls/AccountCalls.h"
#include "server/calls/CallFactory.h"
#include "server/calls/ChestCalls.h"
#include "server/calls/StoreCalls.h"
#include "server/engine/GenericDownloader.h"
#include "server/engine/WebCallJsonEngine.h"

using namespace server;

namespace {

class DICoreServerInstallerTest : public testsupport::EngineFixture {
protected:
    DICoreServerInstallerTest() {
        c.BindInstance<kernel::IMessageBusGlobalSubscriber>(std::make_shared<kernel::MessageBusController>());
        c.Bind<kernel::JsonSystem, kernel::IJsonSystem>().AsSingle();
        settings->SetPlainSecret("s3cr3t");
        // Bound before the installer runs, which must keep this instance instead of binding
        // settings of its own.
        c.BindInstance(settings);
        // The engine and the downloader have to be on the object before InstallBindings, because
        // the test expects these very components behind their interfaces.
        object = engine.CreateScene("Server")->CreateRoot("Server");
        callEngine = object->AddComponent<WebCallJsonEngine>();
        downloader = object->AddComponent<GenericDownloader>();
        installer = object->AddComponent<DICoreServerInstaller>();
    }
    kernel::DiContainer c;
    std::shared_ptr<CoreServerSettings> settings = std::make_shared<CoreServerSettings>();
    platform::GameObject* object = nullptr;
    WebCallJsonEngine* callEngine = nullptr;
    GenericDownloader* downloader = nullptr;
    DICoreServerInstaller* installer = nullptr;
};

}  // namespace

TEST_F(DICoreServerInstallerTest, BindsTheServerLayerAndRegistersTheCallCreators) {
    installer->InstallBindings(c);
    c.Start();
    EXPECT_EQ(c.Resolve<CoreServerSettings>(), settings);  // the container's own settings
    EXPECT_EQ(c.Resolve<IWebCallEngine>().get(), static_cast<IWebCallEngine*>(callEngine));
    EXPECT_EQ(c.Resolve<IGenericDownloader>().get(), static_cast<IGenericDownloader*>(downloader));
    EXPECT_EQ(c.Resolve<ServerTimeController>(), c.Resolve<ServerTimeController>());
    // One object answers as both the controller and the time provider, so a reference time set
    // through the first is seen through the second.
    EXPECT_EQ(c.Resolve<kernel::ITimeProvider>().get(),
              static_cast<kernel::ITimeProvider*>(c.Resolve<ServerTimeController>().get()));
    // Signers and login calls are made anew for each resolve, so two users never share one.
    EXPECT_NE(c.Resolve<ISecuritySigner>(), c.Resolve<ISecuritySigner>());
    EXPECT_NE(c.Resolve<CallUserLogin>(), c.Resolve<CallUserLogin>());
    EXPECT_EQ(c.Resolve<ICallUserController>(), c.Resolve<ICallUserController>());

    auto factory = c.Resolve<CallFactory>();
    // The exact number of registered creators; it has to change together with the registrations.
    EXPECT_EQ(factory->size(), 47u);
    // The friend and clan services' calls, so that a gift or a clan search does not fail at once.
    EXPECT_EQ(factory->Create<CallSendGift>()->command(), "Friends/SendGift");
    // The command is not always derived from the class name, so these strings are checked
    // literally.
    EXPECT_EQ(factory->Create<friends::CallRemove>()->command(), "Friends/Delete");
    EXPECT_EQ(factory->Create<CallUpdateClanDetails>()->command(), "Clan/UpdateClanVisuals");
    EXPECT_EQ(factory->Create<CallFinishOpenInstantly>()->command(), "/ChestsService/FinishOpenInstantly");
    EXPECT_EQ(factory->Create<CallRefreshIncrementalSales>()->command(), "IncrementalSales/Refresh");
    EXPECT_TRUE(factory->Contains(typeid(CallProgressSet)) && factory->Contains(typeid(CallEcho)));

    // The account bound under this id is a single instance, while a resolve without the id gives a
    // different one.
    auto local = c.Resolve<UserModel>("localplayer");
    EXPECT_EQ(local, c.Resolve<UserModel>("localplayer"));
    EXPECT_NE(c.Resolve<UserModel>(), local);
    EXPECT_EQ(factory->Create<CallCheckLink>()->player, local);  // replies fill the local account
}

TEST_F(DICoreServerInstallerTest, WithoutTheAccountSwitchNoAccountIsBound) {
    // The switch is read while the bindings are installed, so it has to be set first. HasBinding
    // needs no instances, hence no Start here.
    installer->BindUserModel = false;
    installer->InstallBindings(c);
    EXPECT_FALSE(c.HasBinding<UserModel>("localplayer"));
    EXPECT_FALSE(c.HasBinding<UserModel>());
}
