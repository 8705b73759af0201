#pragma once
// The account calls against the game server (scene "TestWebEngine"): the
// registration, the nick change, the push token, the geo-IP lookup and the
// echo call. Each registers (where it needs an account) and reports as
// SelfTestLogin.h says.
#include "devtools/selftests/SelfTestLogin.h"

namespace devtools {

// Passes when the registration is done.
class TestRegisterCall : public ServerCallTest {
protected:
    void Run() override;
};

// Registers (no check), then changes the nick to the frame time followed by
// the local date and time; passes when the account's nick begins with it.
class TestUpdateNickCall : public ServerCallTest {
protected:
    void Run() override;
};

// Registers (no check), then sends the push token made after the reply (so it
// carries the new account and session); passes on its OK. A token call made
// before the registration would carry no session, or the one of the account
// held before, and the server rightly refuses to change a token on that.
class TestUpdateTokenCall : public ServerCallTest {
protected:
    void Run() override;
};

// Passes when the lookup answers a country code other than "ND".
class TestGeoIp : public ServerCallTest {
protected:
    void Run() override;
};

// Sends "Echo test string"; passes on the OK (no registration).
class TestEchoCall : public ServerCallTest {
protected:
    void Run() override;
};

// The echo again: passes on the OK, fails when the engine gives up after its tries.
class TestMaxTries : public TestEchoCall {};

}  // namespace devtools
