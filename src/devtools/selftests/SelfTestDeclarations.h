#pragma once
// The self-tests the runner knows: each test class with the test scene it
// runs in (content/scenes/<scene>.json) and its time limit in seconds of game
// time, where it has one. The runner adds the test's component to its scene
// when it runs it.
#include <optional>
#include <string>
#include <vector>

namespace devtools {

struct SelfTestDeclaration {
    std::string scene;
    std::string name;                 // the test's component type, as registered
    std::optional<double> timeLimit;  // none: only the runner's own bound
    bool usesServer = false;          // reaches the game server (SelfTestServer)
    // Relies on what the game server adds in its store test mode (the store's
    // test products without a receipt, the self-tests' records).
    bool needsStoreTestMode = false;
};

class SelfTestDeclarations {
public:
    // The declared self-tests, in the order they run.
    static const std::vector<SelfTestDeclaration>& All();
    // The declaration of that test class, or null.
    static const SelfTestDeclaration* Find(const std::string& name);
    // The tests of the test scene of that name, in order; else the test of
    // that name; empty when no scene and no test has it.
    static std::vector<SelfTestDeclaration> Named(const std::string& name);
    static bool AnyUsesServer(const std::vector<SelfTestDeclaration>& tests);
    // Splits `tests` into those a server outside its store test mode can pass
    // (the result) and those it cannot (`needingTestMode`), in order.
    static std::vector<SelfTestDeclaration> WithoutStoreTestMode(const std::vector<SelfTestDeclaration>& tests,
                                                                 std::vector<SelfTestDeclaration>& needingTestMode);
};

}  // namespace devtools
