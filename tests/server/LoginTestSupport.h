/*
 * Wires the account calls to in-memory collaborators that the fixture and the container share, so
 * a test can set one up or look at what a call changed. Nothing is answered by itself: calls and
 * downloads gather in two lists, in the order they were made, and the test picks one by its index.
 * Sign-in is the exception and reports its outcome at once. Device time stands still at a known
 * second, which makes times taken from a reply predictable.
 */
#pragma once
// The register and login calls without a network: a container with the data
// containers, the call factory and a call engine that keeps the calls handed
// to it, so a test gives each call its reply and runs its outcome.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KeptCallsEngine.h"
#include "RecordingAnalytics.h"
#include "data/DataInstallers.h"
#include "data/GameStaticModel.h"
#include "kernel/json/JsonModelRef.h"
#include "kernel/json/JsonSystem.h"
#include "platform/assets/TextResources.h"
#include "platform/core/Log.h"
#include "platform/device/PreferenceStore.h"
#include "platform/text/TestLocalization.h"
#include "platform/time/WallClock.h"
#include "server/account/CallUserController.h"
#include "server/account/CallUserRegisterLogin.h"
#include "server/account/IAuthenticationSystem.h"
#include "server/calls/AccountCalls.h"

namespace testsupport {

// A downloader that keeps the requests; the test answers them.
struct KeptDownloads : server::IGenericDownloader {
    // Both actions are kept, and the test decides the outcome by running one of them.
    struct Download {
        std::string url;
        ReplyAction onReply;
        FailAction onFail;
    };
    std::vector<Download> downloads;
    void InitEngine() override {}
    void StopEngine() override {}
    // Goes through DownloadReply, so both kinds of request end up in the one list. The adapter
    // drops the status number, so a text request counts as successful whatever status the test
    // passes.
    void DownloadText(const std::string& url, int retries, float seconds, OkAction onOk, FailAction onFail) override {
        DownloadReply(url, retries, seconds, [onOk](long, const std::string& t) { onOk(t); }, std::move(onFail));
    }
    // The retry count and the time limit are ignored: nothing is retried or timed out here.
    void DownloadReply(const std::string& url, int, float, ReplyAction onReply, FailAction onFail) override {
        downloads.push_back({url, std::move(onReply), std::move(onFail)});
    }
};

// Authenticate runs one of its actions before it returns, so succeed and userId have to be set
// beforehand.
struct FakeSignIn : server::IAuthenticationSystem {
    bool signedIn = false;
    std::string userId = "platform-7";
    int authenticateCount = 0;
    bool succeed = true;
    std::string SocialNetworkName() const override { return "Editor"; }
    void Authenticate(SuccessAction onSuccess, ErrorAction onError) override {
        ++authenticateCount;
        // Updated before the actions run, so an action that asks for the user id already gets the
        // new state. A refused attempt also ends an earlier sign-in.
        signedIn = succeed;
        if (succeed && onSuccess) onSuccess(userId);
        if (!succeed && onError) onError("refused");
    }
    bool IsAuthenticated() const override { return signedIn; }
    std::optional<std::string> GetUserId() const override {
        return signedIn ? std::optional<std::string>(userId) : std::nullopt;
    }
    void SignOff() override { signedIn = false; }
};

class LoginFixture : public ::testing::Test {
protected:
    // Static data with three resources, of which only gems is premium. They are the same three
    // that the player in LoginReply holds.
    static constexpr const char* kBundle =
        R"({"gameData":{"resources":{"gems":{"id":"gems","premium":true},"gold":{"id":"gold"},"wood":{"id":"wood"}}}})";

