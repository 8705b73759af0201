#pragma once
// What receives its collaborators from a DiContainer: scene components (the
// engine calls OnInject afterwards) and objects the container makes, the game
// scene's systems among them. Inject takes what the object needs, nothing more.
namespace kernel {

class DiContainer;

class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(DiContainer& container) = 0;
};

}  // namespace kernel
