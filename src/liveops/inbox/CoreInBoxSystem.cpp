/*
 * Sends the inbox operations to the server and reads messages from the player state's inbox
 * record. Refresh, Delete and Claim share the Send template, which hands the finished call back in
 * its concrete type so that callers can read its results. The readers fetch the record from the
 * model on each use and treat a missing model like a missing inbox.
 */
#include "liveops/inbox/CoreInBoxSystem.h"

#include <algorithm>

#include "kernel/di/DiContainer.h"
#include "platform/core/Log.h"

namespace corebase {

CoreInBoxSystem::CoreInBoxSystem(kernel::DiContainer& container)
    : CoreInBoxSystem(container.TryResolve<IGameDynamicModel>("localplayer"),
                      container.TryResolve<server::CallFactory>()) {}

// A null messageId means the call takes no message parameter, as for Refresh. Without a call, the
// problem is only logged and neither action runs.
template <typename Call>
void CoreInBoxSystem::Send(const std::string* messageId, Action<Call> onOk, Action<Call> onFail) {
    auto call = callFactory_ ? callFactory_->Create<Call>() : nullptr;
    if (!call) {
        platform::Log::Error("#InBox# No call factory for " + server::CallClassName<Call>());
        return;
    }
    if (messageId) call->Set("message_id", *messageId);
    call->Call(
        [onOk](server::CallBase& done) {
            // The cast relies on the engine handing back the same call that was created above as a
            // Call.
            if (onOk) onOk(static_cast<Call&>(done));
        },
        [onFail](server::CallBase& done) {
            if (onFail) onFail(static_cast<Call&>(done));
        });
}

void CoreInBoxSystem::Refresh(Action<server::CallInBoxRefresh> onOk, Action<server::CallInBoxRefresh> onFail) {
    Send<server::CallInBoxRefresh>(nullptr, std::move(onOk), std::move(onFail));
}

void CoreInBoxSystem::Delete(const std::string& messageId, Action<server::CallInBoxDelete> onOk,
                             Action<server::CallInBoxDelete> onFail) {
    Send<server::CallInBoxDelete>(&messageId, std::move(onOk), std::move(onFail));
}

void CoreInBoxSystem::Claim(const std::string& messageId, Action<server::CallInBoxClaim> onOk,
                            Action<server::CallInBoxClaim> onFail) {
    Send<server::CallInBoxClaim>(&messageId, std::move(onOk), std::move(onFail));
}

std::vector<std::string> CoreInBoxSystem::GetMessagesIds() {
    std::vector<std::string> ids;
    auto inbox = dynamicModel_ ? dynamicModel_->GetInbox() : nullptr;
    if (!inbox) return ids;
    for (const auto& [id, message] : inbox->messages) ids.push_back(id);
    return ids;
}

// Reads the record's own counter rather than the size of the message map, so the two are separate
// values.
int CoreInBoxSystem::GetMessageCount() {
    auto inbox = dynamicModel_ ? dynamicModel_->GetInbox() : nullptr;
    return inbox ? inbox->message_count.Value() : 0;
}

// The pointer leads into the record's map and owns nothing; use it at once and look the message up
// again after a refresh, delete or claim.
const Message* CoreInBoxSystem::GetMessage(const std::string& messageId) {
    auto inbox = dynamicModel_ ? dynamicModel_->GetInbox() : nullptr;
    if (!inbox) return nullptr;
    auto it = inbox->messages.find(messageId);
    if (it == inbox->messages.end()) {
        platform::Log::Error("#InBox# The InBoxModel does not contains a message with key: " + messageId);
        return nullptr;
    }
    return &it->second;
}

std::vector<std::string> CoreInBoxSystem::GetSortedMessagesIds() {
    auto ids = GetMessagesIds();
    auto inbox = dynamicModel_ ? dynamicModel_->GetInbox() : nullptr;
    if (!inbox) return ids;
    // at() throws for an unknown id; the ids were read from the model just before, with nothing in
    // between that changes it.
    auto expiration = [&](const std::string& id) { return inbox->messages.at(id).expiration; };
    // Stable, so messages with equal expiration keep the map's order: a, b, c expiring at 300,
    // 100, 100 come out as b, c, a.
    std::stable_sort(ids.begin(), ids.end(),
                     [&](const std::string& a, const std::string& b) { return expiration(a) < expiration(b); });
    return ids;
}

void DIInboxSystemInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<IInBoxSystem, CoreInBoxSystem>().To<CoreInBoxSystem>().AsSingle();
}

}  // namespace corebase
