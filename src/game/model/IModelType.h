#pragma once
// A run-time model known by the id of its player record; ModelManager keeps
// such models by that id.

namespace quorvanta {

class IModelType {
public:
    virtual ~IModelType() = default;
    virtual int id() const = 0;
};

}  // namespace quorvanta
