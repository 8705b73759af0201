#pragma once
// A kernel engine with the presentation components registered, a content
// folder of its own for templates, sprites, clips and bundles, and a test
// component that records its injection and waking.
#include <memory>
#include <string>
#include <vector>

#include "KernelTestSupport.h"
#include "kernel/KernelComponents.h"
#include "kernel/di/InjectionSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFields.h"
#include "presentation/PresentationComponents.h"

namespace testsupport {

// Counts its injections and notes whether it was injected before it woke.
struct Probe : platform::Component, kernel::IInjectable {
    int injected = 0;
    bool injectedBeforeAwake = false;
    int awakes = 0;
    std::string label;
    void Deserialize(platform::SceneFields& fields) override { label = fields.String("label"); }
    void Inject(kernel::DiContainer&) override { ++injected; }
    void Awake() override {
        if (awakes++ == 0) injectedBeforeAwake = injected > 0;
    }
};

struct OwnContent {
    TempContent content;
};

class PresentationFixture : public OwnContent, public KernelFixture {
protected:
    PresentationFixture() : KernelFixture(content.root()) {
        kernel::RegisterKernelComponents(engine.registry());
        presentation::RegisterPresentationComponents(engine.registry());
        engine.registry().Register<Probe>("Probe");
        kernel::InjectionSystem::SetContainer(container);
    }
    ~PresentationFixture() override { kernel::InjectionSystem::SetContainer(nullptr); }

    platform::Scene* Load(const std::string& json) {
        return engine.LoadSceneFromText("Main", json, platform::LoadSceneMode::Single);
    }
};

}  // namespace testsupport
