#pragma once
// A camera and the texture it can render into. Headless, rendering is only
// the camera's enabled state and the texture's size; the window backend draws.
#include <memory>
#include <string>

#include "platform/scene/Component.h"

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
    bool mainCamera = false;  // the scene's main camera ("mainCamera": true)

    void Deserialize(SceneFields& fields) override;
    // Width over height of what it shows: the screen's.
    float aspect() const;
    // The first active, enabled main camera; null when there is none.
    static Camera* main();
};

}  // namespace platform
