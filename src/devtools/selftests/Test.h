#pragma once
// The base scene component of the self-tests. When it starts it has the
// scene's container inject it (every collaborator the subclass takes in its
// Inject), then runs SetupData, DoTest and CleanData, one after the other in
// that frame; CleanData follows DoTest also when DoTest has started work that
// ends on a later frame. Results go to the runner through IntegrationTest.
#include "devtools/selftests/IntegrationTest.h"
#include "kernel/di/DiContainer.h"
#include "platform/scene/Component.h"

namespace devtools {

class Test : public platform::Component, public kernel::IInjectable {
public:
    void Start() final;
    void Inject(kernel::DiContainer&) override {}

    // The container of the scene's context (the first one among the loaded
    // scenes); every self-test reaches the scene's services through it. A
    // scene without one is a misuse of the test scene: it throws, and the
    // runner counts the test as failed by exception.
    static kernel::DiContainer& SceneContainer();

protected:
    virtual void SetupData() {}
    virtual void DoTest() {}
    virtual void CleanData() {}

private:
    void Setup();
};

}  // namespace devtools
