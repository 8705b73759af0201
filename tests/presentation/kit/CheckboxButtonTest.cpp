/*
 * Checks that a checkbox button swaps its icon between an "on" and an "off" sprite and can be
 * shown and hidden. The fixture supplies a provider that makes sprites on demand, so no sprite
 * files are needed.
 */
#include "presentation/kit/CheckboxButton.h"

#include "PresentationTestSupport.h"

using namespace platform;
using presentation::CheckboxButton;

namespace {

// The object at a path ("Splash/Error/Text") in any loaded scene, active or not.
platform::GameObject* Obj(platform::Engine& engine, const std::string& path) {
    // If several scenes hold the path, the first one found wins; if none does, the result is null.
    for (auto* scene : engine.LoadedScenes())
        if (auto* o = scene->FindObject(path)) return o;
    return nullptr;
}

// Gives a sprite of any asked name.
struct AnySpriteProvider : presentation::IAssetProvider {
    // Owns the sprites that are handed out as raw pointers. Holding them by unique_ptr keeps those
    // addresses valid when the vector grows.
    std::vector<std::unique_ptr<Sprite>> sprites;
    Object* ProvideResourceByName(const AssetType& type, const std::string& name, bool,
                                  presentation::CleanType) override {
        // Requests for other asset types get null; a sprite request makes a new sprite even when
        // the name was asked for before.
        if (type.type != typeid(Sprite)) return nullptr;
        sprites.push_back(std::make_unique<Sprite>(name, "atlas"));
        return sprites.back().get();
    }
    bool UnloadResource(const std::string&) override { return false; }
};

class CheckboxButtonTest : public testsupport::PresentationFixture {
protected:
    void SetUp() override {
        container->BindInstance<presentation::IAssetProvider>(assets);
        Load(R"({"objects": [{"name": "Music", "components": [{"type": "Button"},
            {"type": "CheckboxButton", "icon": "Music/Icon"}], "children": [{"name": "Icon", "components": [{"type": "Image"}]}]}]})");
        box = engine.Find("Music")->GetComponent<CheckboxButton>();
        icon = Obj(engine, "Music/Icon")->GetComponent<Image>();
    }
    std::shared_ptr<AnySpriteProvider> assets = std::make_shared<AnySpriteProvider>();
    CheckboxButton* box = nullptr;
    Image* icon = nullptr;
};

}  // namespace

TEST_F(CheckboxButtonTest, SelectShowsTheOnIconAndDeselectTheOffIcon) {
    // Hiding and showing come before the first step, so they must work before the engine has run a
    // frame.
    box->Hide();
    EXPECT_FALSE(box->gameObject()->activeSelf());
    box->Show();
    EXPECT_TRUE(box->gameObject()->activeSelf());
    box->Select();
    // The new sprite is looked at after two steps and not straight after the call.
    Step(2);
    EXPECT_EQ(icon->sprite, "icon_control_on");
    box->Deselect();
    Step(2);
    EXPECT_EQ(icon->sprite, "icon_control_off");
    box->Show();  // the looks are made once
    box->Select();
    Step(2);
    EXPECT_EQ(icon->sprite, "icon_control_on");
}
