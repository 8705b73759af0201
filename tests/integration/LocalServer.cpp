/*
 * Maps a test's options onto the base class's start options and launches the server from the
 * constructor, so a LocalServer has already tried to start once it is built.
 */
#include "LocalServer.h"

#include "TestSupport.h"

namespace testsupport {

LocalServer::LocalServer() : LocalServer(Options{}) {}

LocalServer::LocalServer(Options options) {
    server::LocalGameServer::Options start;
    start.executable = ORCHARD_SERVER_EXE;
    start.database = ":memory:";
    start.contentRoot = options.contentRoot.empty() ? ContentRoot() : options.contentRoot;
    start.control = true;
    start.secret = options.secret;  // an empty one leaves the server without
    start.extraArguments = std::move(options.extraArguments);
    Start(start);
}

}  // namespace testsupport
