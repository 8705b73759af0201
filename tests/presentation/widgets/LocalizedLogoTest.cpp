/*
 * Checks that the logo picks its sprite from the language when it starts and keeps it afterwards.
 * The splash object is loaded once per language, then the language is switched while the second
 * one is live.
 */
#include "presentation/widgets/LocalizedLogo.h"

#include "PresentationTestSupport.h"
#include "platform/text/TestLocalization.h"
#include "platform/ui/Graphic.h"
#include "presentation/assets/AssetManager.h"

using namespace platform;

namespace {

class LocalizedLogoTest : public testsupport::PresentationFixture {
protected:
    void SetUp() override {
        content.Write("sprites.json", R"({"sprites": ["splash_logo", "splash_logo_ru"]})");
        container->BindInstance<presentation::IAssetProvider>(
            std::make_shared<presentation::AssetManager>(bus, nullptr, nullptr));
    }
    // Loads the scene afresh on each call, so a new component starts under the language set at
    // that moment.
    std::string LogoAtStart() {
        Scene* scene = Load(R"({"objects": [{"name": "Splash", "components": [{"type": "Image"},
            {"type": "LocalizedLogo", "_logo": "Splash"}]}]})");
        Step();
        return scene->FindObject("Splash")->GetComponent<Image>()->sprite;
    }
    TestLocalization localization;
    // Declared after the localization it refers to, so it is destroyed first.
    LocalizationService::Scope useLocalization{localization};
};

}  // namespace

TEST_F(LocalizedLogoTest, TheLogoFollowsTheLanguageAtStartOnly) {
    EXPECT_EQ(LogoAtStart(), "splash_logo");
    localization.language = LanguageCode::RU;
    EXPECT_EQ(LogoAtStart(), "splash_logo_ru");
    localization.SwitchLanguage(LanguageCode::EN);
    Step();
    EXPECT_EQ(engine.Find("Splash")->GetComponent<Image>()->sprite, "splash_logo_ru");
}
