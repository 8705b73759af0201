// The downloader over libcurl against orchard-server's plain GETs.
#include "server/engine/GenericDownloader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LocalServerFixture.h"

using platform::LogLevel;
using Strings = std::vector<std::string>;

namespace {

// Works on one downloader in a live engine. Results arrive through callbacks while the engine is
// stepped, so a test reads texts and failures only after Download has returned.
class GenericDownloaderTest : public testsupport::LocalServerFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.output();
        downloader = engine.CreateScene("Server")->CreateRoot("Downloader")->AddComponent<server::GenericDownloader>();
        // The deleter does nothing because transport is a member of the fixture and must not be
        // freed through the downloader.
        downloader->transport = std::shared_ptr<platform::IHttpTransport>(&transport, [](platform::IHttpTransport*) {});
    }
    // Downloads and steps until an action has run (bounded).
    void Download(const std::string& path, int retries) {
        downloader->DownloadText(
            server.baseUrl() + path, retries, 0, [this](const std::string& text) { texts.push_back(text); },
            [this](int status) { failures.push_back(status); });
        // Either list being non-empty ends the wait, so a test that downloads twice has to empty
        // them in between.
        bool done = testsupport::StepUntil(
            engine, [&] { return !texts.empty() || !failures.empty(); }, [&] { transport.WaitForActivity(20); }, 30);
        EXPECT_TRUE(done) << path;
    }

    server::GenericDownloader* downloader = nullptr;
    Strings texts;
    std::vector<int> failures;
};

}  // namespace

TEST_F(GenericDownloaderTest, DownloadsAPlainGet) {
    Download("geoip", 3);
    ASSERT_EQ(texts.size(), 1u);
    // With exceptions off, malformed text gives a discarded value, which fails the next check
    // instead of throwing.
    auto geo = nlohmann::ordered_json::parse(texts[0], nullptr, false);
    ASSERT_TRUE(geo.is_object()) << texts[0];
    EXPECT_EQ(geo["geoplugin_countryCode"], "ES");
}

TEST_F(GenericDownloaderTest, AMissingFileIsAReplyWithTheErrorText) {
    Download("storage/no_such_bundle.json", 3);
    // The error body comes through the text callback, and the single request shows that none of
    // the tries left was used.
    EXPECT_EQ(texts, (Strings{"not found"}));
    EXPECT_EQ(Requests()["storage/no_such_bundle.json"], 1);
}

TEST_F(GenericDownloaderTest, DroppedConnectionsAreRetriedUntilTheTriesRunOut) {
    // Two of the three tries are dropped, each logging an error, and the third delivers the text.
    SetFault({{"kind", "drop"}, {"times", "2"}, {"path", "geoip"}});
    Download("geoip", 3);
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "ERROR DOWNLOADING "), 2u);

    texts.clear();
    SetFault({{"kind", "drop"}, {"times", "3"}, {"path", "geoip"}});
    Download("geoip", 3);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR DOWNLOADING " + server.baseUrl() + "geoip Pending retries: 1"));
    // The server's counts run through the whole test: three requests from each download make 6.
    EXPECT_EQ(Requests()["geoip"], 6);
}
