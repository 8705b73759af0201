#pragma once
// The shop's components and scene methods: the shop popup with its pack and
// booster widgets and tabs, the booster inventory, the sale popup and its
// start-up task, and the gacha panel.
namespace platform {
class ComponentRegistry;
}

namespace quorvanta {

void RegisterShopComponents(platform::ComponentRegistry& registry);

}  // namespace quorvanta
