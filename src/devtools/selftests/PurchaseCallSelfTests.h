#pragma once
// The purchase calls against the game server (scene "TestWebEngine"), with
// no store: the test product "test_inapp" bought without a receipt (which
// the server grants only in its store test mode) and its transaction checked,
// and the premium-currency offer "test_ingame". Each registers with the
// registration check; every call after it is made after the registration's
// reply, so it carries the session the registration opened.
#include "devtools/selftests/SelfTestLogin.h"

namespace devtools {

// "test_inapp" credits 10 gems and its transaction id checks as valid.
class TestInAppCall : public ServerCallTest {
protected:
    void Run() override;
};

// "test_ingame" costs 5 gems and credits 10000 gold.
class TestInGameCall : public ServerCallTest {
protected:
    void Run() override;
};

}  // namespace devtools
