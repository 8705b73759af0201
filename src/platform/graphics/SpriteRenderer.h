#pragma once
// A renderer that draws one sprite in the world (a name of the sprite tables
// or an atlas), tinted by a colour. Headless it is only state; the window
// backend draws the sprites of UI images, and object templates carry these as
// the icons that screens read by name.
#include <string>

#include "platform/graphics/Renderer.h"
#include "platform/math/Color.h"

namespace platform {

class SpriteRenderer : public Renderer {
public:
    std::string sprite;  // empty: none
    Color color;

    void Deserialize(SceneFields& fields) override;
};

}  // namespace platform
