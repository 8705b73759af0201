/*
 * Runs the untyped pooled controller over a one-element pool whose cells carry an AnimalView.
 * Models go in through Show, which hands back a view, and come out through FreeView or FreeAll,
 * which also clean the view. The controller and the pool sit on the same object, so the tests read
 * the pool's list to see what the controller did.
 */
#include "presentation/mvc/GenericPooledController.h"

#include "MvcTestModels.h"

using namespace platform;
using namespace mvctest;
using presentation::GenericPooledController;

namespace {

class GenericPooledControllerTest : public testsupport::PresentationFixture {
protected:
    void SetUp() override {
        RegisterMvcTestTypes(engine.registry());
        scene = Load(R"({"objects": [
            {"name": "Cells", "components": [{"type": "GenericPooledController"},
               {"type": "Pools.ObjectPool", "initialElements": 1, "objectTemplate": "T/Cell", "pooledParent": "Cells"}]},
            {"name": "T", "active": false, "children": [{"name": "Cell", "components": [{"type": "AnimalView"}]}]}]})");
        controller = scene->FindObject("Cells")->GetComponent<GenericPooledController>();
    }
    Scene* scene = nullptr;
    GenericPooledController* controller = nullptr;
};

}  // namespace

TEST_F(GenericPooledControllerTest, ShowsAnyModelAndFreesByViewOrVeryModel) {
    presentation::ModelPtr cat = MakeAnimal("cat");
    presentation::ModelPtr dog = MakeAnimal("dog");
    auto* catView = controller->Show(cat);
    auto* dogView = controller->Show(dog);
    ASSERT_NE(catView, nullptr);
    EXPECT_EQ(catView->BaseModel(), cat);
    // The pool starts with initialElements 1, so the second Show had to add a copy: 1 + 1 = 2.
    EXPECT_EQ(controller->Pool->pooledElements.size(), 2u);
    EXPECT_EQ((controller->Find<Animal, AnimalView>([](const std::shared_ptr<Animal>& a) { return a->id == "dog"; })),
              dogView);
    EXPECT_EQ(controller->Find([&](GameObject& o) { return &o == catView->SceneObject(); }), catView->SceneObject());
    // Models match by identity, not by id: this new dog is a different object from the one shown,
    // so no view is freed.
    EXPECT_FALSE(controller->FreeView(presentation::ModelPtr(MakeAnimal("dog"))));
    EXPECT_TRUE(controller->FreeView(dog));
    EXPECT_EQ(dogView->BaseModel(), nullptr);
    EXPECT_TRUE(controller->FreeView(presentation::ModelPtr()));
    controller->FreeAll();
    EXPECT_EQ(catView->BaseModel(), nullptr) << "FreeAll of the generic controller cleans";
    EXPECT_EQ(controller->Find(nullptr), nullptr);
}

TEST_F(GenericPooledControllerTest, DisposeDestroysEveryCopy) {
    // A Ref can still be tested once its object is gone, where a raw pointer would dangle.
    Ref<GameObject> copy = controller->Show(MakeAnimal("cat"))->SceneObject();
    controller->Dispose();
    EXPECT_FALSE(controller->isInitialized());
    Step();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(controller->Pool->pooledElements.empty());
}
