/*
 * Checks the sounds of a popup as it opens and closes. The link runs through the scene data: the
 * UI element's animation events name the popup's object and method, and that method asks the sound
 * player for a sound. One popup uses the defaults and the other brings its own names.
 */
#include "presentation/kit/QuorvantaBasicPopup.h"

#include "PresentationTestSupport.h"
#include "presentation/MenuComponents.h"

using presentation::QuorvantaBasicPopup;

namespace {

struct RecordingUISounds : presentation::IUISoundPlayer {
    std::vector<std::string> played;
    // Resolves the choice as a player would: an empty name falls back to the default, so the list
    // holds the sound that would be heard.
    void PlayUISound(const std::string& defaultName, const std::string& name) override {
        played.push_back(name.empty() ? defaultName : name);
    }
};

class QuorvantaBasicPopupTest : public testsupport::PresentationFixture {
protected:
    void SetUp() override {
        // Done before the load, because the JSON below refers to components by their type names.
        presentation::RegisterMenuComponents(engine.registry());
        container->BindInstance<presentation::IUISoundPlayer>(sounds);
        Load(R"({"objects": [
          {"name": "Plain", "components": [{"type": "UiElement", "startHidden": true, "animationDuration": 0.1,
             "onInAnimationStart": [{"target": "Plain", "method": "OnPopupInAnimationStart"}],
             "onOutAnimationStart": [{"target": "Plain", "method": "OnPopupOutAnimationStart"}]},
           {"type": "QuorvantaBasicPopup"}]},
          {"name": "Own", "components": [{"type": "UiElement", "startHidden": true, "animationDuration": 0.1,
             "onInAnimationStart": [{"target": "Own", "method": "OnPopupInAnimationStart"}],
             "onOutAnimationStart": [{"target": "Own", "method": "OnPopupOutAnimationStart"}]},
           {"type": "QuorvantaBasicPopup", "openSound": "ui_chest_open", "closeSound": "ui_chest_close"}]}]})");
    }
    QuorvantaBasicPopup* Popup(const std::string& name) {
        return engine.GetSceneByName("Main")->FindObject(name)->GetComponent<QuorvantaBasicPopup>();
    }
    std::shared_ptr<RecordingUISounds> sounds = std::make_shared<RecordingUISounds>();
};

}  // namespace

TEST_F(QuorvantaBasicPopupTest, OpeningAndClosingPlayTheDefaultOrThePopupsOwnSounds) {
    for (const char* name : {"Plain", "Own"}) {
        Popup(name)->Show();
        // The animation takes 0.1 s, or 6 steps, so ten let it end before the popup is told to go
        // the other way.
        Step(10);
        Popup(name)->Hide();
        Step(10);
    }
    EXPECT_EQ(sounds->played,
              (std::vector<std::string>{"ui_menu_open", "ui_menu_close", "ui_chest_open", "ui_chest_close"}));
}
