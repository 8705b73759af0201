// orchard-server as a process: start, stop, refusal without a secret, and the plain GETs.
#include <gtest/gtest.h>
#include <signal.h>

#include <nlohmann/json.hpp>

#include "LocalServerFixture.h"
#include "platform/crypto/Crypto.h"

using nlohmann::ordered_json;
using testsupport::LocalServer;

// A new process for each signal, since the first is gone after its Stop. Both signals have to lead
// to exit status 0.
TEST(OrchardServerTest, StopsCleanlyOnSigtermAndSigint) {
    for (int signal : {SIGTERM, SIGINT}) {
        LocalServer server;
        ASSERT_TRUE(server.running()) << server.output();
        EXPECT_GT(server.port(), 0);
        // The whole output is compared, so a single extra line printed at startup fails the test.
        EXPECT_EQ(server.output(), "listening on 127.0.0.1:" + std::to_string(server.port()) + "\n");
        EXPECT_EQ(server.Stop(signal), 0) << "signal " << signal;
    }
}

TEST(OrchardServerTest, RefusesToStartWithoutASigningSecret) {
    // Declared before the server, so the folder is removed only after the server object has been
    // destroyed.
    testsupport::TempContent content;  // no settings: no stored secret either
    LocalServer::Options options;
    options.contentRoot = content.root();
    options.secret = "";
    LocalServer server(options);
    EXPECT_FALSE(server.running());
    EXPECT_EQ(server.exitStatus(), 2);
}

// Differs from the refusal above only in keeping the default content root, whose settings supply
// the secret.
TEST(OrchardServerTest, ServesItsOwnSecretFromTheSettingsWhenTheEnvironmentGivesNone) {
    LocalServer::Options options;
    options.secret = "";
    LocalServer server(options);
    ASSERT_TRUE(server.running());
    EXPECT_EQ(server.Stop(), 0);
}

class OrchardServerGetTest : public testsupport::LocalServerFixture {
protected:
    // Static because its result goes to the base class constructor, at a time when no member of
    // this class exists yet.
    static LocalServer::Options WithBundle() {
        LocalServer::Options options;
        options.contentRoot = Content().root();
        return options;
    }
    // One folder shared by all tests of the class and kept until the process ends. The bundle is
    // written again on every call, so the file is there before a server starts.
    static testsupport::TempContent& Content() {
        static testsupport::TempContent content;
        content.Write("Bundles/gamedata_v1.json", kBundle);
        return content;
    }
    OrchardServerGetTest() : LocalServerFixture(WithBundle()) {}
    void SetUp() override { ASSERT_TRUE(server.running()) << server.output(); }
    static constexpr const char* kBundle = R"({"gameData":{"resources":{}}})";
};

TEST_F(OrchardServerGetTest, ServesTheBundleByteForByteAndA404OnRequest) {
    std::string bucket = server.baseUrl() + "storage/";
    auto bundle = Send(platform::HttpRequest::Get(bucket + "gamedata_v1.json"));
    EXPECT_EQ(bundle.status, 200);
    EXPECT_EQ(bundle.body, kBundle);
    EXPECT_EQ(platform::Crypto::Md5Hex(bundle.body), platform::Crypto::Md5Hex(kBundle));

    // The fault is used up by one request: the first GET gets the 404, the next one the file
    // again.
    SetFault({{"kind", "status"}, {"status", "404"}, {"path", "storage/gamedata_v1.json"}});
    EXPECT_EQ(Send(platform::HttpRequest::Get(bucket + "gamedata_v1.json")).status, 404);
    EXPECT_EQ(Send(platform::HttpRequest::Get(bucket + "gamedata_v1.json")).status, 200);

    // A name that does not exist, a path that decodes to "../settings/CoreServerSettings.json" and
    // so points out of the folder, and a dot file all get the same 404.
    for (std::string missing : {"nothing.json", "..%2Fsettings%2FCoreServerSettings.json", ".hidden"})
        EXPECT_EQ(Send(platform::HttpRequest::Get(bucket + missing)).status, 404) << missing;
}

TEST_F(OrchardServerGetTest, AnswersTheCountryLookupAndMissingSaveCopies) {
    // Parsing without exceptions turns malformed text into a discarded value, which the object
    // check below then reports as an ordinary failure.
    auto geo = ordered_json::parse(Send(platform::HttpRequest::Get(server.baseUrl() + "geoip")).body, nullptr, false);
    ASSERT_TRUE(geo.is_object());
    EXPECT_EQ(geo.size(), 18u);
    for (const auto& [name, value] : geo.items()) EXPECT_TRUE(value.is_string()) << name;
    EXPECT_EQ(geo["geoplugin_countryCode"], "ES");

    std::string id = "U1-000000abcdefg";  // the rest after nine characters is "abcdefg"
    // Both save folders are tried, the one of debug builds and the one of release builds. The path
    // between folder and id repeats the first one to four characters of "abcdefg".
    for (std::string folder : {"user_data", "test_user_data"}) {
        auto save = Send(platform::HttpRequest::Get(server.baseUrl() + "storage/quorvanta/" + folder +
                                                    "/a/ab/abc/abcd/" + id + "/Save"));
        EXPECT_EQ(save.status, 404) << folder;
        EXPECT_FALSE(save.body.empty());
    }
}
