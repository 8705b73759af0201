#pragma once
// The player's server inbox: refresh, delete and claim through server calls,
// and read access to the messages of the player state's inbox record (read
// anew at every access, never cached). Nothing changes locally but through
// the call engine's merge of the replies' player state.
//
//   inbox->Claim(id, [](server::CallInBoxClaim& call) { Show(call.prizes); }, {});
//   for (const auto& id : inbox->GetSortedMessagesIds()) Draw(*inbox->GetMessage(id));
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/IGameDynamicModel.h"
#include "data/InBoxModel.h"
#include "kernel/di/Installer.h"
#include "server/calls/CallFactory.h"
#include "server/calls/StoreCalls.h"

namespace corebase {

class IInBoxSystem {
public:
    template <typename Call>
    using Action = std::function<void(Call&)>;

    virtual ~IInBoxSystem() = default;
    virtual void Refresh(Action<server::CallInBoxRefresh> onOk, Action<server::CallInBoxRefresh> onFail) = 0;
    virtual void Delete(const std::string& messageId, Action<server::CallInBoxDelete> onOk,
                        Action<server::CallInBoxDelete> onFail) = 0;
    virtual void Claim(const std::string& messageId, Action<server::CallInBoxClaim> onOk,
                       Action<server::CallInBoxClaim> onFail) = 0;
    // Registers nothing: the count is watched through InBoxModel::SubscribeToClaimed.
    virtual void SubscribeToMessageCount(std::function<void(int)> action) = 0;
    // The ids in the map's order; empty without an inbox.
    virtual std::vector<std::string> GetMessagesIds() = 0;
    virtual int GetMessageCount() = 0;
    // None for an unknown id (logged) or without an inbox.
    virtual const Message* GetMessage(const std::string& messageId) = 0;
};

class CoreInBoxSystem : public IInBoxSystem {
public:
    CoreInBoxSystem(std::shared_ptr<IGameDynamicModel> dynamicModel, std::shared_ptr<server::CallFactory> callFactory)
        : dynamicModel_(std::move(dynamicModel)), callFactory_(std::move(callFactory)) {}
    explicit CoreInBoxSystem(kernel::DiContainer& container);

    void Refresh(Action<server::CallInBoxRefresh> onOk, Action<server::CallInBoxRefresh> onFail) override;
    void Delete(const std::string& messageId, Action<server::CallInBoxDelete> onOk,
                Action<server::CallInBoxDelete> onFail) override;
    void Claim(const std::string& messageId, Action<server::CallInBoxClaim> onOk,
               Action<server::CallInBoxClaim> onFail) override;
    void SubscribeToMessageCount(std::function<void(int)>) override {}
    std::vector<std::string> GetMessagesIds() override;
    int GetMessageCount() override;
    const Message* GetMessage(const std::string& messageId) override;
    // The ids by expiration, earliest first.
    std::vector<std::string> GetSortedMessagesIds();

private:
    template <typename Call>
    void Send(const std::string* messageId, Action<Call> onOk, Action<Call> onFail);

    std::shared_ptr<IGameDynamicModel> dynamicModel_;
    std::shared_ptr<server::CallFactory> callFactory_;
};

// Binds CoreInBoxSystem under IInBoxSystem and itself.
class DIInboxSystemInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace corebase
