#pragma once
// Links the signed-in platform identity to the game account on the server,
// once: nothing when the account already has a social-network link or nobody
// is signed in to the platform; otherwise "User/CheckLink" with the platform
// user id, and when the server answers that no such link exists (1902),
// "User/UpdateLink" with the account's user id, the platform user id and the
// sign-in's network name. Any other answer ends it. The actions given are
// those of the UpdateLink call (the authenticate task gives none, the
// settings screen its own).
#include <memory>

#include "server/account/AuthenticationSystem.h"
#include "server/account/UserModel.h"
#include "server/calls/CallBase.h"

namespace server {

class CallFactory;

// True when a CheckLink was sent.
bool LinkPlatformAccount(const std::shared_ptr<IAuthenticationSystem>& authentication,
                         const std::shared_ptr<UserModel>& account, const std::shared_ptr<CallFactory>& callFactory,
                         CallBase::Action onUpdateLinkOk = {}, CallBase::Action onUpdateLinkFail = {});

}  // namespace server
