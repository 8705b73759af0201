/*
 * Builds the function that a self-test run calls for each test to fill that test's project
 * container. The arguments are captured when the function is made, but the settings and the store
 * are loaded and created inside the call, so each test starts with new ones. The redactor is
 * different: the one instance passed in is shared by all the tests.
 */
#include "devtools/selftests/ServerSelfTestBindings.h"

#include <nlohmann/json.hpp>

#include "kernel/di/DiContainer.h"
#include "platform/assets/Content.h"
#include "platform/core/Engine.h"
#include "platform/store/SandboxStore.h"
#include "server/CoreServerSettings.h"
#include "server/DebugSettings.h"
#include "server/security/SecretRedactor.h"

namespace devtools {

std::function<void(kernel::DiContainer&)> ServerSelfTestBindings(std::string contentRoot, std::string serverAddress,
                                                                 std::shared_ptr<server::SecretRedactor> redactor,
                                                                 std::string plainSecret) {
    // The storage path is appended to the address as plain text, so without the slash "host" would
    // give "hoststorage/".
    if (!serverAddress.empty() && serverAddress.back() != '/') serverAddress += '/';
    return [contentRoot = std::move(contentRoot), serverAddress = std::move(serverAddress),
            redactor = std::move(redactor), plainSecret = std::move(plainSecret)](kernel::DiContainer& project) {
        auto settings = server::CoreServerSettings::Load(contentRoot);
        if (!plainSecret.empty()) settings->SetPlainSecret(plainSecret);
        settings->SetServerAddress(serverAddress);
        settings->_S3BucketURL = serverAddress + "storage/";
        if (redactor) {
            settings->SetRedactor(redactor);
            project.BindInstance(redactor);
        }
        project.BindInstance(settings);
        // The store of this machine, headless (the sales tests buy through it).
        platform::SandboxStoreSettings store;
        if (auto json = platform::Content::ReadSettings(contentRoot, "SandboxStoreSettings"))
            store = platform::SandboxStoreSettings::FromJson(*json);
        // Set after FromJson, whose result replaces the whole struct and would undo it.
        store.answerSeconds = 0;  // it answers on the next frame: a test waits for the server, not for a pretend delay
        // Engine::Current() is read here, so the function must run after the test's engine is
        // made.
        project.BindInstance<platform::IStoreService>(
            std::make_shared<platform::SandboxStore>(platform::Engine::Current(), store, false));
        server::DebugSettings debugSettings;
        debugSettings.Load(contentRoot, "DebugSettings");
        debugSettings.InstallBindings(project);
    };
}

}  // namespace devtools
