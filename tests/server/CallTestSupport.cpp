/*
 * Connects a real WebCallJsonEngine to a transport chosen by the caller and records what happens
 * to its calls as lines of text. The rig builds the engine component, Wire gives a call its
 * collaborators, and Start launches it with actions that write to the same trace the Spy fills
 * from the bus, so events and actions can be compared in one order. The fixture sets this up on a
 * scripted transport and reads back the form fields that were sent.
 */
#include "CallTestSupport.h"

namespace testsupport {

using namespace server;

// Subscribes with a raw this, so each subscription in the constructor needs its match in the
// destructor; a new event has to be added in both. The rig declares its Spy last, so it is
// destroyed while the trace and bus it refers to still exist.
struct CallEngineRig::Spy {
    explicit Spy(std::vector<std::string>& t, kernel::IMessageBusGlobalSubscriber& b) : trace(t), bus(b) {
        bus.SubscribeToGlobalBus<CallStartedEvent, &Spy::Started>(this);
        bus.SubscribeToGlobalBus<CallSuccessEvent, &Spy::Success>(this);
        bus.SubscribeToGlobalBus<CallServerErrorEvent, &Spy::ServerError>(this);
        bus.SubscribeToGlobalBus<CallClientErrorEvent, &Spy::ClientError>(this);
        bus.SubscribeToGlobalBus<OnCallBaseOk, &Spy::BaseOk>(this);
        bus.SubscribeToGlobalBus<OnCallAnotherDeviceError, &Spy::AnotherDevice>(this);
    }
    ~Spy() {
        bus.UnSubscribeFromGlobalBus<CallStartedEvent, &Spy::Started>(this);
        bus.UnSubscribeFromGlobalBus<CallSuccessEvent, &Spy::Success>(this);
        bus.UnSubscribeFromGlobalBus<CallServerErrorEvent, &Spy::ServerError>(this);
        bus.UnSubscribeFromGlobalBus<CallClientErrorEvent, &Spy::ClientError>(this);
        bus.UnSubscribeFromGlobalBus<OnCallBaseOk, &Spy::BaseOk>(this);
        bus.UnSubscribeFromGlobalBus<OnCallAnotherDeviceError, &Spy::AnotherDevice>(this);
    }
    void Started(const CallStartedEvent& e) { trace.push_back("started " + e.Call->command()); }
    void Success(const CallSuccessEvent& e) { trace.push_back("success " + e.Call->command()); }
    void ServerError(const CallServerErrorEvent& e) {
        trace.push_back("server error " + e.Call->command() + " " + e.ErrorId + " " + std::to_string(e.ErrorCode));
    }
    void ClientError(const CallClientErrorEvent& e) { trace.push_back("client error " + e.Call->command()); }
    void BaseOk(const OnCallBaseOk& e) { trace.push_back("base ok " + e.CallObject->command()); }
    void AnotherDevice(const OnCallAnotherDeviceError& e) { trace.push_back("another device " + e.CallObject->command()); }

    std::vector<std::string>& trace;
    kernel::IMessageBusGlobalSubscriber& bus;
};

CallEngineRig::CallEngineRig(platform::Engine& engine, std::shared_ptr<platform::IHttpTransport> transport,
                             std::shared_ptr<CoreServerSettings> serverSettings)
    : settings(std::move(serverSettings)), signer(std::make_shared<CallSecuritySigner>(settings)) {
    auto* object = engine.CreateScene("Server")->CreateRoot("WebCallJsonEngine");
    callEngine = object->AddComponent<WebCallJsonEngine>();
    callEngine->signer = signer;
    callEngine->settings = settings;
    callEngine->json = json;
    callEngine->_messageBus = bus;
    callEngine->transport = std::move(transport);
    spy_ = std::make_unique<Spy>(trace, *bus);
}

// The engine's scene outlives the rig; requests still in flight are cancelled
// now, while the transport they were sent on is certainly alive.
CallEngineRig::~CallEngineRig() {
    // Stop has to come before the reset, as the cancelling still needs the transport. The reset
    // then ends the hold of a component that lives on with its scene.
    callEngine->Stop();
    callEngine->transport.reset();
}

void CallEngineRig::Wire(CallBase& call) {
    // The scene owns the engine component, so the shared pointer gets a deleter that does nothing;
    // otherwise the last call to go would delete it.
    call.callEngine = std::shared_ptr<IWebCallEngine>(callEngine, [](IWebCallEngine*) {});
    call._appVersion = 1.2f;
    call._analyticsProvider = analytics;
    call._messageBus = bus;
    call._serverTimeController = clock;
    call._kernelSettings = kernelSettings;
}

void CallEngineRig::Start(const std::shared_ptr<CallBase>& call) {
    // Both actions capture the rig, which therefore has to outlive the calls it starts.
    call->Call([this](CallBase& c) { trace.push_back("ok " + c.command()); },
               [this](CallBase& c) { trace.push_back("fail " + c.command()); });
}

namespace {

std::shared_ptr<CoreServerSettings> GameTestSettings() {
    auto settings = std::make_shared<CoreServerSettings>();
    settings->SetServerAddress("http://game.test/");
    settings->SetPlainSecret("s3cr3t");
    return settings;
}

}  // namespace

// The transport is declared before the rig, so it exists when the rig is built and outlives it.
CallEngineFixture::CallEngineFixture() : rig(engine, transport, GameTestSettings()) {
    Step();  // the engine starts its send loop
}

// An index with no request throws, while a request without the field gives an empty string.
std::string CallEngineFixture::SentData(size_t i) const {
    const auto* data = platform::FindField(transport->sent().at(i).form, "data");
    return data ? *data : std::string();
}

std::string CallEngineFixture::SentSignature(size_t i) const {
    const auto* data = platform::FindField(transport->sent().at(i).form, "data2");
    return data ? *data : std::string();
}

}  // namespace testsupport
