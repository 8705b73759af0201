// The engine's GUI pass: callbacks of live owners drawn in order with the
// pass's GUI, which exists only inside the pass; the overlay key of its owner.
#include "platform/gui/ImmediateGuiPass.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/testing/ScriptedGui.h"

namespace {

using platform::ImmediateGui;
using platform::ImmediateGuiPass;
using Kind = platform::ScriptedGui::Kind;

class ImmediateGuiPassTest : public testsupport::EngineFixture {
protected:
    // Gives every owner a scene of its own, named like the object, so that destroying one leaves
    // the other alone.
    platform::GameObject* Owner(const std::string& name) { return engine.CreateScene(name)->CreateRoot(name); }
    platform::ScriptedGui gui;
};

TEST_F(ImmediateGuiPassTest, LiveOwnersDrawInOrderWithThePassesGui) {
    auto* first = Owner("First");
    auto* second = Owner("Second");
    auto& pass = ImmediateGuiPass::Current();
    int removed = 0;
    pass.Add(first, [] { ImmediateGui::Current().Label("first"); });
    // Add returns the id before any pass runs, and the callback reads it through the reference, so
    // it can remove itself. The pass has to survive that and still draw the callback after it.
    removed = pass.Add(first, [&] {
        ImmediateGui::Current().Label("removes itself");
        pass.Remove(removed);
    });
    pass.Add(second, [] {
        if (ImmediateGui::Current().Button("Press")) ImmediateGui::Current().Label("pressed");
    });
    // The press waits until a pass draws the button of that name, and is used up there.
    gui.Press("Press");
    gui.Pass();
    EXPECT_EQ(gui.Texts(Kind::Label), (std::vector<std::string>{"first", "removes itself", "pressed"}));
    EXPECT_FALSE(gui.inputPending());

    engine.DestroyImmediate(first);
    gui.Pass();
    // "first" is gone with its owner, and the button, no longer pressed, draws no label either.
    EXPECT_EQ(gui.Texts(Kind::Label), std::vector<std::string>{});
    EXPECT_EQ(gui.Texts(Kind::Button), std::vector<std::string>{"Press"});
    EXPECT_FALSE(ImmediateGui::InPass());
    EXPECT_THROW(ImmediateGui::Current(), std::logic_error);
    // Starts a second pass from within the first. The exception leaves through gui.Pass, and the
    // pass must still be marked as ended afterwards.
    pass.Add(second, [&] { pass.Run(gui); });
    EXPECT_THROW(gui.Pass(), std::logic_error) << "no pass inside a pass";
    EXPECT_FALSE(pass.running());
}

TEST_F(ImmediateGuiPassTest, TheOverlayKeyBelongsToItsLiveOwner) {
    auto& pass = ImmediateGuiPass::Current();
    EXPECT_FALSE(pass.PressOverlayKey());
    EXPECT_FALSE(pass.overlayShown().has_value());
    auto* owner = Owner("Overlay");
    bool shown = false;
    // The first function toggles the overlay, the second tells whether it is shown.
    pass.ClaimOverlayKey(owner, [&] { shown = !shown; }, [&] { return shown; });
    EXPECT_TRUE(pass.PressOverlayKey());
    EXPECT_EQ(pass.overlayShown(), true);
    engine.DestroyImmediate(owner);
    EXPECT_FALSE(pass.PressOverlayKey());
    // The claim was never given up: it ended with its owner. An empty optional means that nobody
    // holds the key, which differs from an overlay that is hidden.
    EXPECT_FALSE(pass.overlayShown().has_value());
}

}  // namespace
