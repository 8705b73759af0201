/*
 * Shows animal models through pooled views and lays them out in rows. TestPooledController
 * initialises its controllers in Start; DoTest makes fresh models, hands them to the controllers
 * and moves the resulting views into place. An animal view writes its text and asks
 * LaserController for a second view, which it holds until Clean gives it back. DIAnimalsInstaller
 * binds the services that the views resolve in Inject, so injection has to come before the first
 * Show.
 */
#include "devtools/template/ControllerViewDemo.h"

#include "platform/core/RandomSource.h"
#include "platform/math/VectorMath.h"
#include "platform/media/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/scene/WorldTransform.h"
#include "platform/ui/Graphic.h"

namespace devtools {
namespace {

// The upper bound 255 is never drawn, so a part stays just below 1: a draw of 51 gives 0.2, and
// the largest, 254, about 0.996.
float ColourPart() { return static_cast<float>(platform::RandomSource::Get().Range(0, 255)) / 255.0f; }

}  // namespace

Laser::Laser() : Color{ColourPart(), ColourPart(), ColourPart(), 1} {}

void LaserView::Deserialize(platform::SceneFields& fields) { fields.Ref("Particles", Particles); }

// Sets only the start colour of the particle system; without a model or a particle system the view
// keeps the colour it had.
void LaserView::Show(const std::shared_ptr<Laser>& model) {
    if (auto* particles = Particles.Get(); particles && model) particles->startColor = model->Color;
}

// The first draw gives 0 to 4. With 3 the second draw is from 3 to 5; with 0 the range 0 to 0 is
// empty, so both ends are 0.
void TestMvcInjectedSystem::Initialize() {
    auto& random = platform::RandomSource::Get();
    _min = random.Range(0, 5);
    // From _min up to but not including twice _min; _min itself when that is empty.
    _max = 2 * _min > _min ? random.Range(_min, 2 * _min) : _min;
}

// Before Initialize has run, both ends are still 0 and the text is "[0...0]".
std::string TestMvcInjectedSystem::GenerateString() const {
    // Appended piece by piece: the optimiser misreads a short literal joined to a number's text.
    std::string text = "[";
    text += std::to_string(_min);
    text += "...";
    text += std::to_string(_max);
    text += ']';
    return text;
}

void AnimalView::Deserialize(platform::SceneFields& fields) { fields.Ref("Text", Text); }

// Show uses both services without a null check, so they must be resolved before a model arrives.
void AnimalView::Inject(kernel::DiContainer& container) {
    LaserControllerRef = container.Resolve<LaserController>();
    _testMvcInjectedSystem = container.Resolve<TestMvcInjectedSystem>();
}

// A cat with the bracket 3 to 5 reads "Miau![3...5]". The laser view is kept so that Clean can
// return it and TestPooledController can move it. A null model leaves text and laser view as they
// were.
void AnimalView::Show(const std::shared_ptr<Animal>& model) {
    if (!model) return;
    if (auto* text = Text.Get()) text->SetText(model->Talk() + _testMvcInjectedSystem->GenerateString());
    laserView = LaserControllerRef->Show(model->laser);
}

void AnimalView::Clean() {
    View<Animal>::Clean();
    // The laser view belongs to the other controller's pool, so it is handed back there. Clearing
    // the pointer afterwards keeps this view from touching a laser view that may by then serve
    // another animal.
    if (LaserControllerRef) LaserControllerRef->FreeView(laserView);
    laserView = nullptr;
}

void CatView::Deserialize(platform::SceneFields& fields) {
    AnimalView::Deserialize(fields);
    fields.Ref("ExtraText", ExtraText);
}

void CatView::Inject(kernel::DiContainer& container) {
    // The base class resolves the laser controller and the bracket service that AnimalView::Show
    // needs; an override without this call would leave them null.
    AnimalView::Inject(container);
    _purrController = container.Resolve<PurrController>();
}

void CatView::Show(const std::shared_ptr<Animal>& model) {
    AnimalView::Show(model);
    // The extra text is written only when the model really is a Cat; any other animal leaves it
    // unchanged.
    if (auto* extra = ExtraText.Get(); extra && std::dynamic_pointer_cast<Cat>(model))
        extra->SetText(_purrController->GeneratePurr());
}

void DIAnimalsInstaller::Deserialize(platform::SceneFields& fields) {
    fields.Ref("AnimalsController", animalsController);
    fields.Ref("LaserController", laserController);
}

void DIAnimalsInstaller::InstallBindings(kernel::DiContainer& container) {
    using namespace presentation;
    // The controllers are components already in the scene, so the existing instance is bound
    // instead of a new one. An empty field simply leaves that controller unbound.
    if (auto* lasers = laserController.Get())
        container
            .Bind<LaserController, PooledController<Laser, LaserView>, presentation::Controller<Laser, LaserView>,
                  IController, kernel::IInitializable, kernel::IDisposable>()
            .FromInstance(lasers);
    if (auto* animals = animalsController.Get())
        container
            .Bind<AnimalsController, PooledController<Animal, AnimalView>, presentation::Controller<Animal, AnimalView>,
                  IController, kernel::IInitializable, kernel::IDisposable>()
            .FromInstance(animals);
    container.Bind<PurrController>().AsSingle();
    // Bound as IInitializable too, so that the container calls Initialize and the bracket gets
    // drawn.
    container.Bind<TestMvcInjectedSystem, kernel::IInitializable>().To<TestMvcInjectedSystem>().AsSingle();
}

void TestPooledController::Deserialize(platform::SceneFields& fields) {
    fields.Ref("Controller", Controller);
    fields.Ref("AnimalsController", animalsController);
    fields.Ref("LaserController", laserController);
    fields.RefList("GenericControllers", GenericControllers);
    fields.RefList("ByTypeControllers", ByTypeControllers);
    AnimalAmount = fields.Int("AnimalAmount", AnimalAmount);
    CatAmount = fields.Int("CatAmount", CatAmount);
    DogAmount = fields.Int("DogAmount", DogAmount);
    MonkeyAmount = fields.Int("MonkeyAmount", MonkeyAmount);
}

void TestPooledController::Start() {
    _animals.clear();
    if (auto* c = laserController.Get()) c->Initialize();
    if (auto* c = animalsController.Get()) c->Initialize();
    for (auto& ref : GenericControllers)
        if (auto* c = ref.Get()) c->Initialize();
    for (auto& ref : ByTypeControllers)
        if (auto* c = ref.Get()) c->Initialize();
}

// Makes the models of one row and shows them through the controller that picks a view by the type
// name. Views stand 2 units apart along x: three cats with up = 2 land at x offsets 0, 2 and 4,
// all 2 above this object.
template <typename A>
void TestPooledController::ShowRow(int amount, const std::string& type, float up) {
    const platform::Vector3 p = platform::WorldPosition(*gameObject());
    const platform::Vector3 right{1, 0, 0}, upward{0, 1, 0};
    auto* byType = Controller.Get();
    for (int i = 0; i < amount; ++i) {
        auto animal = std::make_shared<A>();
        _animals.push_back(animal);
        presentation::IUpdatableView<>* view = byType ? byType->Show(type, animal) : nullptr;
        // The model stays in _animals even when no view came back; only the placing is skipped.
        if (!view || !view->SceneObject()) continue;
        const platform::Vector3 at = p + right * (2.0f * i) + upward * up;
        platform::SetWorldPosition(*view->SceneObject(), at);
        // The laser view is a separate pooled object, so it is moved to the animal's spot
        // explicitly.
        if (auto* animalView = dynamic_cast<AnimalView*>(view); animalView && animalView->laserView)
            platform::SetWorldPosition(*animalView->laserView->gameObject(), at);
    }
}

void TestPooledController::DoTest() {
    // Views go back to their pools before the models they showed are dropped.
    FreeAllViews();
    _animals.clear();
    const platform::Vector3 p = platform::WorldPosition(*gameObject());
    // Plain animals go through their own typed controller and stand level with this object; the
    // rows below use the by-type controller at heights 2, 4 and -2.
    if (auto* animals = animalsController.Get()) {
        for (int i = 0; i < AnimalAmount; ++i) {
            auto animal = std::make_shared<Animal>();
            _animals.push_back(animal);
            AnimalView* view = animals->Show(animal);
            if (!view) continue;
            const platform::Vector3 at = p + platform::Vector3{1, 0, 0} * (2.0f * i);
            platform::SetWorldPosition(*view->gameObject(), at);
            if (view->laserView) platform::SetWorldPosition(*view->laserView->gameObject(), at);
        }
    }
    ShowRow<Cat>(CatAmount, "Cat", 2);
    ShowRow<Dog>(DogAmount, "Dog", 4);
    ShowRow<Monkey>(MonkeyAmount, "Monkey", -2);
}

// Lasers are freed last, after the controllers whose views hold laser views. The models in
// _animals are left alone.
void TestPooledController::FreeAllViews() {
    if (auto* c = animalsController.Get()) c->FreeAll();
    if (auto* c = Controller.Get()) c->FreeAll();
    if (auto* c = laserController.Get()) c->FreeAll();
}

}  // namespace devtools
