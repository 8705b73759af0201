#pragma once
// A camera and the texture it can render into. Headless, rendering is only
// the camera's enabled state and the texture's size; the window backend draws.
#include <memory>
#include <string>

#include "platform/Component.h"

namespace platform {

struct RenderTexture {
    std::string name;
    int width = 0;
    int height = 0;
};

class Camera : public Component {
public:
    // Null renders to the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    float fieldOfView = 60;
    bool orthographic = false;
    float orthographicSize = 5;

    void Deserialize(SceneFields& fields) override;
};

}  // namespace platform
