#pragma once
// The account's calls made as the call factory makes them, without sending:
// the engine keeps every call handed to it, and a test ends one with the
// reply result it chooses (its actions and merge run as after a real reply).
#include <memory>
#include <string>
#include <vector>

#include "KeptCallsEngine.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "server/ServerTimeController.h"
#include "server/account/UserModel.h"
#include "server/calls/AccountCalls.h"
#include "server/calls/CallFactory.h"

namespace testsupport {

class AccountCallsRig {
public:
    AccountCallsRig() {
        settings->SetSession("S-1");
        account->id_user = "U1234567890123";
        container.BindInstance<kernel::IMessageBusGlobalSubscriber>(bus);
        container.BindInstance<server::IWebCallEngine>(engine);
        container.BindInstance(settings);
        container.BindInstance(clock);
        container.BindInstance(account, "localplayer");
        container.BindInstance(factory);
        Keep<server::CallCheckLink>();
        Keep<server::CallUpdateLink>();
        Keep<server::CallUserConvertResource>();
        Keep<server::CallUserUpdateToken>();
        Keep<server::CallProgressSet>();
    }
    ~AccountCallsRig() { engine->calls.clear(); }  // they hold the engine

    // The parameters of call i as their JSON text, without the four common ones.
    std::string Sent(size_t i) const {
        server::CallParameters p = engine->calls.at(i)->callParameters;
        for (auto* name : {"version", "protocol_version", "os", "time_zone_diff"}) p.Remove(name);
        return p.ToJson();
    }
    const std::string& Command(size_t i) const { return engine->calls.at(i)->command(); }
    // Ends call i as a reply with this result and error code would.
    void Answer(size_t i, int result, int errorCode) {
        auto& call = engine->calls.at(i);
        call->result = result;
        call->errorCode = errorCode;
        call->ProcessResult();
    }

    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    std::shared_ptr<KeptCallsEngine> engine = std::make_shared<KeptCallsEngine>();
    std::shared_ptr<server::CoreServerSettings> settings = std::make_shared<server::CoreServerSettings>();
    std::shared_ptr<server::ServerTimeController> clock = std::make_shared<server::ServerTimeController>(bus);
    std::shared_ptr<server::UserModel> account = std::make_shared<server::UserModel>();
    std::shared_ptr<server::CallFactory> factory = std::make_shared<server::CallFactory>();
    kernel::DiContainer container;

private:
    template <typename T>
    void Keep() {
        creators_.push_back(container.Instantiate<typename T::Factory>());
    }
    std::vector<std::shared_ptr<server::ICallCreator>> creators_;
};

}  // namespace testsupport
