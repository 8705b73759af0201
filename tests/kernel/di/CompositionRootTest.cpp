/*
 * Runs the composition root against an engine that loads scenes from JSON text. Loading a scene
 * runs the installers of its context, which fill a container, and then injects the components of
 * that scene from it, falling back to the project's container. Small installers and components
 * write to one shared trace, and the tests read the order of events from it. The static
 * InjectionSystem holds the current container, which the tests set explicitly and the fixture
 * clears at the end.
 */
#include "kernel/di/CompositionRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExpectMisuse.h"
#include "TestSupport.h"
#include "kernel/di/InjectionSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFields.h"

using namespace kernel;

namespace {

// Shared by the types below and emptied by the fixture's constructor, so that each test starts
// with no entries.
std::vector<std::string> g_trace;

struct Tag {
    std::string value;
};

// The constructor writes "eager", so the trace shows when the object is made as well as when it is
// initialized and disposed. Ticks are counted instead, which keeps the trace independent of the
// number of frames.
struct Probe : IInitializable, ITickable, IDisposable {
    Probe() { g_trace.push_back("eager"); }
    void Initialize() override { g_trace.push_back("initialize"); }
    void Tick() override { ++ticks; }
    void Dispose() override { g_trace.push_back("dispose"); }
    int ticks = 0;
};

// Binds a Tag (under an optional identifier) and, when asked, an eager probe.
class TestInstaller : public Installer {
public:
    void Deserialize(platform::SceneFields& f) override {
        tag = f.String("tag");
        id = f.String("id");
        probe = f.Bool("probe", false);
    }
    void InstallBindings(DiContainer& c) override {
        g_trace.push_back("install:" + tag);
        c.BindInstance(std::make_shared<Tag>(Tag{tag}), id);
        // One object serves all four contracts, as the binding is single. NonLazy has it made
        // without anyone resolving it.
        if (probe) c.Bind<Probe, IInitializable, ITickable, IDisposable>().To<Probe>().AsSingle().NonLazy();
    }
    std::string tag, id;
    bool probe = false;
};

// Asks for a Tag under its identifier.
class Needy : public platform::Component, public IInjectable {
public:
    void Deserialize(platform::SceneFields& f) override { id = f.String("id"); }
    // The entry is written before the lookup, so it is in the trace even when resolving the tag
    // fails.
    void Inject(DiContainer& c) override {
        g_trace.push_back("inject:" + name());
        tag = c.Resolve<Tag>(id);
    }
    void OnInject() override { g_trace.push_back("oninject:" + name()); }
    std::string id;
    std::shared_ptr<Tag> tag;
};

// The installer sits on a child of the context's object, so these tests also rely on the context
// finding installers below itself.
const char* kProject = R"({"objects":[{"name":"Project","components":[{"type":"ProjectContext"}],
  "children":[{"name":"Installers","components":[{"type":"TestInstaller","tag":"project"}]}]}]})";

class CompositionRootTest : public testsupport::EngineFixture {
protected:
    // The component types have to be registered before a test loads a scene that names them. The
    // root already exists here, since members are built before the constructor's body runs.
    CompositionRootTest() {
        g_trace.clear();
        auto& r = engine.registry();
        r.Register<ProjectContext>("ProjectContext");
        r.Register<SceneContext>("SceneContext");
        r.Register<TestInstaller>("TestInstaller");
        r.Register<Needy>("Needy");
    }
    // The current container is static and would otherwise carry over into the next test. This body
    // runs before the root and the engine are destroyed.
    ~CompositionRootTest() override { InjectionSystem::SetContainer(nullptr); }
    Needy* NeedyIn(const char* object) { return engine.Find(object)->GetComponent<Needy>(); }
    CompositionRoot root{engine};
};

}  // namespace

