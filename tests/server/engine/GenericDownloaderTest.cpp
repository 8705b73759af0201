/*
 * Checks a component that downloads a text over HTTP, trying again when the transport fails, and
 * ends in an ok or a fail action. The fixture scripts the transport and records both actions in
 * one list, so a test sees which ran, how often and in what order. Download sends the first
 * request at once; replies and further tries need engine steps.
 */
#include "server/engine/GenericDownloader.h"

#include <gtest/gtest.h>

#include "ExpectMisuse.h"
#include "TestSupport.h"
#include "platform/net/ScriptedHttpTransport.h"
#include "server/CoreServerSettings.h"

using namespace server;
using platform::LogLevel;
using Strings = std::vector<std::string>;

namespace {

constexpr const char* kUrl = "http://bucket.test/gamedata_v1.json";

class GenericDownloaderTest : public testsupport::EngineFixture {
protected:
    GenericDownloaderTest() {
        downloader = engine.CreateScene("Server")->CreateRoot("Downloader")->AddComponent<GenericDownloader>();
        downloader->transport = transport;
    }
    void Download(int retries, const std::string& url = kUrl) {
        downloader->DownloadText(
            url, retries, 0, [this](const std::string& text) { outcomes.push_back("ok " + text); },
            [this](int status) { outcomes.push_back("fail " + std::to_string(status)); });
    }
    Strings ErrorLines() const { return log.Lines(LogLevel::Error); }

    std::shared_ptr<platform::ScriptedHttpTransport> transport = std::make_shared<platform::ScriptedHttpTransport>();
    platform::HttpPolling polling{engine, *transport};
    GenericDownloader* downloader = nullptr;
    Strings outcomes;
};

}  // namespace

TEST_F(GenericDownloaderTest, AReplyRunsTheOkActionWithItsText) {
    transport->QueueReply(200, R"({"gameData":{}})");
    Download(3);
    Step(2);
    EXPECT_EQ(outcomes, (Strings{R"(ok {"gameData":{}})"}));
    ASSERT_EQ(transport->sent().size(), 1u);
    EXPECT_EQ(transport->sent()[0].method, platform::HttpMethod::Get);
    EXPECT_EQ(transport->sent()[0].url, kUrl);
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(GenericDownloaderTest, AnErrorStatusIsAReplyAndIsNotRetried) {
    // A reply with an error status still counts as delivered: its body goes to the ok action, and
    // two of the three tries stay unused. Callers therefore have to check the text themselves.
    transport->QueueReply(404, "<html>not found</html>");
    Download(3);
    Step(3);
    EXPECT_EQ(outcomes, (Strings{"ok <html>not found</html>"}));
    EXPECT_EQ(transport->sent().size(), 1u);
}

TEST_F(GenericDownloaderTest, EveryTryFailingLogsEachAndFailsOnceWithTheStatus) {
    for (int i = 0; i < 3; ++i) transport->QueueTransportFailure();
    Download(3);
    Step(5);
    EXPECT_EQ(transport->sent().size(), 3u);
    // The number logged includes the try that has just failed, so three tries count 3, 2, 1 and
    // never reach 0.
    EXPECT_EQ(ErrorLines(), (Strings{std::string("ERROR DOWNLOADING ") + kUrl + " Pending retries: 3",
                                     std::string("ERROR DOWNLOADING ") + kUrl + " Pending retries: 2",
                                     std::string("ERROR DOWNLOADING ") + kUrl + " Pending retries: 1"}));
    // No reply came, so the status handed over is 0, and the fail action runs once rather than
    // once per try.
    EXPECT_EQ(outcomes, (Strings{"fail 0"}));
    // More steps show that no fourth request follows.
    Step(3);
    EXPECT_EQ(transport->sent().size(), 3u);
}

TEST_F(GenericDownloaderTest, ASuccessAfterAFailureRunsOnlyTheOkAction) {
    transport->QueueTransportFailure("Connection reset by peer");
    transport->QueueReply(200, "text");
    Download(3);
    Step(4);
    EXPECT_EQ(outcomes, (Strings{"ok text"}));
    EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST_F(GenericDownloaderTest, NoTriesMeansNoRequestAndNoAction) {
    // Zero or fewer tries end the download silently: neither action runs, so a caller waiting for
    // one would wait forever.
    for (int retries : {0, -1}) Download(retries);
    Step(3);
    EXPECT_TRUE(transport->sent().empty());
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(GenericDownloaderTest, DownloadsRunSideBySide) {
    Download(1, "http://bucket.test/a");
    Download(1, "http://bucket.test/b");
    EXPECT_EQ(transport->sent().size(), 2u);  // both out at once
    // Replies are queued after both requests are out and go to them in the order they were sent.
    transport->QueueReply(200, "a");
    transport->QueueReply(200, "b");
    Step(2);
    EXPECT_EQ(outcomes, (Strings{"ok a", "ok b"}));
}

TEST_F(GenericDownloaderTest, StopEngineEndsEveryDownloadWithoutAnAction) {
    Download(3);
    Download(3);
    // Both requests are cancelled before a reply exists, so neither action runs, not even the fail
    // action.
    downloader->StopEngine();
    transport->QueueReply(200, "late");
    Step(3);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(transport->cancelledCount(), 2);
    // The reply queued earlier was not used up by the cancelled downloads, so this one receives
    // "late".
    Download(1);  // and it downloads again afterwards
    Step(2);
    EXPECT_EQ(outcomes, (Strings{"ok late"}));
}

TEST_F(GenericDownloaderTest, TakesTheTransportAndTheTimeOutFromTheContainer) {
    kernel::DiContainer container;
    auto settings = std::make_shared<CoreServerSettings>();
    settings->_requestTimeoutSeconds = 12;
    container.BindInstance(settings);
    container.BindInstance<platform::IHttpTransport>(transport);
    GenericDownloader fresh;
    container.Inject(fresh);
    EXPECT_EQ(fresh.transport, transport);
    EXPECT_EQ(fresh.timeoutSeconds, 12);

    // This downloader was not filled by the container, so the limit is set by hand to see it
    // passed on in the request.
    downloader->timeoutSeconds = 12;
    Download(1);
    EXPECT_EQ(transport->sent().at(0).timeoutSeconds, 12);
}

TEST_F(GenericDownloaderTest, DownloadingWithoutATransportSaysWhatToDo) {
    downloader->transport = nullptr;
    // Even with a try left, a missing transport is a misuse with a message and not a failed
    // download.
    EXPECT_MISUSE(Download(1), "inject the HTTP transport before downloading");
}
