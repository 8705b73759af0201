#pragma once
// Two benches a developer drives by hand in their test scenes; they report
// nothing to the runner. TestAssertions makes fixed calls of the assertion
// service from six buttons (scene "TestAssertions"): the service's reports
// and "OK" lines show in the log and in analytics. TestAudioSystem plays from
// the keyboard (scene "TestAudioSystem"): "a" a random interface sound at low
// priority, "b" a random sword sound at high priority, "m" the test music.
#include <memory>

#include "kernel/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kernel {
class IAssertionSystem;
}
namespace presentation {
class AudioSystem;
}

namespace devtools {

class TestAssertions : public platform::Component, public kernel::IInjectable {
public:
    class DummyClass {};

    void Inject(kernel::DiContainer& container) override;
    void OnAssertButton01Clicked();
    void OnAssertButton02Clicked();
    void OnAssertButton03Clicked();
    void OnAssertButton04Clicked();
    void OnAssertButton05Clicked();
    void OnAssertButton06Clicked();

private:
    std::shared_ptr<kernel::IAssertionSystem> _assertionSystem;
};

class TestAudioSystem : public platform::Component {
public:
    platform::Ref<presentation::AudioSystem> audioSystem;

    void Deserialize(platform::SceneFields& fields) override;
    void Update() override;
};

}  // namespace devtools
