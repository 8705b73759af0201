#pragma once
// The project bindings of a self-test run whose tests talk to a game server:
// for each test, server settings of its own pointed at the server (its calls
// at the address, its storage at "storage/" beside them), so no test sees
// another's session, the secret redactor that masks sessions and the signing
// secret in the log, the store of this machine (headless) and the assertion settings of the content's
// "DebugSettings", as the game binds them.
//
//   SelfTestRunner::Options run;
//   run.network = true;
//   run.bindProject = ServerSelfTestBindings(content, "http://127.0.0.1:8080/", redactor);
#include <functional>
#include <memory>
#include <string>

namespace kernel {
class DiContainer;
}
namespace server {
class SecretRedactor;
}

namespace devtools {

// `plainSecret`: the signing secret the server checks, when it is not the content's own.
std::function<void(kernel::DiContainer&)> ServerSelfTestBindings(std::string contentRoot, std::string serverAddress,
                                                                 std::shared_ptr<server::SecretRedactor> redactor,
                                                                 std::string plainSecret = {});

}  // namespace devtools
