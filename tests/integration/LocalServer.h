#pragma once
// Runs orchard-server for a test: started on a free loopback port with an
// in-memory database and the fault switches on, waited for until it prints its
// "listening" line, stopped (SIGTERM) when the test ends. Every wait is bounded.
#include <string>
#include <vector>

#include "server/LocalGameServer.h"

namespace testsupport {

class LocalServer : public server::LocalGameServer {
public:
    static constexpr const char* kSecret = "integration-s3cr3t";

    struct Options {
        std::string contentRoot;  // empty: the packaged content
        std::string secret = kSecret;
        std::vector<std::string> extraArguments;
    };
    // The server in its store test mode (the self-tests' records, test products without a receipt).
    static Options StoreTestMode() {
        Options options;
        options.extraArguments = {"--store-test-mode"};
        return options;
    }

    LocalServer();  // default options
    // When the start fails, running() is false and the test reports it.
    explicit LocalServer(Options options);
};

}  // namespace testsupport
