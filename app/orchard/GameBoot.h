#pragma once
// Registers every scene component, binds the platform's services and the
// server settings in the project container, hands the injection of scenes to
// the composition root and loads the start-up scene, whose project context
// builds the rest of the project container from its installers.
#include <memory>
#include <string>

#include "kernel/di/CompositionRoot.h"
#include "kernel/di/DiContainer.h"
#include "platform/core/Engine.h"
#include "platform/net/CurlHttpTransport.h"
#include "server/CoreServerSettings.h"
#include "server/security/SecretRedactor.h"

namespace orchard {

class GameBoot {
public:
    struct Options {
        std::string serverAddress;   // the game server's base URL; empty keeps the settings' own
        // The storage bucket's base URL; empty: the server's "storage/" when a
        // server address is given, else the settings' own.
        std::string storageAddress;
        std::string dataDir;         // the device's data folder (preferences, saves); empty keeps preferences in memory
        bool window = false;         // the frames are shown: a rewarded video is a screen in the window
    };

    GameBoot(platform::Engine& engine, const Options& options);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;
    // False (with a logged error) when the settings or the start-up scene are missing.
    bool Start();
    // One frame of a run on fixed frame times: with a request on the way it
    // first waits for the answer (see kReplyPatienceMilliseconds), so what a
    // fixed run does does not hang on how fast the machine answers.
    void StepFixed(float deltaTime);
    // After the application quit: frames until the calls made on the way out
    // (the quit save's upload) are answered, at most `mostFrames`; false
    // (logged) when some are still open.
    bool SendLastCalls(int mostFrames = 300);
    kernel::DiContainer& container() { return *root_.projectContainer(); }
    server::CoreServerSettings& serverSettings() { return *serverSettings_; }

private:
    // The bindings made in code, before the start-up scene's installers: the
    // server settings pointed where the options say, the secret redactor, the
    // HTTP transport, the debug settings asset's two records, the preference
    // store and the packaged texts; the data folder becomes the application's,
    // where the game's installer keeps the saves.
    std::shared_ptr<kernel::DiContainer> MakeProject(const Options& options);
    // The device's notifications, ad network, store and games service of this
    // machine: notifications kept in the data folder, the local ad network
    // (settings asset "LocalAdSettings"), the sandbox store ("SandboxStoreSettings"), achievements in the preferences
    // (incremental achievements' steps from "LocalGamesService").
    void BindDeviceServices(kernel::DiContainer& project, const Options& options);

    // A fixed step with a request on the way first waits for its answer, up
    // to the patience: a server that answers costs no game time, however
    // loaded the machine. Past the patience the server counts as silent until
    // it answers, and each step waits at most kReplyWaitMilliseconds.
    static constexpr int kReplyPatienceMilliseconds = 2500;
    static constexpr int kReplyWaitMilliseconds = 50;
    // Preference changes between save points reach the disk at most this often (game seconds).
    static constexpr double kPreferenceWriteInterval = 1.0;

    platform::Engine& engine_;
    int preferenceSaving_ = 0;  // the frame callback that writes the preferences' changes
    // Secrets are masked in every log line from the start.
    std::shared_ptr<server::SecretRedactor> redactor_ = std::make_shared<server::SecretRedactor>();
    std::shared_ptr<server::CoreServerSettings> serverSettings_;
    std::shared_ptr<platform::CurlHttpTransport> transport_ = std::make_shared<platform::CurlHttpTransport>();
    bool serverSilent_ = false;
    platform::HttpPolling polling_;
    kernel::CompositionRoot root_;  // last: made from the members above
};

}  // namespace orchard
