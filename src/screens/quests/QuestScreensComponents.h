#pragma once
// The scene components of the quest, challenge, daily reward, live-event and
// medal screens, and their buttons' methods.
namespace platform {
class ComponentRegistry;
}

namespace quorvanta {

void RegisterQuestScreens(platform::ComponentRegistry& registry);

}  // namespace quorvanta
