/*
 * Checks that a mesh shape component reads its shape, size and colour from scene text. Each case
 * loads a small scene with one object, then compares the component's fields with the expected
 * values; missing or unusable fields fall back to a white unit box.
 */
#include "platform/graphics/MeshShape.h"

#include "TestSupport.h"
#include "platform/core/PlatformComponents.h"
#include "platform/scene/Scene.h"

using namespace platform;

class MeshShapeTest : public testsupport::EngineFixture {
protected:
    void SetUp() override { RegisterPlatformComponents(engine.registry()); }
    // The fields are pasted in right after the "type" entry, so a text that is not empty has to
    // begin with a comma. Single mode replaces the scene of the call before, and the pointer
    // returned then must not be used again.
    MeshShape* Load(const std::string& fields) {
        Scene* scene = engine.LoadSceneFromText(
            "World", R"({"objects": [{"name": "Crate", "components": [{"type": "MeshShape")" + fields + "}]}]}",
            LoadSceneMode::Single);
        return scene->FindObject("Crate")->GetComponent<MeshShape>();
    }
};

TEST_F(MeshShapeTest, ReadsShapeSizeAndColour) {
    struct Case {
        const char* fields;
        MeshShape::Shape shape;
        Vector3 size;
        Color color;
    } cases[] = {
        {"", MeshShape::Shape::Box, {1, 1, 1}, Color::White()},
        {R"(, "shape": "cylinder", "size": [2, 4, 2], "color": "#FF000080")", MeshShape::Shape::Cylinder, {2, 4, 2},
         {1, 0, 0, 128 / 255.0f}},
        {R"(, "shape": "plane", "size": [10, 1, 8], "color": [0, 0.5, 0])", MeshShape::Shape::Plane, {10, 1, 8},
         {0, 0.5f, 0, 1}},
    };
    for (const auto& c : cases) {
        MeshShape* shape = Load(c.fields);
        ASSERT_NE(shape, nullptr) << c.fields;
        EXPECT_EQ(shape->shape, c.shape) << c.fields;
        EXPECT_EQ(shape->size, c.size) << c.fields;
        // Compared as 8-bit colours, so float rounding does not matter. The alpha "80" in the hex
        // form is 128 of 255, and a list of three numbers gets full alpha.
        EXPECT_EQ(Color32::From(shape->color), Color32::From(c.color)) << c.fields;
    }
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

TEST_F(MeshShapeTest, AnUnknownShapeIsLoggedAndDrawnAsABox) {
    MeshShape* shape = Load(R"(, "shape": "sphere", "size": [1, "tall", 1])");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->shape, MeshShape::Shape::Box);
    // One entry that is not a number makes the size come out as the default.
    EXPECT_EQ(shape->size, (Vector3{1, 1, 1}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MeshShape on 'Crate': unknown shape 'sphere'"));
}
