#pragma once
// The local player's account as the save system, the live-event service and
// the farm economy read it: the user id, the offline switch, the time of the
// server's copy of the save, the last live-event reward claimed, whether a
// tutorial runs, and the resources' values. Without an account every answer
// is empty: no id, online, no server copy, no reward, no tutorial, no
// resource.
#include <functional>
#include <memory>
#include <string>

#include "game/IGameAccount.h"
#include "game/liveevents/ILiveEventAccount.h"
#include "game/save/ISaveAccount.h"
#include "server/account/UserModel.h"

namespace quorvanta {

class UserModelAccount : public ISaveAccount, public ILiveEventAccount, public IGameAccount {
public:
    explicit UserModelAccount(std::shared_ptr<server::UserModel> user) : user_(std::move(user)) {}

    std::string UserId() const override { return user_ ? user_->id_user : std::string(); }
    bool IsOffline() const override { return user_ && user_->isOffline; }
    int32_t DataSavedTime() const override { return user_ ? user_->data_saved_time : 0; }
    void SetDataSavedTime(int32_t time) override {
        if (user_) user_->data_saved_time = time;
    }

    std::string live_event_id() const override { return user_ ? user_->live_event_id : std::string(); }
    std::string live_event_reward_id() const override { return user_ ? user_->live_event_reward_id : std::string(); }
    int live_event_reward_time() const override { return user_ ? user_->live_event_reward_time : 0; }

    bool IsTutorialRunning() const override { return user_ && user_->isTutorialRunning; }
    // The resource's observable outlives the account's replies (they merge into it), so the token does too.
    std::shared_ptr<void> SubscribeResource(const std::string& resource, std::function<void(int)> onValue) override {
        if (!user_) return nullptr;
        auto found = user_->resources().find(resource);
        if (found == user_->resources().end()) return nullptr;
        return std::make_shared<platform::IntReactiveProperty::Subscription>(
            found->second.Subscribe([onValue = std::move(onValue)](const int& value) { onValue(value); }));
    }

private:
    std::shared_ptr<server::UserModel> user_;
};

}  // namespace quorvanta
