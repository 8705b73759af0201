/*
 * Covers the helper that links a signed-in platform user to the game account. It first asks the
 * server with User/CheckLink, and sends User/UpdateLink when the answer says that no link exists.
 * Its return value tells whether a check was sent, while the two actions belong to the update that
 * may follow.
 */
#include "server/account/PlatformAccountLink.h"

#include <gtest/gtest.h>

#include "AccountCallsRig.h"

using namespace server;

namespace {

class PlatformAccountLinkTest : public ::testing::Test {
protected:
    PlatformAccountLinkTest() {
        // No container fills the sign-in system here, so its preferences are set by hand before
        // Authenticate is called.
        signIn->preferences = std::make_shared<platform::MemoryPreferenceStore>();
        signIn->_forceEditorSocial = true;
    }
    bool Link() {
        return LinkPlatformAccount(signIn, rig.account, rig.factory, [this](CallBase&) { ++linked; },
                                   [this](CallBase&) { ++refused; });
    }
    testsupport::AccountCallsRig rig;
    std::shared_ptr<EditorAuthenticationSystem> signIn = std::make_shared<EditorAuthenticationSystem>();
    int linked = 0, refused = 0;
};

}  // namespace

TEST_F(PlatformAccountLinkTest, AnUnknownLinkIsMadeWithTheAccountAndThePlatformIds) {
    signIn->Authenticate(nullptr, nullptr);
    EXPECT_TRUE(Link());
    ASSERT_EQ(rig.engine->calls.size(), 1u);
    EXPECT_EQ(rig.Command(0), "User/CheckLink");
    EXPECT_EQ(rig.Sent(0), R"({"session":"S-1","id":"forcedSocialUserId000001"})");
    // Result 2 with code 1902 is the answer that leads on to the update.
    rig.Answer(0, 2, 1902);
    ASSERT_EQ(rig.engine->calls.size(), 2u);
    EXPECT_EQ(rig.Command(1), "User/UpdateLink");
    EXPECT_EQ(rig.Sent(1),
              R"({"session":"S-1","idUser":"U1234567890123","id":"forcedSocialUserId000001","socialNetwork":"Editor"})");
    rig.Answer(1, 1, 99);
    EXPECT_EQ(linked, 1);
}

TEST_F(PlatformAccountLinkTest, AKnownLinkOrAnotherFailureEndsAtTheCheck) {
    signIn->Authenticate(nullptr, nullptr);
    // The neighbouring code 1901, a general failure, a result of 0 and a success all stop after
    // the check.
    for (auto [result, code] : {std::pair{1, 99}, {2, 1901}, {2, 100}, {0, 4}}) {
        rig.engine->calls.clear();
        EXPECT_TRUE(Link());
        rig.Answer(0, result, code);
        EXPECT_EQ(rig.engine->calls.size(), 1u) << code;
    }
    // Neither action runs when the check ends the matter, so a caller cannot wait for one of them
    // after a true return.
    EXPECT_EQ(linked + refused, 0);
}

TEST_F(PlatformAccountLinkTest, NothingIsSentForALinkedAccountOrWithoutASignedInUser) {
    EXPECT_FALSE(Link()) << "nobody signed in";
    signIn->Authenticate(nullptr, nullptr);
    // The sign-in links as "Editor", yet a link under another network's name is enough to hold the
    // call back.
    rig.account->social_network_data["GooglePlay"].id = "G-1";
    EXPECT_FALSE(Link()) << "already linked";
    EXPECT_TRUE(rig.engine->calls.empty());
}
