#pragma once
// Registers the menu layer's scene components and the methods scene data binds
// to them (animation events, close buttons, the background's button, UI events).
namespace platform {
class ComponentRegistry;
}

namespace presentation {

void RegisterMenuComponents(platform::ComponentRegistry& registry);

}  // namespace presentation
