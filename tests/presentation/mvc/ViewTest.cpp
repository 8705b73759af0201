/*
 * Checks the base view on its own, without a controller: how it takes, converts and drops models,
 * and how it announces its destruction. The cell starts inactive, so its activation by UpdateView
 * can be seen.
 */
#include "presentation/mvc/View.h"

#include "MvcTestModels.h"

using namespace platform;
using namespace mvctest;

namespace {

// An empty component that serves as the owner of a callback, so that a test can end the owner's
// life separately from the view's.
struct Listener : Component {};

class ViewTest : public testsupport::PresentationFixture {
protected:
    void SetUp() override {
        RegisterMvcTestTypes(engine.registry());
        scene = Load(R"({"objects": [{"name": "Cell", "active": false, "components": [{"type": "AnimalView"}]}]})");
        view = scene->FindObject("Cell")->GetComponent<AnimalView>();
    }
    Scene* scene = nullptr;
    AnimalView* view = nullptr;
};

}  // namespace

TEST_F(ViewTest, UpdateViewActivatesKeepsAndShowsTheModel) {
    auto cat = MakeAnimal("cat");
    view->UpdateView(cat);
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_EQ(view->Model, cat);
    EXPECT_EQ(view->BaseModel(), cat);
    EXPECT_EQ(view->shows, 1);

    presentation::ModelPtr plant = std::make_shared<Plant>();
    view->UpdateView(plant);
    EXPECT_EQ(view->Model, nullptr) << "a model of another type shows as none";
    EXPECT_TRUE(view->shownWithNone);
    // SetBaseModel converts as UpdateView does: cat is kept, and a plant leaves the view with no
    // model.
    view->SetBaseModel(cat);
    EXPECT_EQ(view->Model, cat);
    view->SetBaseModel(plant);
    EXPECT_EQ(view->Model, nullptr);
    view->UpdateView(cat);
    view->Clean();
    EXPECT_EQ(view->Model, nullptr);
    EXPECT_EQ(view->SceneObject(), view->gameObject());
}

TEST_F(ViewTest, TheDestroyNoticeReachesLivingListenersUntilRemoved) {
    view->gameObject()->SetActive(true);  // a view that never woke is never told of its end
    GameObject* a = scene->CreateRoot("A");
    GameObject* b = scene->CreateRoot("B");
    auto* first = a->AddComponent<Listener>();
    auto* second = b->AddComponent<Listener>();
    // Each callback adds a different amount, so the total tells who was called: 11 would mean that
    // the removed one ran, 101 the one whose listener is gone.
    int calls = 0;
    view->DestroyNotice.Add(first, [&](presentation::ViewBase& v) {
        EXPECT_EQ(&v, view);
        ++calls;
    });
    view->DestroyNotice.Add(second, [&](presentation::ViewBase&) { calls += 10; });
    view->DestroyNotice.Remove(second);
    engine.DestroyImmediate(b);
    view->DestroyNotice.Add(second, [&](presentation::ViewBase&) { calls += 100; });  // a gone listener
    engine.DestroyImmediate(view->gameObject());
    EXPECT_EQ(calls, 1);
}
