#pragma once
// What every reward screen shares: the rewarded video with the game's
// 15-second rule, and the flight of a reward to its HUD counter.
//
// The 15-second rule: the screen notes the server time when it asks for the
// video; a failure reported less than 15 s after the request grants nothing
// (the screen closes), while a success, or a failure reported 15 s or more
// after the request, grants the reward. The answer reaches the screen only
// while it still exists.
//
//   RewardFlow::ShowVideo(videos, clock, "boost", this, _videoStartTimestamp,
//                         [this] { Grant(); }, [this] { Hide(); });
#include <functional>
#include <string>

#include "kernel/ITimeProvider.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiTypes.h"
#include "screens/hud/FlyingResourceWidget.h"

namespace presentation {
class MenuProvider;
}
namespace services {
class VideoAdSystem;
}

namespace quorvanta {

class MainMenu;

class RewardFlow {
public:
    static constexpr int kShortFailureSeconds = 15;
    static constexpr const char* kGoldWidget = "FlyingGoldWidget";
    static constexpr const char* kGemsWidget = "FlyingGemsWidget";

    // Asks for a video of the placement; `startTimestamp` takes the request's
    // server time. Without a video system the request counts as a failure at once.
    static void ShowVideo(services::VideoAdSystem* videos, const kernel::ITimeProvider* clock,
                          const std::string& placement, platform::Component* owner, int& startTimestamp,
                          std::function<void()> grant, std::function<void()> shortFailure);
    // Whether an answer at `now` grants the reward.
    static bool Grants(bool watched, int startTimestamp, int now) {
        return watched || now - startTimestamp >= kShortFailureSeconds;
    }

    static MainMenu* Hud(presentation::MenuProvider* provider);
    // Locks the counter the reward flies to and sends a flying widget from
    // `origin`; when the pool has none the counter is unlocked at once and
    // the answer is false.
    static bool Fly(presentation::MenuProvider* provider, FlyingResourceWidget::eType type, platform::Vector2 origin);
    // The centre of an object on the screen.
    static platform::Vector2 ScreenCenter(const platform::GameObject& object);
};

}  // namespace quorvanta
