// The registration check the server self-tests share.
#include "devtools/selftests/SelfTestLogin.h"

#include <gtest/gtest.h>

namespace devtools {
namespace {

// Either condition is enough: a nick that begins with "guest", or an empty session. The prefix is
// case-sensitive and needs no separator, so "guestroom" counts while "Guest" with a session does
// not.
TEST(SelfTestLoginTest, ARegistrationIsDoneUnderAGuestNickOrWithoutASession) {
    struct Case {
        const char* nick;
        const char* session;
        bool done;
    } cases[] = {{"guest", "", true},          {"guest_1234", "S3SS10N", true}, {"guestroom", "x", true},
                 {"player_7", "", true},        {"player_7", "S3SS10N", false}, {"Guest", "S3SS10N", false},
                 {"", "S3SS10N", false},        {"", "", true}};
    for (const auto& c : cases)
        EXPECT_EQ(RegistrationDone(c.nick, c.session), c.done) << "nick '" << c.nick << "', session '" << c.session << "'";
}

}  // namespace
}  // namespace devtools
