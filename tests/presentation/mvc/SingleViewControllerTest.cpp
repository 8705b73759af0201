/*
 * Exercises a controller that shows every model in one view, either copied from a template or
 * given as InitialView. Show swaps the model in that view and activates it; FreeView cleans and
 * parks it but keeps it for the next Show; Dispose destroys the copy. SetUp initialises the
 * template-based controller, and the one with an initial view is initialised in its own test.
 */
#include "presentation/mvc/SingleViewController.h"

#include "MvcTestModels.h"

using namespace platform;
using namespace mvctest;

namespace {

class SingleViewControllerTest : public testsupport::PresentationFixture {
protected:
    void SetUp() override {
        RegisterMvcTestTypes(engine.registry());
        scene = Load(R"({"objects": [
            {"name": "Controller", "components": [{"type": "AnimalSingleViewController", "ViewTemplate": "T/Cell",
               "ViewParent": "Panel", "_pooledPosition": [0, 0, -50]}]},
            {"name": "Other", "components": [{"type": "AnimalSingleViewController", "InitialView": "Existing"}]},
            {"name": "Panel"},
            {"name": "Existing", "active": false, "components": [{"type": "AnimalView"}]},
            {"name": "T", "active": false, "children": [{"name": "Cell", "components": [{"type": "AnimalView"}, {"type": "Probe"}]}]}]})");
        controller = scene->FindObject("Controller")->GetComponent<AnimalSingleViewController>();
        controller->Initialize();
    }
    Scene* scene = nullptr;
    AnimalSingleViewController* controller = nullptr;
};

}  // namespace

TEST_F(SingleViewControllerTest, EveryModelShowsInTheOneView) {
    auto cat = MakeAnimal("cat");
    auto dog = MakeAnimal("dog");
    AnimalView* view = controller->Show(cat);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->gameObject()->name(), "Cell(Clone)");
    EXPECT_EQ(view->gameObject()->parent(), scene->FindObject("Panel"));
    // The copy takes its local position from _pooledPosition, under the parent named by
    // ViewParent.
    EXPECT_EQ(view->gameObject()->transform.localPosition, (Vector3{0, 0, -50}));
    // The template carries a Probe to record the order: injection has to come before Awake, so
    // that Awake can use what was injected.
    EXPECT_TRUE(view->gameObject()->GetComponent<testsupport::Probe>()->injectedBeforeAwake);
    EXPECT_EQ(controller->Show(dog), view);
    EXPECT_EQ(view->Model, dog);
    // The view shows dog by now, yet a search for cat returns it: the criteria are not used to
    // reject the single view.
    EXPECT_EQ(controller->Find([](const std::shared_ptr<Animal>& a) { return a && a->id == "cat"; }), view)
        << "the view whatever the criteria";
    EXPECT_EQ(controller->Show(MakeAnimal("owl"), scene->FindObject("Panel")), view);
}

TEST_F(SingleViewControllerTest, FreeingParksTheViewAndAlaterShowTakesItBack) {
    auto cat = MakeAnimal("cat");
    AnimalView* view = controller->Show(cat);
    EXPECT_FALSE(controller->FreeView(MakeAnimal("cat"))) << "only the very model it shows";
    EXPECT_TRUE(view->gameObject()->activeSelf());
    // Goes in as the base pointer type, so that freeing is tried with an untyped model as well as
    // with the typed one above.
    presentation::ModelPtr shown = cat;
    EXPECT_TRUE(controller->FreeView(shown));
    EXPECT_EQ(view->Model, nullptr);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    // A parked view leaves Panel and has no parent, so the controller's View reference is what
    // keeps it within reach.
    EXPECT_EQ(view->gameObject()->parent(), nullptr);
    EXPECT_EQ(controller->View.Get(), view);
    EXPECT_EQ(controller->Show(cat), view);
    EXPECT_TRUE(view->gameObject()->activeSelf());
    // Without an argument the view is freed whatever model it shows.
    EXPECT_TRUE(controller->FreeView());

    Ref<GameObject> object = view->gameObject();
    controller->Dispose();
    EXPECT_FALSE(controller->View);
    Step();
    EXPECT_FALSE(object);
}

TEST_F(SingleViewControllerTest, AnInitialViewIsUsedInsteadOfACopy) {
    auto* other = scene->FindObject("Other")->GetComponent<AnimalSingleViewController>();
    other->Initialize();
    AnimalView* view = other->Show(MakeAnimal("cat"));
    // Other names no template, so the view has to be the listed Existing object, which starts
    // inactive and is woken by Show.
    EXPECT_EQ(view, scene->FindObject("Existing")->GetComponent<AnimalView>());
    EXPECT_TRUE(view->gameObject()->activeSelf());
}
