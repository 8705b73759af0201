/*
 * Chains two server calls: the link check goes out first, and the update goes out from the check's
 * failure handler. The function returns once the check is sent, so its result says nothing about
 * whether a link was made.
 */
#include "server/account/PlatformAccountLink.h"

#include "server/calls/AccountCalls.h"
#include "server/calls/CallFactory.h"
#include "server/protocol/ErrorCodes.h"

namespace server {

bool LinkPlatformAccount(const std::shared_ptr<IAuthenticationSystem>& authentication,
                         const std::shared_ptr<UserModel>& account, const std::shared_ptr<CallFactory>& callFactory,
                         CallBase::Action onUpdateLinkOk, CallBase::Action onUpdateLinkFail) {
    if (!authentication || !account || !callFactory) return false;
    if (account->IsUserModelLinked() || !authentication->IsAuthenticated()) return false;
    std::string platformId = authentication->GetUserId().value_or("");
    auto check = callFactory->Create<CallCheckLink>();
    if (!check) return false;
    check->Set("id", platformId);
    // Captures by value keep the account, the factory and both actions alive until the reply. A
    // successful check needs no handler, since the link then exists already.
    check->Call(nullptr, [=](CallBase& failed) {
        // This failure is the one that means "free to link".
        if (failed.errorCode != ErrorCodes::SocialNetworkLinkDoesNotExist) return;
        auto update = callFactory->Create<CallUpdateLink>();
        if (!update) return;
        update->Set("idUser", account->id_user);
        update->Set("id", platformId);
        update->Set("socialNetwork", authentication->SocialNetworkName());
        update->Call(onUpdateLinkOk, onUpdateLinkFail);
    });
    return true;
}

}  // namespace server