    // All bindings are in place before Start, because the NonLazy ones are not left until somebody
    // resolves them.
    LoginFixture() {
        settings->_S3BucketURL = "http://bucket.test/";
        c.BindInstance<kernel::IMessageBusGlobalSubscriber>(bus);
        c.Bind<kernel::JsonSystem, kernel::IJsonSystem>().AsSingle();
        c.BindInstance<platform::IPreferenceStore>(prefs);
        c.BindInstance<platform::ITextResources>(packaged);
        c.BindInstance<kernel::IAnalyticsProvider>(analytics);
        c.BindInstance<server::IWebCallEngine>(engine);
        c.BindInstance<server::IGenericDownloader>(downloads);
        c.BindInstance<server::IAuthenticationSystem>(signIn);
        c.BindInstance<platform::ILocalization>(localization);
        c.BindInstance(settings);
        c.BindInstance(clock);
        // Bound under an id, so only a request for "localplayer" gets this account.
        c.BindInstance(player, "localplayer");
        c.Bind<server::CallFactory>().AsSingle().NonLazy();
        c.Bind<server::CallGameDataRefresh::Factory>().AsSingle().NonLazy();
        c.Bind<server::CallChangeAvatar::Factory>().AsSingle().NonLazy();
        c.Bind<server::CallUserConvertResource::Factory>().AsSingle().NonLazy();
        c.Bind<server::CallUserFillWarehouse::Factory>().AsSingle().NonLazy();
        c.Bind<server::ICallUserController>().To<server::CallUserController>().AsSingle();
        corebase::DIGameDataInstaller().InstallBindings(c);
        c.Start();
    }
    ~LoginFixture() override {  // the kept calls and downloads hold their collaborators
        engine->calls.clear();
        downloads->downloads.clear();
    }

    // The unchecked cast holds because the constructor binds the interface to exactly this class;
    // it has to change along with that binding.
    std::shared_ptr<server::CallUserController> controller() {
        return std::static_pointer_cast<server::CallUserController>(c.Resolve<server::ICallUserController>());
    }
    std::shared_ptr<corebase::GameStaticModel<>> staticModel() { return c.Resolve<corebase::GameStaticModel<>>(); }
    // A missing call makes at() throw instead of reading past the end. The reference is to the
    // call and not to the list entry, so it stays valid when an outcome adds further calls and the
    // list grows.
    server::CallBase& Sent(size_t i) { return *engine->calls.at(i); }
    // Gives the call its reply and runs its outcome, as the engine does.
    void Answer(size_t i, const std::string& reply) {
        auto& call = Sent(i);
        // A failed assertion returns from this helper only: the outcome is skipped, but the
        // calling test goes on.
        ASSERT_TRUE(call.PopulateReply(json, reply).ok()) << reply;
        call.ProcessResult();
    }
    // The extra text is placed after the player object, so it has to begin with a comma when it is
    // not empty. The reply's time reference of 1700000100 is 100 seconds ahead of the fixed device
    // clock, so server time and device time can be told apart.
    static std::string LoginReply(const std::string& crc, const std::string& extra = "") {
        return R"({"result":1,"errorCode":99,"session":"S-new","time_reference":1700000100,)"
               R"("gameDataBundle":{"bundleName":"GameData_3.json","crc":")" +
               crc + R"("},"player":{"id_user":"ORC1234567890","resources":{"gems":10,"gold":0,"wood":3}})" + extra +
               "}";
    }

    // Declared before the scope that installs it, and both come before the server clock, so that
    // clock is constructed under the fixed time.
    platform::FixedWallClock device{platform::DateTime::FromUnixSeconds(1'700'000'000), platform::TimeSpan(0, 0, 0, 0)};
    platform::WallClock::Scope useDevice{device};
    kernel::DiContainer c;
    kernel::JsonSystem json;
    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    std::shared_ptr<platform::MemoryPreferenceStore> prefs = std::make_shared<platform::MemoryPreferenceStore>();
    std::shared_ptr<platform::MemoryTextResources> packaged = std::make_shared<platform::MemoryTextResources>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<KeptCallsEngine> engine = std::make_shared<KeptCallsEngine>();
    std::shared_ptr<KeptDownloads> downloads = std::make_shared<KeptDownloads>();
    std::shared_ptr<FakeSignIn> signIn = std::make_shared<FakeSignIn>();
    std::shared_ptr<platform::TestLocalization> localization = std::make_shared<platform::TestLocalization>();
    std::shared_ptr<server::CoreServerSettings> settings = std::make_shared<server::CoreServerSettings>();
    // Takes the bus declared above; moving it before the bus would pass an uninitialized pointer.
    std::shared_ptr<server::ServerTimeController> clock = std::make_shared<server::ServerTimeController>(bus);
    std::shared_ptr<server::UserModel> player = std::make_shared<server::UserModel>();
    platform::CapturingLogSink log;
};

}  // namespace testsupport
