/*
 * Loads scenes from JSON text into the fixture's engine and checks the result: the object tree,
 * component fields, references between components, transforms, scene replacement, asynchronous
 * loading and logged errors. The Linked component is the probe: its Deserialize reads the fields
 * under test and its OnInject counts injections. The tests load a text, find objects by name or
 * slash-separated path, and compare their members with what the text said.
 */
#include "platform/scene/SceneLoader.h"

#include "TestSupport.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFields.h"

using namespace platform;

namespace {

// The member defaults differ from those in Deserialize, so the two can be told apart: a speed of 0
// means the fields were never read, 1.5 means they were read and the text gave no speed.
struct Linked : Component {
    float speed = 0;
    std::string label;
    Ref<Linked> other;
    std::vector<Ref<Linked>> many;
    int injected = 0;
    void Deserialize(SceneFields& f) override {
        speed = f.Float("speed", 1.5f);
        label = f.String("label");
        f.Ref("other", other);
        f.RefList("many", many);
    }
    // Counts instead of setting a flag, so a double injection would show: a loaded component must
    // reach exactly 1 and a copy made by Instantiate stays at 0.
    void OnInject() override { ++injected; }
};

class SceneLoaderTest : public testsupport::EngineFixture {
protected:
    // Scene text names components by this string, and an unregistered name is logged as an unknown
    // type, so this has to run before a test loads anything.
    void SetUp() override { engine.registry().Register<Linked>("Linked"); }
};

// Root's references point forward, to objects written later in the text. "other" uses the full
// path Root/Child while "many" uses bare names, so both ways of naming an object are covered.
constexpr const char* kScene = R"({"objects": [
  {"name": "Root", "components": [{"type": "Linked", "speed": 2, "other": "Root/Child", "many": ["Child", "Other"]}],
   "children": [{"name": "Child", "active": false, "components": [{"type": "Linked", "label": "c"}]}]},
  {"name": "Other", "dontDestroyOnLoad": true, "components": [{"type": "Linked"}]}
]})";

}  // namespace

TEST_F(SceneLoaderTest, BuildsObjectsFieldsAndReferences) {
    Scene* scene = engine.LoadSceneFromText("Main", kScene, LoadSceneMode::Single);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(engine.ActiveSceneName(), "Main");
    auto* root = scene->FindObject("Root");
    auto* rootLinked = root->GetComponent<Linked>();
    auto* child = scene->FindObject("Root/Child");
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_FLOAT_EQ(rootLinked->speed, 2);
    EXPECT_EQ(rootLinked->other.Get(), child->GetComponent<Linked>());
    // Both entries resolve because Child and Other each carry a Linked; an entry whose object has
    // none is left out of the list, as the Instantiate test below shows.
    ASSERT_EQ(rootLinked->many.size(), 2u);
    EXPECT_EQ(child->GetComponent<Linked>()->label, "c");
    EXPECT_FLOAT_EQ(child->GetComponent<Linked>()->speed, 1.5f);
    EXPECT_EQ(rootLinked->injected, 1);
    EXPECT_EQ(rootLinked->TypeName(), "Linked");
}

TEST_F(SceneLoaderTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    engine.LoadSceneFromText("Main", kScene, LoadSceneMode::Single);
    // An additive load leaves the active scene alone, so Main stays active with two scenes loaded.
    engine.LoadSceneFromText("Side", R"({"objects": [{"name": "S"}]})", LoadSceneMode::Additive);
    EXPECT_EQ(engine.LoadedScenes().size(), 2u);
    EXPECT_EQ(engine.ActiveSceneName(), "Main");
    // An empty scene brings no objects of its own, so anything found afterwards survived from
    // before. Other survives through dontDestroyOnLoad, yet the count is 1: whatever holds it is
    // not listed as a loaded scene.
    engine.LoadSceneFromText("Next", R"({"objects": []})", LoadSceneMode::Single);
    EXPECT_EQ(engine.LoadedScenes().size(), 1u);
    EXPECT_EQ(engine.GetSceneByName("Main"), nullptr);
    EXPECT_NE(engine.Find("Other"), nullptr);
    EXPECT_EQ(engine.Find("Root"), nullptr);
}

