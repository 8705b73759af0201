#pragma once
// The friend operations, each one server call: invite a player by nick,
// accept or cancel a friend request (an inbox message of type
// FRIEND_REQUEST, named by its message id), refresh the lists, delete
// friends and send a gift. Nothing is checked or changed here: the replies'
// account and player state (its "friends" and "suggested_friends") are
// merged by the call engine before the success action runs.
//
//   friends->InviteFriend("Ann#1234", [] { ShowSent(); }, [](int code) { ShowError(code); });
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/di/Installer.h"

namespace server {
class CallFactory;
}

namespace corebase {

class IFriendsSystem {
public:
    using Success = std::function<void()>;
    using Failure = std::function<void(int errorCode)>;

    virtual ~IFriendsSystem() = default;
    virtual void InviteFriend(const std::string& fullNick, Success onSuccess, Failure onFailure) = 0;
    virtual void AcceptFriend(const std::string& fullNick, const std::string& messageId, Success onSuccess,
                              Failure onFailure) = 0;
    virtual void CancelFriend(const std::string& fullNick, const std::string& messageId, Success onSuccess,
                              Failure onFailure) = 0;
    virtual void DeleteFriends(const std::vector<std::string>& fullNicks, Success onSuccess, Failure onFailure) = 0;
    virtual void RefreshFriends(Success onSuccess, Failure onFailure) = 0;
    virtual void SendGift(const std::string& fullNick, Success onSuccess, Failure onFailure) = 0;
};

class FriendsSystem : public IFriendsSystem {
public:
    explicit FriendsSystem(std::shared_ptr<server::CallFactory> callFactory) : callFactory_(std::move(callFactory)) {}
    explicit FriendsSystem(kernel::DiContainer& container);

    void InviteFriend(const std::string& fullNick, Success onSuccess, Failure onFailure) override;
    void AcceptFriend(const std::string& fullNick, const std::string& messageId, Success onSuccess,
                      Failure onFailure) override;
    void CancelFriend(const std::string& fullNick, const std::string& messageId, Success onSuccess,
                      Failure onFailure) override;
    void DeleteFriends(const std::vector<std::string>& fullNicks, Success onSuccess, Failure onFailure) override;
    void RefreshFriends(Success onSuccess, Failure onFailure) override;
    void SendGift(const std::string& fullNick, Success onSuccess, Failure onFailure) override;

private:
    template <typename Call, typename Fill>
    void Send(Fill fill, Success onSuccess, Failure onFailure);

    std::shared_ptr<server::CallFactory> callFactory_;
};

// Binds FriendsSystem under IFriendsSystem and itself.
class DIFriendSystemInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace corebase
