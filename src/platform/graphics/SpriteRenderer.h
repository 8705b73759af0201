#pragma once
// A renderer that draws one sprite, named as the sprite tables name it.
#include <string>

#include "platform/graphics/Renderer.h"
#include "platform/scene/SceneFields.h"

namespace platform {

class SpriteRenderer : public Renderer {
public:
    std::string sprite;

    void Deserialize(SceneFields& fields) override {
        Renderer::Deserialize(fields);
        sprite = fields.String("sprite", sprite);
    }
};

}  // namespace platform
