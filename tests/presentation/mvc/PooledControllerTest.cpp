/*
 * Runs the typed pooled controller for animals over a pool of two cells, checking which view a
 * model gets and which one is freed. Freeing one view cleans its model away, while FreeAll gives
 * the views back with their models still set. Used counts the pool elements in use, so the tests
 * can see the pool's side of each call.
 */
#include "presentation/mvc/PooledController.h"

#include "MvcTestModels.h"

using namespace platform;
using namespace mvctest;

namespace {

class PooledControllerTest : public testsupport::PresentationFixture {
protected:
    void SetUp() override {
        RegisterMvcTestTypes(engine.registry());
        scene = Load(R"({"objects": [
            {"name": "Animals", "components": [{"type": "AnimalPooledController"},
               {"type": "Pools.ObjectPool", "initialElements": 2, "objectTemplate": "T/Cell", "pooledParent": "Animals"}]},
            {"name": "T", "active": false, "children": [{"name": "Cell", "components": [{"type": "AnimalView"}]}]}]})");
        controller = scene->FindObject("Animals")->GetComponent<AnimalPooledController>();
    }
    size_t Used() const {
        size_t n = 0;
        // IsUsed adds 0 or 1 for each element, so one view shown out of two cells gives 1.
        for (const auto& e : controller->Pool->pooledElements) n += e.IsUsed;
        return n;
    }
    Scene* scene = nullptr;
    AnimalPooledController* controller = nullptr;
};

}  // namespace

TEST_F(PooledControllerTest, TheSameModelShownTwiceGetsTwoViewsAndFreeingByModelTakesTheFirst) {
    auto cat = MakeAnimal("cat");
    AnimalView* first = controller->Show(cat);
    EXPECT_TRUE(controller->isInitialized()) << "initialised on first use, with the pool on its own object";
    AnimalView* second = controller->Show(cat);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Model, cat);
    // Both views show cat; the search stops at the first match, so one call frees one view and
    // second keeps its model.
    EXPECT_TRUE(controller->FreeView(cat));
    EXPECT_EQ(first->Model, nullptr) << "cleaned";
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(second->Model, cat);
    EXPECT_FALSE(controller->FreeView(MakeAnimal("cat"))) << "a model no view shows";
    EXPECT_EQ(Used(), 1u);
}

TEST_F(PooledControllerTest, FreeAllKeepsTheModelsButFindIgnoresFreeViews) {
    auto cat = MakeAnimal("cat");
    auto dog = MakeAnimal("dog");
    controller->Show(cat);
    AnimalView* dogView = controller->Show(dog);
    // The null check lets the predicate run on a view that shows no model.
    auto isDog = [](const std::shared_ptr<Animal>& a) { return a && a->id == "dog"; };
    EXPECT_EQ(controller->Find(isDog), dogView);
    controller->FreeAll();
    EXPECT_EQ(dogView->Model, dog) << "FreeAll does not clean";
    // dogView still holds dog, so a null result means that the search looks at the used flag and
    // not just at the model.
    EXPECT_EQ(controller->Find(isDog), nullptr);
    EXPECT_EQ(Used(), 0u);
}

TEST_F(PooledControllerTest, WrongTypesNoneAndStrangersAreHandledQuietly) {
    presentation::ModelPtr plant = std::make_shared<Plant>();
    // The base interface takes an untyped model, which is how a Plant can reach a controller of
    // animals at all.
    auto* view = dynamic_cast<AnimalView*>(static_cast<presentation::IController*>(controller)->Show(plant));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->shownWithNone) << "a model of another type shows a view with none";
    EXPECT_TRUE(controller->FreeView(std::shared_ptr<Animal>())) << "freeing none reports success";
    EXPECT_TRUE(controller->FreeView(static_cast<AnimalView*>(nullptr)));
    GameObject* stranger = scene->CreateRoot("Stranger");
    auto* strangerView = stranger->AddComponent<AnimalView>();
    EXPECT_FALSE(controller->FreeView(strangerView));
    EXPECT_TRUE(stranger->activeSelf());
    // The one used element is the view shown for the plant: neither the empty arguments nor the
    // stranger changed the pool.
    EXPECT_EQ(Used(), 1u);
}

TEST_F(PooledControllerTest, ARegisteredViewThatIsDestroyedLeavesThePool) {
    AnimalView* view = controller->Show(MakeAnimal("cat"));
    controller->RegisterView(view);
    // Showing and then registering the view leaves a single listener on its notice, not two.
    EXPECT_EQ(view->DestroyNotice.Count(), 1u);
    engine.DestroyImmediate(view->gameObject());
    // One of the two cells is destroyed and its element goes with it at once, without a step: 2 -
    // 1 = 1.
    EXPECT_EQ(controller->Pool->pooledElements.size(), 1u);
    controller->Dispose();
    EXPECT_FALSE(controller->isInitialized());
    EXPECT_EQ(controller->Pool->pooledElements.size(), 1u) << "the pool keeps its copies";
}
