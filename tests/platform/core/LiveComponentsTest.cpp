#include "platform/core/LiveComponents.h"

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/core/Engine.h"

using namespace platform;

namespace {

struct Shape : Component {};
struct Box : Shape {};
struct Plain : Component {};
// A type that is not a component itself, found through the components that are one.
struct Tagged {
    virtual ~Tagged() = default;
};
struct TaggedBox : Box, Tagged {};

class LiveComponentsTest : public testsupport::EngineFixture {
protected:
    template <typename T>
    T* Add(const std::string& name) {
        GameObject* o = engine.CreateScene("S" + std::to_string(made++))->CreateRoot(name);
        return o->AddComponent<T>();
    }
    const LiveComponents& live() const { return engine.liveComponents(); }
    int made = 0;
};

}  // namespace

// Each type's list is made by one pass when first asked for, then follows the
// components as they come and go, in the order they were attached.
TEST_F(LiveComponentsTest, EachTypeListKeepsTheAttachOrderAsComponentsComeAndGo) {
    GameObject* root = engine.CreateScene("Game")->CreateRoot("root");
    Box* first = root->AddComponent<Box>();
    root->AddComponent<Plain>();
    Shape* shape = root->AddComponent<Shape>();
    EXPECT_EQ(engine.FindObjectsOfType<Shape>(), (std::vector<Shape*>{first, shape}));
    EXPECT_EQ(engine.FindObjectsOfType<Box>(), std::vector<Box*>{first});
    const size_t lists = live().typeListCount();

    GameObject* child = root->AddChild(std::make_unique<GameObject>("child"));
    TaggedBox* tagged = child->AddComponent<TaggedBox>();
    EXPECT_EQ(engine.FindObjectsOfType<Shape>(), (std::vector<Shape*>{first, shape, tagged}));
    EXPECT_EQ(engine.FindObjectsOfType<Tagged>(), std::vector<Tagged*>{tagged});
    EXPECT_EQ(live().typeListCount(), lists + 1);  // one list more, for the type asked for first now

    engine.DestroyComponent(first);
    EXPECT_EQ(engine.FindObjectsOfType<Shape>(), (std::vector<Shape*>{shape, tagged})) << "gone at once";
    engine.Destroy(child);
    EXPECT_EQ(engine.FindObjectsOfType<Box>().size(), 1u) << "a deferred destroy waits for the frame's end";
    engine.Step(0.1f);
    EXPECT_TRUE(engine.FindObjectsOfType<Box>().empty());
    EXPECT_TRUE(engine.FindObjectsOfType<Tagged>().empty());
    Box* later = root->AddComponent<Box>();
    EXPECT_EQ(engine.FindObjectsOfType<Shape>(), (std::vector<Shape*>{shape, later}));
}

// An object deleted outside the engine (a test's own, or one that outlives
// it) takes its components out of the lists instead of leaving them dangling.
TEST_F(LiveComponentsTest, AComponentDeletedWithoutTheEngineLeavesTheLists) {
    auto loose = std::make_unique<GameObject>("loose");
    Box* box = loose->AddComponent<Box>();
    EXPECT_EQ(engine.FindObjectsOfType<Box>(), std::vector<Box*>{box});
    loose.reset();
    EXPECT_TRUE(engine.FindObjectsOfType<Box>().empty());
    engine.Step(0.1f);
    EXPECT_TRUE(engine.FindObjectsOfType<Shape>().empty());

    auto outliving = std::make_unique<GameObject>("outliving");
    {
        Engine inner("content");
        outliving->AddComponent<Box>();
        EXPECT_EQ(inner.FindObjectsOfType<Box>().size(), 1u);
    }
    outliving.reset();  // its engine went first: nothing reaches back into it
    EXPECT_TRUE(engine.FindObjectsOfType<Box>().empty());
}

// Unloading a scene tears each component down in steps that do not grow with
// the scene: the work of ten times the objects is about ten times the work.
TEST_F(LiveComponentsTest, UnloadingASceneIsLinearInItsObjects) {
    auto unloadWork = [this](int objects) {
        Scene* scene = engine.CreateScene("Big" + std::to_string(objects));
        for (int i = 0; i < objects; ++i) {
            GameObject* o = scene->CreateRoot("o");
            o->AddComponent<Box>();
            o->AddComponent<Plain>();
        }
        EXPECT_EQ(engine.FindObjectsOfType<Box>().size(), static_cast<size_t>(objects));
        (void)engine.FindObjectsOfType<Plain>();
        const long long before = live().work();
        engine.UnloadSceneAsync(scene->name());
        engine.Step(0.1f);
        EXPECT_TRUE(engine.FindObjectsOfType<Box>().empty());
        return live().work() - before;
    };
    const long long small = unloadWork(500), large = unloadWork(5000);
    EXPECT_GT(small, 0);
    EXPECT_LE(large, small * 12) << "small " << small << ", large " << large;
}
