/*
 * Draws simple shapes with one shader program and three unit meshes. The constructor compiles the
 * program and uploads the meshes once; Draw then picks a camera, sets the shared state and light,
 * and issues one draw call per shape, with the shape's size and place carried by its matrices.
 * Vertices are six floats throughout, position then normal, and the mesh builders, the upload and
 * the shader inputs all rely on that layout. Failure to compile or link throws from the
 * constructor.
 */
#include "platform/sdl/WorldRenderer.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshShape.h"
#include "platform/math/Matrix4x4.h"
#include "platform/sdl/Gl.h"

namespace platform {
namespace {

// Locations 0 and 1 must match the attributes set in Upload. The normal gets its own matrix, as
// the model matrix would tilt it under uneven scaling.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModelViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
)";

// The normal is normalized again because scaling and interpolation change its length. The light
// direction points away from the light, hence the minus. Brightness runs from 0.45 for a face
// turned away to 1 for one facing the light.
const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDirection;
out vec4 fragColor;
void main() {
    float lit = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    fragColor = vec4(uColor.rgb * (0.45 + 0.55 * lit), uColor.a);
}
)";

GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // The log is read before the shader is deleted, since it goes with it. It is cut to the
    // buffer's 1024 bytes.
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("world shader does not compile: ") + log);
    }
    return shader;
}

using Vertices = std::vector<float>;

// One vertex: this order and count are what the stride and offsets in Upload expect.
void Put(Vertices& v, float x, float y, float z, float nx, float ny, float nz) {
    v.insert(v.end(), {x, y, z, nx, ny, nz});
}

// Two triangles of a face with corners a, b, c, d in turn.
void Quad(Vertices& v, const float a[3], const float b[3], const float c[3], const float d[3], const float n[3]) {
    // The triangles a b c and a c d share the diagonal from a to c, so the corners must go round
    // the face; crossing them would leave a gap. All six vertices get the same normal, which
    // shades the face flat.
    for (const float* p : {a, b, c, a, c, d}) Put(v, p[0], p[1], p[2], n[0], n[1], n[2]);
}

// A unit cube about the origin.
Vertices BoxVertices() {
    Vertices v;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-0.5f, 0.5f}) {
            // The two axes that span the face: for axis 1 (y) they are 2 (z) and 0 (x).
            int u = (axis + 1) % 3, w = (axis + 2) % 3;
            float n[3] = {}, corners[4][3] = {};
            // Turns the side of -0.5 or 0.5 into a unit normal pointing out of the cube.
            n[axis] = side * 2;
            // Goes round the square's edge in turn. Opposite faces use the same order, so seen
            // from outside one of them winds the other way; Draw turns face culling off, which
            // lets both show.
            const float du[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, dw[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
            for (int i = 0; i < 4; ++i) {
                corners[i][axis] = side;
                corners[i][u] = du[i];
                corners[i][w] = dw[i];
            }
            Quad(v, corners[0], corners[1], corners[2], corners[3], n);
        }
    return v;
}

// Upright, diameter 1 and height 1 about the origin.
Vertices CylinderVertices(int segments = 32) {
    Vertices v;
    const float up[3] = {0, 1, 0}, down[3] = {0, -1, 0};
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        // Computed from i + 1, so neighbouring segments share their edge's angle and the last one
        // closes the ring at a full turn.
        float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(segments);
        float x0 = 0.5f * std::cos(a0), z0 = 0.5f * std::sin(a0), x1 = 0.5f * std::cos(a1), z1 = 0.5f * std::sin(a1);
        // Each side strip has one normal, taken at its middle angle: with 32 segments the first
        // strip spans 0 to 11.25 degrees and faces 5.625.
        float mid = (a0 + a1) / 2;
        const float side[3] = {std::cos(mid), 0, std::sin(mid)};
        const float b0[3] = {x0, -0.5f, z0}, b1[3] = {x1, -0.5f, z1}, t1[3] = {x1, 0.5f, z1}, t0[3] = {x0, 0.5f, z0};
        Quad(v, b0, b1, t1, t0, side);
        // Each cap is a fan: this segment's rim edge and the centre make one triangle. Cap
        // vertices are separate from the side's because their normals point straight up or down.
        for (const float* p : {t0, t1}) Put(v, p[0], p[1], p[2], up[0], up[1], up[2]);
        Put(v, 0, 0.5f, 0, up[0], up[1], up[2]);
        for (const float* p : {b1, b0}) Put(v, p[0], p[1], p[2], down[0], down[1], down[2]);
        Put(v, 0, -0.5f, 0, down[0], down[1], down[2]);
    }
    return v;
}

// 1 by 1 in x and z, facing up.
Vertices PlaneVertices() {
    Vertices v;
    const float a[3] = {-0.5f, 0, -0.5f}, b[3] = {0.5f, 0, -0.5f}, c[3] = {0.5f, 0, 0.5f}, d[3] = {-0.5f, 0, 0.5f};
    const float up[3] = {0, 1, 0};
    Quad(v, a, b, c, d, up);
    return v;
}

}  // namespace