TEST_F(SceneLoaderTest, AsyncLoadReportsProgressOverFramesThenLoads) {
    // Three frames are asked for, so the loop below must collect exactly three progress values.
    // The scene does not exist, which shows that a failing load still reaches 1.0 and sets isDone,
    // so a waiting caller is not stuck.
    engine.asyncLoadFrames = 3;
    auto op = engine.LoadSceneAsync("Missing", LoadSceneMode::Additive);
    std::vector<float> progress;
    while (!op->isDone) {
        Step();
        progress.push_back(op->progress);
    }
    EXPECT_EQ(progress.size(), 3u);
    EXPECT_LT(progress[0], progress[1]);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Missing' couldn't be loaded"));
}

TEST_F(SceneLoaderTest, BadInputIsLoggedNotFatal) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{not json", "is not valid JSON"},
        {R"({"things": []})", "has no \"objects\" list"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})", "Unknown component type 'Nope'"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the expected error has to come from this load and not
        // from an earlier one.
        log.Clear();
        engine.LoadSceneFromText("Bad", c.text, LoadSceneMode::Additive);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.text;
    }
    auto unload = engine.UnloadSceneAsync("Bad");
    Step();
    EXPECT_TRUE(unload->isDone);
}

TEST_F(SceneLoaderTest, InstantiateCopiesTheDescriptionAndPointsInnerReferencesIntoTheCopy) {
    Scene* scene = engine.LoadSceneFromText("Main", R"({"objects": [
      {"name": "Holder"},
      {"name": "Template", "active": false, "components": [{"type": "Linked", "other": "Template/Part", "many": ["Holder"]}],
       "children": [{"name": "Part", "components": [{"type": "Linked", "label": "part"}]}]}]})",
                                            LoadSceneMode::Single);
    GameObject* original = scene->FindObject("Template");
    original->GetComponent<Linked>()->speed = 9;  // changed at run time: the copy follows the file
    GameObject* holder = scene->FindObject("Holder");
    GameObject* copy = engine.Instantiate(original, holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_FALSE(copy->activeSelf());
    auto* linked = copy->GetComponent<Linked>();
    EXPECT_FLOAT_EQ(linked->speed, 1.5f);
    // The text says "Template/Part", but inside the copy that path has to lead to the copy's own
    // Part, otherwise the copy would act on the original's child.
    EXPECT_EQ(linked->other.Get(), copy->FindChild("Part")->GetComponent<Linked>());
    ASSERT_EQ(linked->many.size(), 0u) << "Holder has no Linked component";
    EXPECT_EQ(linked->injected, 0) << "copies are not injected";
    // A copy can be copied in turn, so it must carry the description it was built from. Without a
    // parent the new object is a root in the same scene.
    GameObject* second = engine.Instantiate(copy, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->scene(), scene);
    EXPECT_EQ(second->FindChild("Part")->GetComponent<Linked>()->label, "part");

    GameObject* made = scene->CreateRoot("MadeInCode");
    EXPECT_EQ(engine.Instantiate(made, nullptr), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Object 'MadeInCode' can't be copied: it wasn't built from a scene file"));
}

TEST_F(SceneLoaderTest, ObjectsTakeTheirTransformFromTheFileAndCopiesKeepIt) {
    Scene* scene = engine.LoadSceneFromText("Main", R"({"objects": [
      {"name": "Placed", "position": [1, 2, 3], "eulerAngles": [0, 90, 0], "scale": [2, 2, 2],
       "children": [{"name": "Default"}, {"name": "Bad", "position": [1, "x", 3], "scale": 4}]}
    ]})",
                                            LoadSceneMode::Single);
    GameObject* placed = scene->FindObject("Placed");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform.localPosition, (Vector3{1, 2, 3}));
    EXPECT_EQ(placed->transform.localEulerAngles, (Vector3{0, 90, 0}));
    EXPECT_EQ(placed->transform.localScale, (Vector3{2, 2, 2}));
    // Default gives no transform at all; Bad gives a position with a string in it and a scale that
    // is not an array. Both must end at the defaults: a malformed vector is dropped whole, so Bad
    // is at (0, 0, 0) and not at (1, 0, 3).
    for (const char* name : {"Placed/Default", "Placed/Bad"}) {
        const Transform& t = scene->FindObject(name)->transform;
        EXPECT_EQ(t.localPosition, Vector3{}) << name;
        EXPECT_EQ(t.localScale, (Vector3{1, 1, 1})) << name;
    }
    GameObject* copy = engine.Instantiate(placed);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform.localPosition, (Vector3{1, 2, 3}));
}
