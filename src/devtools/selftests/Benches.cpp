/*
 * Gives a developer buttons and keys that exercise the assertion service and the audio system by
 * hand. The assertion buttons differ in whether their check holds and in the error mode passed:
 * the first and sixth make checks that hold, the second to fifth make checks that do not. The
 * audio bench polls the keyboard in Update and builds clip names from a prefix and a random
 * number.
 */
#include "devtools/selftests/Benches.h"

#include <string>

#include "kernel/assertions/AssertionSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RandomSource.h"
#include "platform/input/Keyboard.h"
#include "platform/scene/SceneFields.h"
#include "presentation/audio/AudioSystem.h"

namespace devtools {

using kernel::EErrorMode;

namespace {

// The clip's name and its number (appended: the optimiser misreads a literal joined to a number's text).
std::string Numbered(const char* name, int n) {
    std::string text = name;
    text += std::to_string(n);
    return text;
}

}  // namespace

void TestAssertions::Inject(kernel::DiContainer& container) {
    _assertionSystem = container.Resolve<kernel::IAssertionSystem>();
}

void TestAssertions::OnAssertButton01Clicked() { _assertionSystem->IsEqual(0, 0, "Not equal values", EErrorMode::OnFalse); }

// The counterpart of the first button: the same check and mode, but 0 against 1 does not hold.
void TestAssertions::OnAssertButton02Clicked() { _assertionSystem->IsEqual(0, 1, "Not equal values", EErrorMode::OnFalse); }

void TestAssertions::OnAssertButton03Clicked() { _assertionSystem->IsNotEqual(4, 4, "It is equal.", EErrorMode::OnFalse); }

// Null is compared with a live object, so equality does not hold; AssertObject wraps both sides
// for the object form of the check.
void TestAssertions::OnAssertButton04Clicked() {
    auto dummy = std::make_shared<DummyClass>();
    _assertionSystem->IsEqual(kernel::AssertObject(nullptr), kernel::AssertObject(dummy), "It is not null.",
                              EErrorMode::OnFalse);
}

void TestAssertions::OnAssertButton05Clicked() {
    _assertionSystem->IsNotEqual(kernel::AssertObject(nullptr), kernel::AssertObject(nullptr), "It is null.",
                                 EErrorMode::OnFalse);
}

// Each check here holds, and the mode is OnTrue for all but the IsTrue one. The results of
// IsNotEqual and IsFalse decide whether their "OK" lines are logged; the other two results are
// dropped.
void TestAssertions::OnAssertButton06Clicked() {
    _assertionSystem->IsEqual(kernel::AssertObject(nullptr), kernel::AssertObject(nullptr), "Class is null.",
                              EErrorMode::OnTrue);
    auto dummy = std::make_shared<DummyClass>();
    if (_assertionSystem->IsNotEqual(kernel::AssertObject(nullptr), kernel::AssertObject(dummy), "Class is not null",
                                     EErrorMode::OnTrue))
        platform::Log::Info("OK");
    _assertionSystem->IsTrue(dummy != nullptr, "Class is null", EErrorMode::OnFalse);
    if (_assertionSystem->IsFalse(false, "Is not true", EErrorMode::OnTrue)) platform::Log::Info("OK");
}

void TestAudioSystem::Deserialize(platform::SceneFields& fields) { fields.Ref("audioSystem", audioSystem); }

void TestAudioSystem::Update() {
    auto* audio = audioSystem.Get();
    // With no audio system bound in the scene the keys are not even read, so the bench stays
    // silent.
    if (!audio) return;
    const auto& keys = platform::Engine::Current().Service<platform::Keyboard>();
    auto& random = platform::RandomSource::Get();
    // The keys are tested independently, so A and B pressed in the same frame start both sounds. A
    // draw of 3 here plays "interface3".
    if (keys.GetKeyDown(platform::KeyCode::A)) {
        const std::string name = Numbered("interface", random.Range(1, 6));
        audio->Play(name);
        platform::Log::Info("Playing low priority sound " + name);
    }
    if (keys.GetKeyDown(platform::KeyCode::B)) {
        const std::string name = Numbered("sword-unsheathe", random.Range(2, 5));
        audio->Play(name, presentation::AudioSystem::EPriority::High);
        platform::Log::Info("Playing high priority sound " + name);
    }
    if (keys.GetKeyDown(platform::KeyCode::M)) audio->Play("TestMusic");
}

}  // namespace devtools
