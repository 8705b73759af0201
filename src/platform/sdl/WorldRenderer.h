#pragma once
// Draws the world: every MeshShape on an active object, shaded by one light
// from above, seen through the active camera. Needs a current OpenGL 3.3
// context for its whole life.
#include <vector>

namespace platform {

class Camera;
class Engine;

class WorldRenderer {
public:
    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // The camera the world is seen through: the main camera when it renders to
    // the screen, else the first active and enabled one that does (rather than
    // into a texture); null without one.
    static Camera* ActiveCamera(Engine& engine);

    // Into the bound framebuffer of that size; nothing without a camera.
    // Returns how many shapes were drawn.
    int Draw(Engine& engine, int width, int height);

private:
    struct Mesh {
        unsigned vertexArray = 0, buffer = 0;
        int vertexCount = 0;
    };
    static Mesh Upload(const std::vector<float>& vertices);  // position and normal per vertex

    unsigned program_ = 0;
    int mvpLocation_ = -1, normalLocation_ = -1, colorLocation_ = -1, lightLocation_ = -1;
    Mesh meshes_[3];  // by MeshShape::Shape
};

}  // namespace platform
