/*
 * Tests the inbox service over the player state and its message texts. The fixture tests load an
 * inbox into the dynamic model and read it back through the service, or send calls that the rig's
 * engine keeps until the test answers them. The service shows whatever the model currently holds,
 * so a later load or a merged reply changes what it returns. The InBoxTextTest cases need no rig:
 * they build a text or a message by hand and check its translation or type.
 */
#include "liveops/inbox/CoreInBoxSystem.h"

#include <gtest/gtest.h>

#include "QuestsRig.h"
#include "platform/text/Localization.h"

using namespace liveopstest;
using corebase::Message;

namespace {

class CoreInBoxSystemTest : public QuestsRig {
protected:
    // The rig's constructor has already bound the player state, the call engine and the inbox call
    // factories, so the installer's service can be resolved here without starting the container.
    void SetUp() override {
        corebase::DIInboxSystemInstaller().InstallBindings(container);
        inbox = container.Resolve<corebase::CoreInBoxSystem>();
    }
    // The two messages are chosen so that key order and expiry order differ: "late" sorts first by
    // name but expires at 100, "soon" at 50. The blanks around GACHA are deliberate, as the type
    // must still parse.
    void LoadInbox() {
        LoadDynamic(R"({"inbox": {"last_refresh": 5, "message_count": 2, "messages": {
            "late": {"id": "late", "type": "rewards", "expiration": 100,
                     "title": {"translate": true, "key": "UI/UI_GIFT"},
                     "body": {"text": {"translations": {"EN": "Hello", "ES": "Hola"}},
                              "loot": [{"type": "RESOURCES", "json": "gems", "value": 5}]}},
            "soon": {"id": "soon", "type": " GACHA ", "expiration": 50,
                     "title": {"translate": true, "key": "WELCOME"}}}}})");
    }
    std::shared_ptr<corebase::CoreInBoxSystem> inbox;
};

}  // namespace

TEST_F(CoreInBoxSystemTest, WithoutAnInboxNothingIsHeld) {
    EXPECT_TRUE(inbox->GetMessagesIds().empty());
    EXPECT_EQ(inbox->GetMessageCount(), 0);
    EXPECT_EQ(inbox->GetMessage("late"), nullptr);
    // Having no inbox at all is a normal state and logs no error, unlike asking a loaded inbox for
    // an unknown id, which the next test expects to be logged.
    EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "#InBox#"));
}

