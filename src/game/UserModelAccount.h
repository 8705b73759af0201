#pragma once
// The local player's account as the save system and the live-event service
// read it: the user id, the offline switch, the time of the server's copy of
// the save, and the last live-event reward claimed. Without an account every
// answer is empty: no id, online, no server copy, no reward.
#include <memory>

#include "game/ILiveEventAccount.h"
#include "game/ISaveAccount.h"
#include "server/UserModel.h"

namespace quorvanta {

class UserModelAccount : public ISaveAccount, public ILiveEventAccount {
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

private:
    std::shared_ptr<server::UserModel> user_;
};

}  // namespace quorvanta
