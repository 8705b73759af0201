/*
 * Turns each friend operation into one server call whose outcome reaches the caller through a
 * success or a failure action. The public methods differ only in the call type and the parameters
 * they set; the shared Send template creates the call, lets the method fill it and starts it. The
 * call factory is the only state, so operations do not depend on one another.
 */
#include "liveops/friends/FriendsSystem.h"

#include "kernel/di/DiContainer.h"
#include "platform/core/Log.h"
#include "server/calls/CallFactory.h"
#include "server/calls/SocialCalls.h"
#include "server/protocol/ErrorCodes.h"

namespace corebase {

FriendsSystem::FriendsSystem(kernel::DiContainer& container)
    : FriendsSystem(container.TryResolve<server::CallFactory>()) {}

// Either action may be empty. A call that cannot be created is reported through onFailure before
// Send returns, so callers must be ready for the action to run inside their own invocation.
template <typename Call, typename Fill>
void FriendsSystem::Send(Fill fill, Success onSuccess, Failure onFailure) {
    auto call = callFactory_ ? callFactory_->Create<Call>() : nullptr;
    if (!call) {
        // The factory has logged the missing call; the caller still hears of it.
        if (onFailure) onFailure(server::ErrorCodes::UnexpectedException);
        return;
    }
    // Runs before Send returns, which is why the callers' fill lambdas may capture their arguments
    // by reference; the two actions are copied into the handlers instead, because they are needed
    // when the reply arrives.
    fill(*call);
    call->Call([onSuccess](server::CallBase&) { if (onSuccess) onSuccess(); },
               [onFailure](server::CallBase& done) { if (onFailure) onFailure(done.errorCode); });
}

void FriendsSystem::InviteFriend(const std::string& fullNick, Success onSuccess, Failure onFailure) {
    Send<server::CallInvite>([&](server::CallInvite& c) { c.Set("nick", fullNick); }, std::move(onSuccess),
                             std::move(onFailure));
}

void FriendsSystem::AcceptFriend(const std::string& fullNick, const std::string& messageId, Success onSuccess,
                                 Failure onFailure) {
    Send<server::CallAccept>([&](server::CallAccept& c) { c.Set("nick", fullNick).Set("message_id", messageId); },
                             std::move(onSuccess), std::move(onFailure));
}

void FriendsSystem::CancelFriend(const std::string& fullNick, const std::string& messageId, Success onSuccess,
                                 Failure onFailure) {
    Send<server::CallCancel>([&](server::CallCancel& c) { c.Set("nick", fullNick).Set("message_id", messageId); },
                             std::move(onSuccess), std::move(onFailure));
}

void FriendsSystem::DeleteFriends(const std::vector<std::string>& fullNicks, Success onSuccess, Failure onFailure) {
    // The whole list travels in a single call, so there is one outcome for all nicks; an empty
    // list is sent as well.
    Send<server::friends::CallRemove>([&](server::friends::CallRemove& c) { c.Set("nicks", fullNicks); },
                                      std::move(onSuccess), std::move(onFailure));
}

void FriendsSystem::RefreshFriends(Success onSuccess, Failure onFailure) {
    Send<server::CallRefresh>([](server::CallRefresh&) {}, std::move(onSuccess), std::move(onFailure));
}

void FriendsSystem::SendGift(const std::string& fullNick, Success onSuccess, Failure onFailure) {
    Send<server::CallSendGift>([&](server::CallSendGift& c) { c.Set("nick", fullNick); }, std::move(onSuccess),
                               std::move(onFailure));
}

void DIFriendSystemInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<FriendsSystem, IFriendsSystem>().To<FriendsSystem>().AsSingle();
}

}  // namespace corebase