TEST_F(CoreInBoxSystemTest, MessagesAreReadFromThePlayerStateInMapOrderOrByExpiration) {
    LoadInbox();
    EXPECT_EQ(inbox->GetMessagesIds(), (std::vector<std::string>{"late", "soon"}));
    EXPECT_EQ(inbox->GetSortedMessagesIds(), (std::vector<std::string>{"soon", "late"}));
    EXPECT_EQ(inbox->GetMessageCount(), 2);
    // A fatal assertion, because the next lines dereference the message.
    ASSERT_TRUE(inbox->GetMessage("late"));
    EXPECT_EQ(inbox->GetMessage("late")->GetType(), Message::MessageType::REWARDS);
    EXPECT_EQ(inbox->GetMessage("soon")->GetType(), Message::MessageType::GACHA);
    EXPECT_EQ(inbox->GetMessage("nope"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#InBox# The InBoxModel does not contains a message with key: nope"));
    // A reply's inbox replaces the record: the next read sees it.
    LoadDynamic(R"({"inbox": {"message_count": 0, "messages": {}}})");
    EXPECT_TRUE(inbox->GetMessagesIds().empty());
}

TEST_F(CoreInBoxSystemTest, TheCountIsWatchedThroughTheRecord) {
    LoadInbox();
    std::vector<int> counts;
    auto watch = dynamicModel->GetInbox()->SubscribeToClaimed([&](int n) { counts.push_back(n); });
    dynamicModel->GetInbox()->message_count.SetValue(1);
    // The 2 is the loaded message_count, handed over at the moment of subscribing; the 1 comes
    // from SetValue. A watcher therefore needs no separate first read.
    EXPECT_EQ(counts, (std::vector<int>{2, 1}));
}

TEST_F(CoreInBoxSystemTest, EachOperationSendsItsCallAndHandsTheEndedCallToTheMatchingAction) {
    std::vector<std::string> trace;
    // The first action is for success and the second for failure. Empty actions are passed where
    // the test expects no outcome, so Refresh and Claim give only the first and Delete only the
    // second.
    inbox->Refresh([&](server::CallInBoxRefresh&) { trace.push_back("refreshed"); }, {});
    inbox->Claim("late", [&](server::CallInBoxClaim& call) { trace.push_back("prizes " + std::to_string(call.prizes.size())); },
                 {});
    inbox->Delete("soon", {}, [&](server::CallInBoxDelete& call) { trace.push_back("delete failed " + std::to_string(call.errorCode)); });
    // All three calls are kept and none has ended, so no action has run yet. The indexes used
    // below follow the order of sending: 0 refresh, 1 claim, 2 delete.
    ASSERT_EQ(engineCalls->calls.size(), 3u);
    EXPECT_EQ(engineCalls->calls[0]->command(), "/InBox/Refresh");
    EXPECT_EQ(engineCalls->calls[1]->command(), "/InBox/Claim");
    EXPECT_EQ(Sent(1, "message_id"), "late");
    EXPECT_EQ(Sent(2, "message_id"), "soon");
    EXPECT_EQ(Sent(0, "session"), "S-1");
    // The reply's dynamicData is merged into the player state, which is why the message count at
    // the end of the test is 3.
    Answer(0, R"({"result": 1, "dynamicData": {"inbox": {"message_count": 3, "messages": {}}}})");
    Answer(1, R"({"result": 1, "prizes": [{"type": "RESOURCES", "json": "gems", "value": 5}]})");
    // A result of 2 ends the call as failed, and the error code can be read from the call inside
    // the failure action.
    Answer(2, R"({"result": 2, "errorCode": 1201})");
    EXPECT_EQ(trace, (std::vector<std::string>{"refreshed", "prizes 1", "delete failed 1201"}));
    EXPECT_EQ(inbox->GetMessageCount(), 3);
}

TEST(InBoxTextTest, KeysNameTheirSheetOnlyWhenItIsAKnownOne) {
    platform::Localization texts(platform::LanguageCode::ES);
    ASSERT_TRUE(texts.AddSheet("UI", R"({"GIFT": {"EN": "A gift", "ES": "Un regalo"}})"));
    ASSERT_TRUE(texts.AddSheet("MESSAGES", R"({"WELCOME": {"ES": "Bienvenido"}, "GIFT": {"ES": "Regalo del buzon"}})"));
    // GetText is given no localization object, so the one it should use is put in place for the
    // rest of this scope.
    platform::LocalizationService::Scope use(texts);
    platform::CapturingLogSink log;
    // The literal translations are filled in even when translate is true. A key lookup that
    // wrongly fell back to them would return "Hola" and fail the checks below.
    auto text = [](bool translate, std::string key) {
        corebase::TextType t;
        t.translate = translate;
        t.key = std::move(key);
        t.translations = {{"EN", "Hello"}, {"ES", "Hola"}};
        return t.GetText();
    };
    // GIFT exists in both sheets with different Spanish texts, so the result reveals which sheet
    // was read: "Un regalo" from UI, "Regalo del buzon" from MESSAGES.
    EXPECT_EQ(text(true, "UI/GIFT"), "Un regalo");
    EXPECT_EQ(text(true, "UI/GIFT/extra"), "Un regalo");  // only the first two pieces count
    EXPECT_EQ(text(true, "WELCOME"), "Bienvenido");
    EXPECT_EQ(text(true, "SECRETS/GIFT"), "Regalo del buzon");  // no such sheet: the messages' one
    // An empty key gives empty text and a warning; it does not fall back to the literal
    // translations.
    EXPECT_EQ(text(true, ""), "");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "#InBox# The translation key of the title is empty or null"));
    EXPECT_EQ(text(false, "ignored"), "Hola");
    // The literal translations follow the current language too: the same map gives "Hola" before
    // the switch and "Hello" after it.
    ASSERT_TRUE(texts.SwitchLanguage(platform::LanguageCode::EN));
    EXPECT_EQ(text(false, ""), "Hello");
}

TEST(InBoxTextTest, TypesParseWithoutRegardToCaseOrBlanks) {
    // The last row covers an unknown name, which gives NONE instead of failing.
    const std::pair<const char*, Message::MessageType> cases[] = {{"rewards", Message::MessageType::REWARDS},
                                                                 {" REWARDS ", Message::MessageType::REWARDS},
                                                                 {"friend_request", Message::MessageType::FRIEND_REQUEST},
                                                                 {"parcel", Message::MessageType::NONE}};
    for (const auto& [name, type] : cases) {
        Message m;
        m.type = name;
        EXPECT_EQ(m.GetType(), type) << name;
    }
}
