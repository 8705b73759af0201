#pragma once
// The call engine wired for tests: a settings object with a known secret, the
// JSON system, a bus whose call events (and the test calls' actions) are
// written into one trace, and test calls made as the call factory makes them.
// Unit tests give it a scripted transport; the integration tests libcurl.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RecordingAnalytics.h"
#include "TestSupport.h"
#include "kernel/json/JsonSystem.h"
#include "platform/net/ScriptedHttpTransport.h"
#include "platform/time/WallClock.h"
#include "server/calls/CallEvents.h"
#include "server/engine/WebCallJsonEngine.h"
#include "server/security/CallSecuritySigner.h"

namespace testsupport {

// A shared model a reply fills in place.
struct TestPlayerModel {
    std::string nick;
    int elo = 0;
    std::map<std::string, int> resources;
    template <typename V>
    void Visit(V& v) {
        v("nick", nick);
        v("elo", elo);
        v("resources", resources);
    }
};

// The echo call, and a player member as the account calls carry it.
class TestEchoCall : public server::CallOf<TestEchoCall> {
public:
    TestEchoCall() { SetCommand("echo"); }
    std::string message;
    std::shared_ptr<TestPlayerModel> player;
    template <typename V>
    void Visit(V& v) {
        CallBase::Visit(v);
        v("message", message);
        v("player", player);
    }
    void SetVoice(const std::string& voice) { AddParameterOnce("voice", voice); }
    void SetPriorityForTest(ePriority p) { SetPriority(p); }
};

class CallEngineRig {
public:
    // The engine component is made in a scene of its own; the engine starts it at the next frame.
    CallEngineRig(platform::Engine& engine, std::shared_ptr<platform::IHttpTransport> transport,
                  std::shared_ptr<server::CoreServerSettings> settings);
    ~CallEngineRig();
    CallEngineRig(const CallEngineRig&) = delete;
    CallEngineRig& operator=(const CallEngineRig&) = delete;

    // A call with every collaborator, as the factory would give it.
    template <typename T = TestEchoCall>
    std::shared_ptr<T> Make(const std::string& command = "echo") {
        auto call = std::make_shared<T>();
        call->SetCommand(command);
        Wire(*call);
        return call;
    }
    void Wire(server::CallBase& call);
    // Starts the call with actions that write "ok <command>" and "fail <command>" into the trace.
    void Start(const std::shared_ptr<server::CallBase>& call);

    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    std::shared_ptr<server::CoreServerSettings> settings;
    std::shared_ptr<server::CallSecuritySigner> signer;
    std::shared_ptr<kernel::JsonSystem> json = std::make_shared<kernel::JsonSystem>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<kernel::KernelSettings> kernelSettings = std::make_shared<kernel::KernelSettings>();
    std::shared_ptr<server::ServerTimeController> clock = std::make_shared<server::ServerTimeController>(bus);
    server::WebCallJsonEngine* callEngine = nullptr;

    // Events and actions, in order: "started echo", "success echo", "server error echo BadSign 10",
    // "client error echo", "base ok echo", "another device echo", "ok echo", "fail echo".
    std::vector<std::string> trace;

private:
    struct Spy;
    std::unique_ptr<Spy> spy_;
};

// Unit tests: the scripted transport, a server at "http://game.test/" with the
// secret "s3cr3t", and a device one hour ahead of UTC.
class CallEngineFixture : public EngineFixture {
protected:
    CallEngineFixture();

    template <typename T = TestEchoCall>
    std::shared_ptr<T> Make(const std::string& command = "echo") {
        return rig.Make<T>(command);
    }
    void Wire(server::CallBase& call) { rig.Wire(call); }
    void Start(const std::shared_ptr<server::CallBase>& call) { rig.Start(call); }
    // What was sent: the decoded "data" and "data2" of request i.
    std::string SentData(size_t i) const;
    std::string SentSignature(size_t i) const;

    std::shared_ptr<platform::ScriptedHttpTransport> transport = std::make_shared<platform::ScriptedHttpTransport>();
    platform::HttpPolling polling{engine, *transport};
    platform::FixedWallClock device{platform::DateTime::FromUnixSeconds(1'700'000'000), platform::TimeSpan(0, 1, 0, 0)};
    platform::WallClock::Scope useDevice{device};
    CallEngineRig rig;
    std::shared_ptr<server::CoreServerSettings>& settings = rig.settings;
    std::shared_ptr<RecordingAnalytics>& analytics = rig.analytics;
    std::shared_ptr<kernel::KernelSettings>& kernelSettings = rig.kernelSettings;
    server::WebCallJsonEngine*& callEngine = rig.callEngine;
    std::vector<std::string>& trace = rig.trace;
};

}  // namespace testsupport
