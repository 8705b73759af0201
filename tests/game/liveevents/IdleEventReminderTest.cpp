/*
 * Runs a reminder component against real label and image components and a provider that knows a
 * single sprite. Text goes straight to the label, while a picture name has to pass through the
 * provider first: a name it finds ends up in the image, and a name it does not find is logged as
 * an error and leaves the image alone.
 */
#include "game/liveevents/IdleEventReminder.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

// Knows one sprite, "icon_apple".
struct OneSprite : presentation::IAssetProvider {
    platform::Sprite apple{"icon_apple", "atlas"};
    platform::Object* ProvideResourceByName(const platform::AssetType& type, const std::string& name, bool,
                                            presentation::CleanType) override {
        // The type is compared too, so asking for this name as another type finds nothing.
        return type.type == typeid(platform::Sprite) && name == "icon_apple" ? &apple : nullptr;
    }
    bool UnloadResource(const std::string&) override { return false; }
};

class IdleEventReminderTest : public testsupport::EngineFixture {};

}  // namespace

TEST_F(IdleEventReminderTest, ShowsTheCountdownAndTheProductPicture) {
    auto* scene = engine.CreateScene("Game");
    auto* reminder = scene->CreateRoot("Reminder")->AddComponent<quorvanta::IdleEventReminder>();
    reminder->label = scene->CreateRoot("Text")->AddComponent<platform::Label>();
    reminder->spriteRenderer = scene->CreateRoot("Icon")->AddComponent<platform::Image>();
    reminder->assetProvider = std::make_shared<OneSprite>();
    reminder->SetText("2d 4h");
    reminder->SetImage("icon_apple");
    EXPECT_EQ(reminder->label->text, "2d 4h");
    EXPECT_EQ(reminder->spriteRenderer->sprite, "icon_apple");
    reminder->SetImage("icon_pear");
    EXPECT_EQ(reminder->spriteRenderer->sprite, "icon_apple") << "an unknown sprite changes nothing";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "IdleEventReminder: no sprite icon_pear"));
}
