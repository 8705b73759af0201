/*
 * Checks a container that maps a contract, optionally with an identifier, to a way of getting an
 * object: a class to make, a given instance, a function, or another binding. The tests bind,
 * resolve, and then compare addresses and a count of constructions to tell shared objects from
 * fresh ones. They also cover the fallback to a parent container, the start, tick and dispose
 * cycle, and the misuse reported for missing, ambiguous and circular bindings.
 */
#include "kernel/di/DiContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExpectMisuse.h"

using kernel::DiContainer;

namespace {

struct IService {
    virtual ~IService() = default;
    virtual std::string Name() const = 0;
};
struct IOther {
    virtual ~IOther() = default;
};
// Implements two interfaces, with the second base at a non-zero offset.
struct Service : IOther, IService {
    // Counts constructions across all tests, so the fixture sets it back to 0 before each one.
    static inline int made = 0;
    Service() { ++made; }
    std::string Name() const override { return "service"; }
};

struct Settings {
    int value = 3;
};

// Made with the container: takes collaborators in its constructor.
struct Consumer {
    // The settings must already be resolvable when a Consumer is made, since the lookup happens
    // during construction.
    explicit Consumer(DiContainer& c) : settings(c.Resolve<Settings>()) {}
    std::shared_ptr<Settings> settings;
};

// Made, then injected.
struct Injected : kernel::IInjectable {
    void Inject(DiContainer& c) override { service = c.Resolve<IService>(); }
    std::shared_ptr<IService> service;
};

struct Lifecycle : kernel::IInitializable, kernel::ITickable, kernel::IDisposable {
    // Keeps a plain pointer, so the vector has to outlive every call made through the container.
    explicit Lifecycle(std::vector<std::string>* calls) : trace(calls) {}
    void Initialize() override { trace->push_back("init"); }
    void Tick() override { trace->push_back("tick"); }
    void Dispose() override { trace->push_back("dispose"); }
    std::vector<std::string>* trace;
};

struct Loop {
    // Asks for its own type while it is still being constructed, when there is no finished object
    // to hand back.
    explicit Loop(DiContainer& c) { c.Resolve<Loop>(); }
};

// Two systems that take each other in Inject, as the game scene's systems do.
struct Peer;
struct Host : kernel::IInjectable {
    // Keeps a plain pointer, as does Peer. Two shared pointers would hold each other alive for
    // good.
    void Inject(DiContainer& c) override { peer = c.Resolve<Peer>().get(); }
    Peer* peer = nullptr;
};
struct Peer : kernel::IInjectable {
    void Inject(DiContainer& c) override { host = c.Resolve<Host>().get(); }
    Host* host = nullptr;
};
// Takes itself in Inject: a transient one would never end.
struct InjectLoop : kernel::IInjectable {
    void Inject(DiContainer& c) override { c.Resolve<InjectLoop>(); }
};

class DiContainerTest : public ::testing::Test {
protected:
    void SetUp() override { Service::made = 0; }
    DiContainer container{nullptr, "Test"};
};

}  // namespace

// The two bindings name the same class, so they share one object whichever contract is asked for
// first.
TEST_F(DiContainerTest, ASingleClassIsOneInstanceForEveryContractAndBinding) {
    container.Bind<IService, IOther>().To<Service>().AsSingle();
    container.Bind<Service>().AsSingle();
    auto asService = container.Resolve<IService>();
    EXPECT_EQ(Service::made, 1);
    EXPECT_EQ(asService->Name(), "service");
    // The two interfaces lie at different offsets within the object, so their addresses can't be
    // compared directly. Both are converted back to Service first.
    EXPECT_EQ(static_cast<Service*>(container.Resolve<IOther>().get()), dynamic_cast<Service*>(asService.get()));
    EXPECT_EQ(container.Resolve<Service>().get(), dynamic_cast<Service*>(asService.get()));
    EXPECT_EQ(Service::made, 1);
}

