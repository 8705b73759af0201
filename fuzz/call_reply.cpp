// The call engine's reply handling: any bytes as the reply to a call that
// carries the shared player account (reactive properties, resources replaced
// whole), sent through the engine as the game sends it, with the secret filter
// logging the reply, the merge into the call, the result's classification and
// the actions.
#include <memory>

#include "FuzzTarget.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/json/JsonSystem.h"
#include "platform/core/Engine.h"
#include "platform/net/ScriptedHttpTransport.h"
#include "server/CoreServerSettings.h"
#include "server/ServerTimeController.h"
#include "server/account/UserModel.h"
#include "server/calls/CallBase.h"
#include "server/engine/WebCallJsonEngine.h"
#include "server/security/CallSecuritySigner.h"
#include "server/security/SecretRedactor.h"

namespace {

// Plays each input as the scripted body of a 200 reply to one call. A single Rig, built at the
// first input, holds the engine, transport and services for the life of the process, while every
// input gets a new call wired to them. The reply is queued, the call is made, and a few engine
// frames carry it through. The player object is shared by all calls, so changes merged into it by
// one input can still be there for the next.
class FuzzedCall : public server::CallOf<FuzzedCall> {
public:
    FuzzedCall() { SetCommand("/User/UpdateNick"); }
    std::string message;
    std::shared_ptr<server::UserModel> player;
    template <typename V>
    void Visit(V& v) {
        // The qualifier is needed because this Visit hides the base's; without it the function
        // would call itself without end.
        CallBase::Visit(v);
        v("message", message);
        v("player", player);
    }
};

struct Rig {
    // Members are initialised in declaration order, not in the order written here: transport must
    // stay declared before polling, which dereferences it, and bus before clock.
    Rig() : engine(fuzz::ContentRoot()), polling(engine, *transport) {
        settings->SetServerAddress("http://game.test/");
        settings->SetPlainSecret("fuzz");
        callEngine = engine.CreateScene("Server")->CreateRoot("WebCallJsonEngine")->AddComponent<server::WebCallJsonEngine>();
        callEngine->signer = std::make_shared<server::CallSecuritySigner>(settings);
        callEngine->settings = settings;
        callEngine->json = std::make_shared<kernel::JsonSystem>();
        callEngine->_messageBus = bus;
        callEngine->transport = transport;
        callEngine->redactor = std::make_shared<server::SecretRedactor>();
        engine.Step(1.0f / 60);  // the send loop starts
    }
    platform::Engine engine;
    std::shared_ptr<platform::ScriptedHttpTransport> transport = std::make_shared<platform::ScriptedHttpTransport>();
    platform::HttpPolling polling;
    std::shared_ptr<server::CoreServerSettings> settings = std::make_shared<server::CoreServerSettings>();
    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    std::shared_ptr<server::UserModel> player = std::make_shared<server::UserModel>();
    std::shared_ptr<server::ServerTimeController> clock = std::make_shared<server::ServerTimeController>(bus);
    server::WebCallJsonEngine* callEngine = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static fuzz::QuietLog quiet;
    static Rig rig;
    auto call = std::make_shared<FuzzedCall>();
    // The deleter does nothing because the component belongs to the rig's scene; an ordinary one
    // would delete it along with the first call.
    call->callEngine = std::shared_ptr<server::IWebCallEngine>(rig.callEngine, [](server::IWebCallEngine*) {});
    call->_messageBus = rig.bus;
    call->_serverTimeController = rig.clock;
    call->player = rig.player;
    call->AddParameter("nick", std::string("fuzz"));
    // Queued before the call is made, so the reply is waiting when the engine sends. The text is
    // copied into a string of its own.
    rig.transport->QueueReply(200, std::string(fuzz::Text(bytes, size)));
    // Both callbacks are empty: either outcome is acceptable for arbitrary bytes.
    call->Call([](server::CallBase&) {}, [](server::CallBase&) {});
    // A fixed count of frames, about 0.07 s of game time, ends the input even if the call has not
    // finished.
    for (int frame = 0; frame < 4; ++frame) rig.engine.Step(1.0f / 60);
    return 0;
}
