#pragma once
// The container's lifecycle contracts. A service bound under them is run by
// the container that holds the binding: Initialize once when it starts, Tick
// every frame, Dispose when it ends.
namespace kernel {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace kernel
