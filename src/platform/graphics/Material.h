#pragma once
// Materials, shared by name: every image or renderer that names a material
// uses the one Material of that name, so changing its colour changes all of
// them. Made on first request and kept for the engine's lifetime.
#include <map>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Object.h"

namespace platform {

class Material : public Object {
public:
    explicit Material(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    Color color;

private:
    std::string name_;
};

class Materials {
public:
    static Materials& Current();
    // The shared material of that name (null for an empty name).
    Material* Get(const std::string& name);

private:
    std::map<std::string, std::unique_ptr<Material>> materials_;
};

}  // namespace platform