// A finds no tag under its identifier in the scene's container and gets the project's, while B
// finds the scene's own under "local".
TEST_F(CompositionRootTest, SceneComponentsAreInjectedFromTheirSceneFallingBackToTheProject) {
    engine.LoadSceneFromText("Project", kProject, platform::LoadSceneMode::Additive);
    engine.LoadSceneFromText("Game", R"({"objects":[
      {"name":"Context","components":[{"type":"SceneContext"},{"type":"TestInstaller","tag":"scene","id":"local","probe":true}]},
      {"name":"A","components":[{"type":"Needy"}],"children":[{"name":"B","components":[{"type":"Needy","id":"local"}]}]}]})",
                             platform::LoadSceneMode::Additive);
    EXPECT_EQ(NeedyIn("A")->tag->value, "project");
    EXPECT_EQ(NeedyIn("B")->tag->value, "scene");
    // Both installers run before anything is made. Then come the eager object, the injection of
    // every component, the OnInject calls, and last Initialize. A component can therefore count on
    // its neighbours being injected by the time its OnInject runs.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"install:project", "install:scene", "eager", "inject:A", "inject:B",
                                                 "oninject:A", "oninject:B", "initialize"}));
}

TEST_F(CompositionRootTest, AScopeWithoutContextUsesTheProjectContainer) {
    // Bound before the project scene is loaded, so the test also shows that running the installers
    // keeps what the container already held.
    root.projectContainer()->BindInstance(std::make_shared<Tag>(Tag{"code"}), "local");
    engine.LoadSceneFromText("Project", kProject, platform::LoadSceneMode::Additive);
    engine.LoadSceneFromText("Plain", R"({"objects":[{"name":"A","components":[{"type":"Needy","id":"local"}]}]})",
                             platform::LoadSceneMode::Additive);
    EXPECT_EQ(NeedyIn("A")->tag->value, "code") << "bindings made in code and by the project's installers share one container";
    EXPECT_EQ(root.projectContainer()->Resolve<Tag>()->value, "project");
}

TEST_F(CompositionRootTest, AMissingBindingIsAMisuseThatReleaseBuildsLogAndGoOnFrom) {
    engine.LoadSceneFromText("Project", kProject, platform::LoadSceneMode::Additive);
    auto load = [&] {
        engine.LoadSceneFromText("Game", R"({"objects":[{"name":"A","components":[{"type":"Needy","id":"nope"}]},
      {"name":"B","components":[{"type":"Needy"}]}]})",
                                 platform::LoadSceneMode::Additive);
    };
    // Where misuse stops the program, the load can't be followed by further checks, so this branch
    // ends the test. The dots in the pattern stand where the message has brackets and quotes.
    if constexpr (platform::kMisuseStops) {
        EXPECT_MISUSE(load(), "No binding for .anonymous namespace.::Tag with identifier .nope.");
        return;
    }
    // In the other builds a failed injection is limited to its component: A's error is logged, B
    // is still injected, and both receive OnInject.
    load();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "#DI# Injecting Needy on 'A' failed in scene 'Game': No binding for (anonymous "
                             "namespace)::Tag with identifier \"nope\""));
    EXPECT_EQ(NeedyIn("B")->tag->value, "project");
    EXPECT_EQ(g_trace.back(), "oninject:B");
    EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "oninject:A"), g_trace.end());
}

// Loading "Other" in Single mode would normally take the objects of the earlier scene away. The
// project's object survives it, and the second context neither replaces the container nor runs its
// installer, so "install:project" is counted once.
TEST_F(CompositionRootTest, TheProjectContextLivesForTheWholeRun) {
    engine.LoadSceneFromText("Project", kProject, platform::LoadSceneMode::Single);
    engine.LoadSceneFromText("Other", kProject, platform::LoadSceneMode::Single);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "A second ProjectContext in scene 'Other' is ignored"));
    ASSERT_NE(engine.Find("Project"), nullptr);
    EXPECT_EQ(engine.Find("Project")->GetComponent<ProjectContext>()->container(), root.projectContainer());
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "install:project"), 1);
}