TEST_F(DiContainerTest, TransientBindingsMakeANewObjectAtEveryRequest) {
    // Without AsSingle a binding is transient: the two requests below make two objects.
    container.Bind<IService>().To<Service>();
    EXPECT_NE(container.Resolve<IService>(), container.Resolve<IService>());
    EXPECT_EQ(Service::made, 2);
    container.BindFactory<Settings>([](DiContainer&) { return std::make_shared<Settings>(); }, false);
    EXPECT_NE(container.Resolve<Settings>(), container.Resolve<Settings>());
    // The last argument chooses between a fresh object for each request and one that is kept. This
    // binding replaces the one above; two side by side would make Resolve a misuse.
    container.BindFactory<Settings>([](DiContainer&) { return std::make_shared<Settings>(); }, true);
    EXPECT_EQ(container.Resolve<Settings>(), container.Resolve<Settings>());
}

TEST_F(DiContainerTest, InstancesMethodsAndAliases) {
    auto settings = std::make_shared<Settings>();
    container.Bind<Settings>().FromInstance(settings);
    EXPECT_EQ(container.Resolve<Settings>(), settings);
    Settings sceneObject;
    // A plain pointer is bound without handing over ownership. The object is on the stack, so the
    // container must not delete it.
    container.Bind<Settings>().WithId("scene").FromInstance(&sceneObject);
    EXPECT_EQ(container.Resolve<Settings>("scene").get(), &sceneObject);
    container.Bind<Service>().FromMethod<Service>([](DiContainer&) { return std::make_shared<Service>(); }).AsSingle().NonLazy();
    // Forwards to the binding of Service instead of making anything, so both interfaces lead to
    // the one object. The pointer is still converted to the right base, as the comparisons below
    // check.
    container.Bind<IService>().FromResolve<Service>();
    container.Bind<IOther>().FromResolve<Service>();
    container.Start();
    EXPECT_EQ(Service::made, 1) << "made when the container starts";
    auto service = container.Resolve<Service>();
    EXPECT_EQ(container.Resolve<IService>().get(), static_cast<IService*>(service.get()));
    EXPECT_EQ(container.Resolve<IOther>().get(), static_cast<IOther*>(service.get()));
    EXPECT_EQ(Service::made, 1);
}

TEST_F(DiContainerTest, IdentifiersSeparateBindingsOfOneContract) {
    auto main = std::make_shared<Settings>(), local = std::make_shared<Settings>();
    container.BindInstance(main);
    container.BindInstance(local, "localplayer");
    EXPECT_EQ(container.Resolve<Settings>(), main);
    EXPECT_EQ(container.Resolve<Settings>("localplayer"), local);
    EXPECT_FALSE(container.HasBinding<Settings>("other"));
    // The container can be bound within itself because a plain pointer is not owned; an owning one
    // would keep the container alive through its own binding.
    container.Bind<DiContainer>().WithId("MainContainer").FromInstance(&container);
    EXPECT_EQ(container.Resolve<DiContainer>("MainContainer").get(), &container);
}

TEST_F(DiContainerTest, AMissingBindingNamesTheContractAndTheIdentifier) {
    struct Case {
        std::string id;
        std::string message;
    } cases[] = {
        {"", "No binding for (anonymous namespace)::Settings: bind it in an installer of the project or scene context"},
        {"localplayer", "No binding for (anonymous namespace)::Settings with identifier \"localplayer\": bind it in an installer "
                        "of the project or scene context"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kernel::DiContainer::MissingMessage(typeid(Settings), c.id), c.message);
        EXPECT_MISUSE(container.Resolve<Settings>(c.id), "No binding for");
        // TryResolve answers null where Resolve treats the same missing binding as a misuse.
        EXPECT_EQ(container.TryResolve<Settings>(c.id), nullptr);
    }
}

TEST_F(DiContainerTest, AChildFallsBackToItsParentAndMayOverride) {
    auto projectSettings = std::make_shared<Settings>();
    container.BindInstance(projectSettings);
    container.Bind<IService>().To<Service>().AsSingle();
    // Looks in its own bindings first and then in the parent's. It is declared later than the
    // parent and so destroyed before it.
    DiContainer scene(&container, "Scene");
    EXPECT_EQ(scene.Resolve<Settings>(), projectSettings);
    auto own = std::make_shared<Settings>();
    scene.BindInstance(own);
    EXPECT_EQ(scene.Resolve<Settings>(), own);
    // The single is kept by the container that holds the binding, so the child and the parent
    // return the same object.
    EXPECT_EQ(scene.Resolve<IService>(), container.Resolve<IService>()) << "a parent's single is made by the parent";
}

