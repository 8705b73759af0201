/*
 * Gives the MVC tests two unrelated model types, a view for each, and a pooled and a single-view
 * controller for animals. The animal view records how it was shown, so a test can tell a real
 * model from none.
 */
#pragma once
// Models, views and controllers of the MVC tests.
#include <memory>
#include <string>

#include "PresentationTestSupport.h"
#include "presentation/mvc/PooledController.h"
#include "presentation/mvc/SingleViewController.h"
#include "presentation/mvc/View.h"

namespace mvctest {

struct Animal : presentation::IModel {
    explicit Animal(std::string i = {}) : id(std::move(i)) {}
    std::string id;
    std::string Id() const override { return id; }
    void SetId(std::string value) override { id = std::move(value); }
};

struct Plant : presentation::IModel {
    std::string Id() const override { return "plant"; }
    void SetId(std::string) override {}
};

struct AnimalView : presentation::View<Animal> {
    int shows = 0;
    // Holds the outcome of the latest Show, whereas shows adds up over the view's life.
    bool shownWithNone = false;

protected:
    void Show(const std::shared_ptr<Animal>& model) override {
        ++shows;
        shownWithNone = model == nullptr;
    }
};

struct PlantView : presentation::View<Plant> {
protected:
    void Show(const std::shared_ptr<Plant>&) override {}
};

struct AnimalPooledController : presentation::PooledController<Animal, AnimalView> {};
struct AnimalSingleViewController : presentation::SingleViewController<Animal, AnimalView> {};

// Call it before loading a scene that names these types, since the scene text refers to components
// by these strings.
inline void RegisterMvcTestTypes(platform::ComponentRegistry& registry) {
    registry.Register<AnimalView>("AnimalView");
    registry.Register<PlantView>("PlantView");
    registry.Register<AnimalPooledController>("AnimalPooledController");
    registry.Register<AnimalSingleViewController>("AnimalSingleViewController");
}

// Two calls with the same id give two distinct models, which the tests of freeing by model rely
// on.
inline std::shared_ptr<Animal> MakeAnimal(const std::string& id) { return std::make_shared<Animal>(id); }

}  // namespace mvctest