// The context names its installers by object. "Second" is listed first and runs first, although
// its object comes later in the scene.
TEST_F(CompositionRootTest, InstallersRunInTheOrderTheContextListsThem) {
    engine.LoadSceneFromText("Game", R"({"objects":[
      {"name":"Context","components":[{"type":"SceneContext","installers":["Second","First"]}]},
      {"name":"First","components":[{"type":"TestInstaller","tag":"first"}]},
      {"name":"Second","components":[{"type":"TestInstaller","tag":"second","id":"x"}]}]})",
                             platform::LoadSceneMode::Additive);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"install:second", "install:first"}));
}

TEST_F(CompositionRootTest, ASceneContainerTicksWithItsSceneAndIsDisposedWithIt) {
    engine.LoadSceneFromText("Game", R"({"objects":[
      {"name":"Context","components":[{"type":"SceneContext"},{"type":"TestInstaller","tag":"scene","probe":true}]}]})",
                             platform::LoadSceneMode::Single);
    auto* context = engine.Find("Context")->GetComponent<SceneContext>();
    // Makes this scene's container the current one, which Container() returns from here on.
    InjectionSystem::UpdateContext(context);
    auto container = InjectionSystem::Container();
    ASSERT_EQ(container, context->container());
    // Resolving gives the single object that the container ticks, and holding it keeps the probe
    // readable after the scene is gone.
    auto probe = container->Resolve<Probe>();
    Step(3);
    EXPECT_EQ(probe->ticks, 3);
    // The test gives up its own reference before the scene is replaced, so that it isn't what
    // keeps the container alive.
    container.reset();
    engine.LoadSceneFromText("Next", R"({"objects":[]})", platform::LoadSceneMode::Single);
    Step();
    EXPECT_EQ(g_trace.back(), "dispose");
    EXPECT_EQ(InjectionSystem::Container(), nullptr) << "a gone scene's container reads as absent";
    // A null context is accepted and leaves no current container.
    InjectionSystem::UpdateContext(nullptr);
    EXPECT_EQ(InjectionSystem::Container(), nullptr);
}

TEST_F(CompositionRootTest, ObjectsMadeLaterAreInjectedThroughTheCurrentContainer) {
    engine.LoadSceneFromText("Project", kProject, platform::LoadSceneMode::Additive);
    InjectionSystem::SetContainer(root.projectContainer());
    engine.LoadSceneFromText("Game", R"({"objects":[]})", platform::LoadSceneMode::Additive);
    auto* copy = engine.GetSceneByName("Game")->CreateRoot("Copy");
    auto* needy = copy->AddComponent<Needy>();
    // Cleared after the component is added, so the two entries expected below come from
    // InjectGameObject alone.
    g_trace.clear();
    InjectionSystem::Container()->InjectGameObject(*copy);
    EXPECT_EQ(needy->tag->value, "project");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"inject:Copy", "oninject:Copy"}));
}

// Uses a second engine, whose content root is a temporary folder holding the project scene. The
// content is declared before that engine and so outlives it. A repeated call also returns true but
// loads nothing again, which the single "install:project" entry proves.
TEST_F(CompositionRootTest, TheProjectContextSceneIsLoadedFromContent) {
    testsupport::TempContent content;
    content.Write("scenes/ProjectContext.json", kProject);
    platform::Engine other(content.root());
    other.registry().Register<ProjectContext>("ProjectContext");
    other.registry().Register<TestInstaller>("TestInstaller");
    CompositionRoot otherRoot(other);
    EXPECT_TRUE(otherRoot.LoadProjectContext());
    EXPECT_EQ(otherRoot.projectContainer()->Resolve<Tag>()->value, "project");
    EXPECT_TRUE(otherRoot.LoadProjectContext()) << "loaded once";
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "install:project"), 1);
}
