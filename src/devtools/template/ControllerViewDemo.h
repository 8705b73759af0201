#pragma once
// The controller-and-view demo (scene "TemplateMvcDemo"): animals are models,
// each shown by a pooled view that writes the animal's speech and shows its
// laser through a second pooled controller; the views receive their services
// by injection, one of them a service the container initialises at start.
// TestPooledController fills the pools on request, in rows, and frees them.
#include <memory>
#include <string>
#include <vector>

#include "kernel/di/DiContainer.h"
#include "kernel/di/Installer.h"
#include "kernel/di/Lifecycle.h"
#include "platform/math/Color.h"
#include "platform/scene/Object.h"
#include "presentation/mvc/GenericPooledController.h"
#include "presentation/mvc/IModel.h"
#include "presentation/mvc/PooledByTypeController.h"
#include "presentation/mvc/PooledController.h"
#include "presentation/mvc/View.h"

namespace platform {
class Label;
class ParticleSystem;
}  // namespace platform

namespace devtools {

// Its colour is drawn when it is made: red, green and blue each a whole
// number from 0 to 254 over 255, alpha 1.
class Laser : public presentation::IModel {
public:
    Laser();
    std::string Id() const override { return id_; }
    void SetId(std::string id) override { id_ = std::move(id); }
    platform::Color Color;

private:
    std::string id_;
};

class Animal : public presentation::IModel {
public:
    std::string Id() const override { return id_; }
    void SetId(std::string id) override { id_ = std::move(id); }
    virtual std::string Talk() const { return "~~"; }
    std::shared_ptr<Laser> laser = std::make_shared<Laser>();

private:
    std::string id_;
};

class Cat : public Animal {
public:
    std::string Talk() const override { return "Miau!"; }
};
class Dog : public Animal {
public:
    std::string Talk() const override { return "Guau!"; }
};
class Monkey : public Animal {
public:
    std::string Talk() const override { return "Ihn!"; }
};

class LaserView : public presentation::View<Laser> {
public:
    platform::Ref<platform::ParticleSystem> Particles;
    void Deserialize(platform::SceneFields& fields) override;

protected:
    void Show(const std::shared_ptr<Laser>& model) override;
};

class AnimalView;
class LaserController : public presentation::PooledController<Laser, LaserView> {};
class AnimalsController : public presentation::PooledController<Animal, AnimalView> {};

class PurrController {
public:
    std::string GeneratePurr() const { return "Purr"; }
};

// Draws its bracket once, when the container initialises it.
class TestMvcInjectedSystem : public kernel::IInitializable {
public:
    void Initialize() override;
    // "[min...max]", for example [3...5].
    std::string GenerateString() const;
    int min() const { return _min; }
    int max() const { return _max; }

private:
    int _min = 0, _max = 0;
};

class AnimalView : public presentation::View<Animal>, public kernel::IInjectable {
public:
    platform::Ref<platform::Label> Text;
    LaserView* laserView = nullptr;  // the laser view it shows, set by Show

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Clean() override;

protected:
    void Show(const std::shared_ptr<Animal>& model) override;
    std::shared_ptr<LaserController> LaserControllerRef;
    std::shared_ptr<TestMvcInjectedSystem> _testMvcInjectedSystem;
};

class CatView : public AnimalView {
public:
    platform::Ref<platform::Label> ExtraText;
    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;

protected:
    void Show(const std::shared_ptr<Animal>& model) override;

private:
    std::shared_ptr<PurrController> _purrController;
};

// The scene's two controllers (fields), PurrController and
// TestMvcInjectedSystem, each as one instance under all its interfaces and itself.
class DIAnimalsInstaller : public kernel::Installer {
public:
    platform::Ref<AnimalsController> animalsController;
    platform::Ref<LaserController> laserController;
    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;
};

class TestPooledController : public platform::Component {
public:
    platform::Ref<presentation::PooledByTypeController> Controller;
    platform::Ref<AnimalsController> animalsController;
    platform::Ref<LaserController> laserController;
    std::vector<platform::Ref<presentation::GenericPooledController>> GenericControllers;
    std::vector<platform::Ref<presentation::PooledByTypeController>> ByTypeControllers;
    int AnimalAmount = 0, CatAmount = 0, DogAmount = 0, MonkeyAmount = 0;

    void Deserialize(platform::SceneFields& fields) override;
    void Start() override;
    // Frees the views shown before, then shows the configured animals in rows.
    void DoTest();
    void FreeAllViews();

private:
    template <typename A>
    void ShowRow(int amount, const std::string& type, float up);
    std::vector<std::shared_ptr<Animal>> _animals;
};

}  // namespace devtools
