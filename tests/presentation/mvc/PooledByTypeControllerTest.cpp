/*
 * Drives a controller that maps type names to pooled controllers, here Animal and Plant, each with
 * its own pool and cell template. Calls with a type name go to one pool; calls without one try the
 * pools in turn. The last test also follows FreeAll and Dispose down to both pools and checks the
 * installer that binds the controller in a container.
 */
#include "presentation/mvc/PooledByTypeController.h"

#include "MvcTestModels.h"
#include "presentation/mvc/DIControllerInstaller.h"

using namespace platform;
using namespace mvctest;
using presentation::PooledByTypeController;

namespace {

class PooledByTypeControllerTest : public testsupport::PresentationFixture {
protected:
    void SetUp() override {
        RegisterMvcTestTypes(engine.registry());
        scene = Load(R"({"objects": [
            {"name": "Zoo", "components": [{"type": "PooledByTypeController", "Pools": [
                {"Type": "Animal", "Pool": "Animals"}, {"Type": "Plant", "Pool": "Plants"}]},
              {"type": "DIControllerInstaller", "pooledByTypeController": "Zoo"}]},
            {"name": "Animals", "components": [{"type": "GenericPooledController"},
               {"type": "Pools.ObjectPool", "objectTemplate": "T/AnimalCell", "pooledParent": "Animals"}]},
            {"name": "Plants", "components": [{"type": "GenericPooledController"},
               {"type": "Pools.ObjectPool", "objectTemplate": "T/PlantCell", "pooledParent": "Plants"}]},
            {"name": "T", "active": false, "children": [
               {"name": "AnimalCell", "components": [{"type": "AnimalView"}]},
               {"name": "PlantCell", "components": [{"type": "PlantView"}]}]}]})");
        zoo = scene->FindObject("Zoo")->GetComponent<PooledByTypeController>();
    }
    Scene* scene = nullptr;
    PooledByTypeController* zoo = nullptr;
};

}  // namespace

TEST_F(PooledByTypeControllerTest, ShowsThroughThePoolOfTheType) {
    auto* view = zoo->Show("Animal", MakeAnimal("cat"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(zoo->isInitialized());
    // Show returns a general view type, so the cast is what proves that the cell came from the
    // Animal pool's template.
    EXPECT_NE(dynamic_cast<AnimalView*>(view), nullptr);
    EXPECT_EQ(zoo->FindPool("Plant"), scene->FindObject("Plants")->GetComponent<presentation::GenericPooledController>());
    EXPECT_TRUE(zoo->FreeView("Animal", view));
    EXPECT_FALSE(zoo->FreeView("Plant", view)) << "not a view of that pool";
}

TEST_F(PooledByTypeControllerTest, AnUnsupportedTypeWarnsOncePerCall) {
    EXPECT_EQ(zoo->Show("Fungus", MakeAnimal("x")), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Controller Zoo does not support the type Fungus"), 1u);
    // An unknown type outweighs the empty model: a pooled controller reports success for freeing
    // none, but here the answer is false and the warning count goes from 1 to 2.
    EXPECT_FALSE(zoo->FreeView("Fungus", presentation::ModelPtr()));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Controller Zoo does not support the type Fungus"), 2u);
}

TEST_F(PooledByTypeControllerTest, WithoutATypeEveryPoolIsTriedInOrder) {
    presentation::ModelPtr plant = std::make_shared<Plant>();
    auto* plantView = zoo->Show("Plant", plant);
    auto* catView = zoo->Show("Animal", MakeAnimal("cat"));
    // Animals is listed first and holds no such model, so the search goes on to Plants, which
    // frees it. The repeat fails because no view shows the plant any more.
    EXPECT_TRUE(zoo->FreeView(plant));
    EXPECT_FALSE(zoo->FreeView(plant));
    EXPECT_TRUE(zoo->FreeView(catView));
    EXPECT_EQ(catView->BaseModel(), nullptr);

    GameObject* stranger = scene->CreateRoot("Stranger");
    auto* strangerView = stranger->AddComponent<AnimalView>();
    strangerView->UpdateView(MakeAnimal("owl"));
    // False means that no pool held the view, not that nothing happened: the view still loses its
    // model.
    EXPECT_FALSE(zoo->FreeView(static_cast<presentation::IUpdatableView<>*>(strangerView)));
    EXPECT_EQ(strangerView->Model, nullptr) << "a view no pool holds is cleaned all the same";
    EXPECT_FALSE(plantView->SceneObject()->activeSelf());
}

TEST_F(PooledByTypeControllerTest, FreeAllDisposeAndTheInstallerBinding) {
    auto* a = zoo->Show("Animal", MakeAnimal("cat"));
    auto* p = zoo->Show("Plant", std::make_shared<Plant>());
    zoo->FreeAll();
    EXPECT_FALSE(a->SceneObject()->activeSelf());
    EXPECT_FALSE(p->SceneObject()->activeSelf());

    kernel::DiContainer installed;
    // The installer names the Zoo object in the scene, so resolving must give that very component
    // and not a new one.
    scene->FindObject("Zoo")->GetComponent<presentation::DIControllerInstaller>()->InstallBindings(installed);
    EXPECT_EQ(installed.Resolve<PooledByTypeController>().get(), zoo);

    // FreeAll merely switched the copy off, so it can still be referenced here; Dispose is what
    // destroys it, seen after the next step.
    Ref<GameObject> copy = a->SceneObject();
    zoo->Dispose();
    EXPECT_FALSE(zoo->isInitialized());
    Step();
    EXPECT_FALSE(copy);
}
