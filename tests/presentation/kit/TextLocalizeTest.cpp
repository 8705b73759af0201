/*
 * Loads labels that carry a TextLocalize, steps once so that they localise, then compares both the
 * label texts and the lookups that the fixture's TestLocalization recorded as sheet and key pairs.
 */
#include "presentation/kit/TextLocalize.h"

#include "PresentationTestSupport.h"
#include "platform/text/TestLocalization.h"
#include "platform/ui/Graphic.h"

using namespace platform;

class TextLocalizeTest : public testsupport::PresentationFixture {
protected:
    TestLocalization localization;
    // Declared after localization because it is built from it; members die in reverse order, so
    // the scope ends before the object it refers to.
    LocalizationService::Scope useLocalization{localization};
};

TEST_F(TextLocalizeTest, TheTextComesFromTheKeyAndSheetAndFollowsEverySwitch) {
    Scene* scene = Load(R"({"objects": [
        {"name": "Empty", "components": [{"type": "Label", "text": "x"}, {"type": "TextLocalize", "sheet": "FARMS"}]},
        {"name": "Default", "components": [{"type": "Label"}, {"type": "TextLocalize", "key": "UI_PLAY"}]},
        {"name": "Sheet", "components": [{"type": "Label"}, {"type": "TextLocalize", "key": "FARM_TYPE_0", "sheet": "FARMS"}]},
        {"name": "NoLabel", "components": [{"type": "TextLocalize", "key": "UI_PLAY"}]}]})");
    Step();
    auto text = [&](const char* name) { return scene->FindObject(name)->GetComponent<Label>()->text; };
    EXPECT_EQ(text("Empty"), "");
    EXPECT_EQ(text("Default"), "UI_PLAY");
    EXPECT_EQ(text("Sheet"), "FARM_TYPE_0");
    // Four objects make three lookups: Empty has no key and asks for nothing, while NoLabel asks
    // although it has no label to fill.
    EXPECT_EQ(localization.lookups,
              (std::vector<std::pair<std::string, std::string>>{{"", "UI_PLAY"}, {"FARMS", "FARM_TYPE_0"}, {"", "UI_PLAY"}}));
    localization.lookups.clear();
    localization.SwitchLanguage(LanguageCode::DE);
    EXPECT_EQ(localization.lookups.size(), 3u) << "every text localises again";
}