TEST_F(DiContainerTest, MadeObjectsGetTheirCollaborators) {
    container.BindInstance(std::make_shared<Settings>());
    container.Bind<IService>().To<Service>().AsSingle();
    container.Bind<Consumer>().AsTransient();
    // Without To, the contract is itself the class to make.
    container.Bind<Injected>();
    EXPECT_EQ(container.Resolve<Consumer>()->settings, container.Resolve<Settings>());
    EXPECT_EQ(container.Resolve<Injected>()->service, container.Resolve<IService>());
}

TEST_F(DiContainerTest, EagerBindingsAreMadeWhenTheContainerStarts) {
    // Only this binding is eager, but the one for IService shares its single object. Start
    // therefore makes one Service, and resolving the interface later adds none.
    container.Bind<Service>().AsSingle().NonLazy();
    container.Bind<IService>().To<Service>().AsSingle();
    EXPECT_EQ(Service::made, 0);
    container.Start();
    EXPECT_EQ(Service::made, 1);
    container.Resolve<IService>();
    EXPECT_EQ(Service::made, 1);
}

// Start and Dispose are each called twice and act once, while every Tick call reaches the object.
// Dispose has to run here because the local trace is destroyed before the fixture's container.
TEST_F(DiContainerTest, LifecycleContractsRunInitialiseOnceTickEveryFrameAndDisposeMadeOnes) {
    std::vector<std::string> trace;
    container.Bind<Lifecycle, kernel::IInitializable, kernel::ITickable, kernel::IDisposable>()
        .FromMethod<Lifecycle>([&trace](DiContainer&) { return std::make_shared<Lifecycle>(&trace); })
        .AsSingle();
    container.Start();
    container.Start();
    container.Tick();
    container.Tick();
    container.Dispose();
    container.Dispose();
    EXPECT_EQ(trace, (std::vector<std::string>{"init", "tick", "tick", "dispose"}));
}

// ResolveAll returns one object for each binding. Resolve needs exactly one candidate and reports
// two as a misuse instead of picking one.
TEST_F(DiContainerTest, SeveralBindingsOfOneContractAreResolvedTogether) {
    container.Bind<IService>().To<Service>();
    container.Bind<IService>().To<Service>();
    EXPECT_EQ(container.ResolveAll<IService>().size(), 2u);
    EXPECT_MISUSE(container.Resolve<IService>(), "2 bindings for");
    container.BindInstance<IService>(std::make_shared<Service>());
    EXPECT_NO_THROW(container.Resolve<IService>()) << "BindInstance replaces what was bound before";
}

TEST_F(DiContainerTest, CircularDependenciesAreReportedInsteadOfRecursing) {
    container.Bind<Loop>();
    EXPECT_MISUSE(container.Resolve<Loop>(), "Circular dependency while making");
    // Here the cycle arises in Inject, after construction. As the binding is transient, each
    // request would make another object, so the container has to notice the repetition itself.
    container.Bind<InjectLoop>().AsTransient();
    EXPECT_MISUSE(container.Resolve<InjectLoop>(), "Circular dependency while making");
}

// Resolving Host makes the host and calls its Inject, which resolves Peer, whose Inject asks for
// Host again. That inner request must return the host still being injected, so a single has to be
// remembered before its Inject runs. Otherwise this would be reported as circular or give a second
// host.
TEST_F(DiContainerTest, SinglesTakeEachOtherInInject) {
    container.Bind<Host>().AsSingle();
    container.Bind<Peer>().AsSingle();
    auto host = container.Resolve<Host>();
    ASSERT_NE(host->peer, nullptr);
    EXPECT_EQ(host->peer, container.Resolve<Peer>().get()) << "one peer";
    EXPECT_EQ(host->peer->host, host.get()) << "the peer got the host being injected, not a second one";
}
