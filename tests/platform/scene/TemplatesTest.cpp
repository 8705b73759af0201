/*
 * Writes template files into a temporary content folder and checks how they are loaded through
 * Resources, copied through Templates::Instantiate and named in component fields. A loaded
 * template is a dormant object that engine searches do not find; a copy is a live object in a
 * scene, whose components wake and update. Part tells the two apart by tracing its Awake calls and
 * counting its updates, and Holder takes in templates through the callbacks of Templates::Read.
 */
#include "platform/scene/Templates.h"

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/assets/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFields.h"

using namespace platform;

namespace {

// Components are created by the engine and have no way to reach the test object, so they find its
// vector through this global. Part records nothing while it is null.
std::vector<std::string>* g_trace = nullptr;

struct Part : Component {
    std::string label;
    Ref<Part> other;
    int updates = 0;
    void Deserialize(SceneFields& fields) override {
        label = fields.String("label");
        fields.Ref("other", other);
    }
    void Awake() override {
        // The label comes from Deserialize, so a correct label in the trace also proves that the
        // fields were read before Awake.
        if (g_trace) g_trace->push_back(label + " awake");
    }
    void Update() override { ++updates; }
};

// Both members start as null, so a template that cannot be found reads as null whether or not the
// callback runs.
struct Holder : Component {
    GameObject* fromScene = nullptr;
    GameObject* fromFile = nullptr;
    void Deserialize(SceneFields& fields) override {
        Templates::Read(fields, "sceneTemplate", [this](GameObject* t) { fromScene = t; });
        Templates::Read(fields, "fileTemplate", [this](GameObject* t) { fromFile = t; });
    }
};

// A base class and not a member, because the engine fixture's constructor needs the folder's path:
// bases are built in the order listed, and members only after all bases. For the same reason the
// folder outlives the engine.
struct ContentFolder {
    testsupport::TempContent content;
};

class TemplatesTest : public ContentFolder, public testsupport::EngineFixture {
protected:
    TemplatesTest() : EngineFixture(content.root()) {
        engine.registry().Register<Part>("Part");
        engine.registry().Register<Holder>("Holder");
        // The engine already has the folder when the files are written, so the tests rely on
        // templates being read when asked for. The reference "Crate/Box" is a path that starts at
        // the template's own root.
        content.Write("templates/World/Crate.json", R"({"name": "Crate", "components": [
            {"type": "Part", "label": "crate", "other": "Crate/Box"}],
          "children": [{"name": "Box", "components": [{"type": "Part", "label": "box"}]}]})");
        // No name is given here, so the object has to be called after the file.
        content.Write("templates/World/Truck.json", R"({"components": [{"type": "Part", "label": "truck"}]})");
        content.Write("templates/Widgets/Coin.json", R"({"name": "Coin"})");
        content.Write("templates/Broken.json", "{ not json");
        g_trace = &trace;
    }
    // Runs before the trace vector and the engine are destroyed, so a component that wakes during
    // teardown cannot write to a dead vector.
    ~TemplatesTest() override { g_trace = nullptr; }
    std::vector<std::string> trace;
};

}  // namespace

