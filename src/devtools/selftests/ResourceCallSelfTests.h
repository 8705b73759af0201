#pragma once
// How the player's resources and progress change, against the game server
// (scene "TestWebEngine"): local subscriptions to a resource, the progress
// call, the warehouse fill and the purchase of a resource with premium currency. Each registers with the registration check
// (SelfTestLogin.h); resources are read by name, "gold" and "gems" (the
// premium currency).
#include "devtools/selftests/SelfTestLogin.h"

namespace devtools {

// Handler A on "gold" drops every local subscription when it runs; of two
// handlers on "gems", B (disposed at once) must not see the raised amount and
// C reports the pass.
class TestRegisterAndSubscribeResources : public ServerCallTest {
protected:
    void Run() override;

private:
    void SubscribeGems();
};

// The progress record "NEW_ONE" reads level 5 after the progress call's reply.
class TestProgressCall : public ServerCallTest {
protected:
    void Run() override;
};

// Filling "gold" to 1% of its warehouse lowers "gems" and raises "gold".
class TestFillWarehouseCall : public ServerCallTest {
protected:
    void Run() override;
};

// Buying 5000 "gold" with premium currency charges exactly the price the
// buildings service's conversion table gives for it, and credits gold.
class TestBuyResourceWithPremium : public ServerCallTest {
protected:
    void Run() override;
};

// Registers with the check and stops there: the evolve call is never sent.
class CallCharacterTest : public ServerCallTest {
protected:
    void Run() override;
    void DoCallTest() {}
};

// Does nothing.
class CharacterEvolveTest : public platform::Component {};

}  // namespace devtools