// The vertex array records the attribute layout and the buffer each attribute reads, so Draw only
// has to bind the array. An OpenGL context must be current.
WorldRenderer::Mesh WorldRenderer::Upload(const std::vector<float>& vertices) {
    Mesh mesh;
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(1, &mesh.buffer);
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 6 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    // Normals start three floats into each vertex, after the position. The offset is passed as a
    // pointer, as OpenGL asks.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    // Vertices, not floats: the box has 216 floats and so 36 vertices.
    mesh.vertexCount = static_cast<int>(vertices.size() / 6);
    return mesh;
}

WorldRenderer::WorldRenderer() {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The shaders are still attached, so OpenGL only marks them here and frees them with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(program_);
        throw std::runtime_error("world shader does not link");
    }
    mvpLocation_ = glGetUniformLocation(program_, "uModelViewProjection");
    normalLocation_ = glGetUniformLocation(program_, "uNormalMatrix");
    colorLocation_ = glGetUniformLocation(program_, "uColor");
    lightLocation_ = glGetUniformLocation(program_, "uLightDirection");
    // The slot is the shape's enum value, which Draw uses to look the mesh up. A new shape needs
    // both a slot in `meshes_` and an upload here.
    meshes_[static_cast<int>(MeshShape::Shape::Box)] = Upload(BoxVertices());
    meshes_[static_cast<int>(MeshShape::Shape::Cylinder)] = Upload(CylinderVertices());
    meshes_[static_cast<int>(MeshShape::Shape::Plane)] = Upload(PlaneVertices());
}

// The context must still be current here, so the renderer has to go before it does.
WorldRenderer::~WorldRenderer() {
    for (auto& mesh : meshes_) {
        glDeleteBuffers(1, &mesh.buffer);
        glDeleteVertexArrays(1, &mesh.vertexArray);
    }
    glDeleteProgram(program_);
}

Camera* WorldRenderer::ActiveCamera(Engine& engine) {
    // A main camera that renders into a texture is passed over, and the search below looks for
    // another.
    if (Camera* main = Camera::main(); main && !main->targetTexture) return main;
    for (auto* camera : engine.FindObjectsOfType<Camera>())
        if (camera->isActiveAndEnabled() && !camera->targetTexture) return camera;
    return nullptr;
}

int WorldRenderer::Draw(Engine& engine, int width, int height) {
    Camera* camera = ActiveCamera(engine);
    // Checked before the aspect ratio is formed, which divides by the height.
    if (!camera || width <= 0 || height <= 0) return 0;
    Matrix4x4 viewProjection =
        CameraMatrices::Of(*camera, static_cast<float>(width) / static_cast<float>(height)).ViewProjection();

    // Neither colour nor depth is cleared here, so the caller has to do that before the frame's
    // shapes are drawn.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    const float light[3] = {-0.35f, -0.85f, 0.4f};  // down, from the front left
    float length = std::sqrt(light[0] * light[0] + light[1] * light[1] + light[2] * light[2]);
    // Sent at unit length, because the shader uses its dot product with the normal directly as the
    // brightness.
    glUniform3f(lightLocation_, light[0] / length, light[1] / length, light[2] / length);

    int drawn = 0;
    for (auto* shape : engine.FindObjectsOfType<MeshShape>()) {
        if (!shape->isActiveAndEnabled()) continue;
        // The size applies first, along the shape's own axes, and the object's transform after it.
        Matrix4x4 model = LocalToWorldMatrix(*shape->gameObject()) * Matrix4x4::Scale(shape->size);
        Matrix4x4 mvp = viewProjection * model;
        // Normals go through the inverse transpose, so scaled shapes stay lit right.
        Matrix4x4 inverse = model.InverseAffine();
        // Stored column by column, as OpenGL expects, with row and column swapped in the read to
        // transpose the inverse. A shape stretched by 2 along x gets 0.5 there, which tilts
        // slanted normals back upright to their surface.
        float normal[9];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) normal[c * 3 + r] = inverse.at(c, r);
        glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, mvp.data());
        glUniformMatrix3fv(normalLocation_, 1, GL_FALSE, normal);
        const Color& k = shape->color;
        glUniform4f(colorLocation_, k.r, k.g, k.b, k.a);
        const Mesh& mesh = meshes_[static_cast<int>(shape->shape)];
        glBindVertexArray(mesh.vertexArray);
        glDrawArrays(GL_TRIANGLES, 0, mesh.vertexCount);
        ++drawn;
    }
    glBindVertexArray(0);
    glUseProgram(0);
    // What is drawn next, such as a flat overlay, is then not hidden by the depths the shapes left
    // behind.
    glDisable(GL_DEPTH_TEST);
    return drawn;
}

}  // namespace platform
