#pragma once
// Loaded assets that are not scene objects: sprites (a name in a sprite
// table or an atlas; the window backend maps it to pixels) and audio clips (a
// name and a length). Object templates are inert GameObjects (Templates.h).
// Assets are Objects, so a handle to an unloaded one reads as absent.
//
// AssetType names what a caller asks for: an asset class, GameObject for a
// template, or a component type for the component on a template's root.
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace platform {

class Asset : public Object {
public:
    explicit Asset(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

class Sprite : public Asset {
public:
    // `texture`: the table or atlas the sprite comes from.
    Sprite(std::string name, std::string texture) : Asset(std::move(name)), texture_(std::move(texture)) {}
    const std::string& texture() const { return texture_; }

private:
    std::string texture_;
};

class AudioClip : public Asset {
public:
    AudioClip(std::string name, float length) : Asset(std::move(name)), length_(length) {}
    // Seconds at pitch 1.
    float length() const { return length_; }

private:
    float length_;
};

struct AssetType {
    std::type_index type;
    bool isTemplate;  // answered from object templates (GameObject or a component of one)
    // The stored asset (a GameObject for templates) as the asked type, or null.
    Object* (*cast)(Object*);

    template <typename T>
    static AssetType Of() {
        if constexpr (std::is_base_of_v<Component, T>) {
            return {typeid(T), true, [](Object* o) -> Object* {
                        auto* g = dynamic_cast<GameObject*>(o);
                        return g ? g->GetComponent<T>() : nullptr;
                    }};
        } else {
            static_assert(std::is_base_of_v<Object, T>, "assets are Objects");
            return {typeid(T), std::is_same_v<T, GameObject>,
                    [](Object* o) -> Object* { return dynamic_cast<T*>(o); }};
        }
    }
    // An object a look-up with Of<T>() gave (already of that type), as a T.
    template <typename T>
    static T* As(Object* o, const AssetType&) {
        return static_cast<T*>(o);
    }
    bool Is(std::type_index t) const { return type == t; }
};

}  // namespace platform
