#pragma once
// The local player's account as the game server knows it. One record is
// bound for the local player (identifier "localplayer"); every reply member
// "player" is merged into it in place. The session flags at the end are the
// client's own and never travel in JSON.
//
// "resources" merges by name: a name already held keeps its observable, which
// takes the incoming value (its subscribers are told); a new name is added;
// names the reply leaves out stay.
#include <cstdint>
#include <map>
#include <string>

#include "kernel/json/JsonContext.h"
#include "platform/core/ReactiveProperty.h"
#include "presentation/mvc/IModel.h"

namespace server {

class UserModel : public presentation::IModel {
public:
    struct SocialNetworkData {
        std::string id, social_network, real_name, email, extra;
        template <typename V>
        void Visit(V& v) {
            v("id", id);
            v("social_network", social_network);
            v("real_name", real_name);
            v("email", email);
            v("extra", extra);
        }
    };
    using Resources = std::map<std::string, platform::IntReactiveProperty>;

    int32_t funnel = -1;
    std::string id_user;
    std::string clanId, clanName;
    std::map<std::string, std::string> clanVisuals;
    int32_t clanLeaveDate = 0, clanExpelDate = 0;
    platform::StringReactiveProperty nick;
    std::string device, data, last_attack_recieved, shield_until;
    std::string live_event_id, live_event_reward_id;
    int32_t live_event_reward_time = 0;
    platform::IntReactiveProperty elo;
    std::map<std::string, SocialNetworkData> social_network_data;
    bool isfirstSessionOfDay = false;
    bool isTutorialRunning = false;
    std::string currentTutorialId;
    int32_t first_session = 0;
    std::string arena_rank = "notRanked";
    int32_t data_saved_time = 0;
    bool wasMainTutorialShownThisSession = false, wasSaleShownThisSession = false, isOffline = false;
    int32_t video_reward_time = 0, video_reward_steps = 0;

    const Resources& resources() const { return _resources; }
    Resources& resources() { return _resources; }
    // Merges the amounts by name (see above).
    void SetResources(const std::map<std::string, int32_t>& incoming);
    // The amount held; 0 for an unknown name.
    int32_t ResourceAmount(const std::string& name) const;

    std::string Id() const override { return id_user; }
    void SetId(std::string) override {}  // the id comes from the server only
    const std::string& LastAttackRecieved() const { return last_attack_recieved; }
    const std::string& ShieldUntil() const { return shield_until; }
    bool IsUserModelLinked() const { return !social_network_data.empty(); }

    template <typename V>
    void Visit(V& v) {
        v("funnel", funnel);
        v("id_user", id_user);
        v("clanId", clanId);
        v("clanName", clanName);
        v("clanVisuals", clanVisuals);
        v("clanLeaveDate", clanLeaveDate);
        v("clanExpelDate", clanExpelDate);
        v("nick", nick);
        v("device", device);
        v("data", data);
        v("last_attack_recieved", last_attack_recieved);
        v("shield_until", shield_until);
        v("live_event_id", live_event_id);
        v("live_event_reward_id", live_event_reward_id);
        v("live_event_reward_time", live_event_reward_time, kernel::JsonMark::IgnoreNull);
        v.Property(
            "resources",
            [this] {
                std::map<std::string, int32_t> amounts;
                for (auto& [name, amount] : _resources) amounts[name] = amount.Value();
                return amounts;
            },
            [this](std::map<std::string, int32_t> incoming) { SetResources(incoming); });
        v("elo", elo);
        v("social_network_data", social_network_data);
        v("isfirstSessionOfDay", isfirstSessionOfDay);
        v("first_session", first_session);
        v("arena_rank", arena_rank);
        v("data_saved_time", data_saved_time, kernel::JsonMark::IgnoreNull);
        v("video_reward_time", video_reward_time, kernel::JsonMark::IgnoreNull);
        v("video_reward_steps", video_reward_steps, kernel::JsonMark::IgnoreNull);
    }

private:
    Resources _resources;
};

}  // namespace server