TEST_F(TemplatesTest, BuiltInTemplatesAreInertAndCopiedWithCloneNamesIntoTheActiveScene) {
    Scene* scene = engine.LoadSceneFromText("Main", R"({"objects": [{"name": "Parent"}]})", LoadSceneMode::Single);
    GameObject* crate = Resources::Current().Load<GameObject>("World/Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(Resources::Current().Load<GameObject>("World/Crate"), crate) << "loaded once";
    EXPECT_EQ(Resources::Current().Load<GameObject>("world/crate"), nullptr) << "paths are case-sensitive";
    EXPECT_EQ(Resources::Current().Load<GameObject>("World/Truck")->name(), "Truck") << "the file's name by default";
    // Two frames give the template's components every chance to wake or update if they were
    // wrongly treated as part of a scene.
    Step(2);
    EXPECT_TRUE(trace.empty()) << "a template's components never wake";
    EXPECT_EQ(crate->GetComponent<Part>()->updates, 0);
    EXPECT_TRUE(engine.FindObjectsOfType<Part>().empty());
    EXPECT_EQ(engine.Find("Crate"), nullptr);

    GameObject* copy = Templates::Instantiate(crate);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Crate(Clone)");
    EXPECT_EQ(copy->scene(), scene);
    // The parent's component wakes before the child's, and each wakes once.
    EXPECT_EQ(trace, (std::vector<std::string>{"crate awake", "box awake"}));
    EXPECT_EQ(copy->GetComponent<Part>()->other.Get(), copy->FindChild("Box")->GetComponent<Part>())
        << "references inside the template point into the copy";
    GameObject* parent = scene->FindObject("Parent");
    EXPECT_EQ(Templates::Instantiate(crate, parent)->parent(), parent);
    // The first copy has now lived through one frame and the template through three, yet the
    // template's count must still be 0.
    Step();
    EXPECT_EQ(copy->GetComponent<Part>()->updates, 1);
    EXPECT_EQ(crate->GetComponent<Part>()->updates, 0);
}

TEST_F(TemplatesTest, PrepareRunsBeforeTheCopyWakes) {
    engine.CreateScene("Main");
    std::vector<std::string> order;
    g_trace = &order;
    // The callback sees the copy already renamed but not yet awake, so a caller can set up there
    // whatever Awake will read. Tracing into the same vector puts both events in one order.
    Templates::Instantiate(Resources::Current().Load<GameObject>("World/Truck"), nullptr, [&](GameObject& built) {
        order.push_back("prepare " + built.name());
    });
    EXPECT_EQ(order, (std::vector<std::string>{"prepare Truck(Clone)", "truck awake"}));
}

TEST_F(TemplatesTest, FoldersMissingAndBrokenTemplates) {
    auto world = Resources::Current().LoadTemplatesIn("World");
    // Only the two files under World count; Coin and Broken lie elsewhere. The order is part of
    // the contract, since the names are checked by index.
    ASSERT_EQ(world.size(), 2u);
    EXPECT_EQ(world[0]->name(), "Crate");
    EXPECT_EQ(world[1]->name(), "Truck");
    EXPECT_TRUE(Resources::Current().LoadTemplatesIn("Nowhere").empty());
    EXPECT_EQ(Resources::Current().Load<GameObject>("Missing"), nullptr);
    EXPECT_EQ(Resources::Current().Load<GameObject>("Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Template 'Broken' is not valid JSON"));
    EXPECT_EQ(Templates::Instantiate(nullptr), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A template copy was asked for without a template"));
}

TEST_F(TemplatesTest, SceneFieldsNameASceneObjectOrABuiltInTemplate) {
    // A plain string is a path in the scene, while an object with a "template" key names a
    // built-in resource. Pool is written before Templates, which is also inactive, so the path
    // must resolve forward and to an inactive parent's child.
    Scene* scene = engine.LoadSceneFromText("Main", R"({"objects": [
        {"name": "Pool", "components": [{"type": "Holder", "sceneTemplate": "Templates/Coin",
                                         "fileTemplate": {"template": "Widgets/Coin"}}]},
        {"name": "Templates", "active": false, "children": [{"name": "Coin"}]},
        {"name": "Bad", "components": [{"type": "Holder", "fileTemplate": {"template": "Widgets/None"}}]}]})",
                                            LoadSceneMode::Single);
    auto* holder = scene->FindObject("Pool")->GetComponent<Holder>();
    EXPECT_EQ(holder->fromScene, scene->FindObject("Templates/Coin"));
    // The same pointer that Load returns: the field receives the shared template itself, and
    // copying is left to whoever uses it.
    EXPECT_EQ(holder->fromFile, Resources::Current().Load<GameObject>("Widgets/Coin"));
    EXPECT_EQ(scene->FindObject("Bad")->GetComponent<Holder>()->fromFile, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No template 'Widgets/None' among the built-in resources"));
}
