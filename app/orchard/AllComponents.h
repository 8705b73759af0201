#pragma once
// Every area's scene components under their scene-file names: the one list
// the game registers before it loads its start-up scene, and the list the
// tests of the shipped scenes register, so both build the same objects.
namespace platform {
class ComponentRegistry;
class FsmActionRegistry;
}  // namespace platform

namespace orchard {

void RegisterAllComponents(platform::ComponentRegistry& registry);
// The actions of the state-machine graphs (the tutorials' steps), by their class names.
void RegisterAllGraphActions(platform::FsmActionRegistry& registry);

}  // namespace orchard
