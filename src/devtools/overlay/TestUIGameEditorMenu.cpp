/*
 * Two pages for trying out the overlay's widgets and its page stack. The first shows the current
 * scene controller's name and a set of sample fields; its button pushes the second page, which
 * returns with BackButton. The sample values live in the page objects and take what each widget
 * returns, pass after pass.
 */
#include "devtools/overlay/TestUIGameEditorMenu.h"

#include "devtools/overlay/GameEditor.h"
#include "devtools/overlay/GameEditorUI.h"
#include "kernel/Kernel.h"
#include "kernel/di/DiContainer.h"
#include "platform/gui/ImmediateGui.h"

namespace devtools {
namespace {

// Both pages' scroll views: the page area's width, 100 less than its height.
platform::Vector2 BeginPageScroll(platform::Vector2 position) {
    // Needs a live host with a selected layout. A page area 550 high gives a scroll view of 450.
    const auto& settings = *GameEditor::instance()->settings;
    return GameEditorUI::Gui().BeginScrollView(position, static_cast<float>(settings.menuWidth()),
                                 static_cast<float>(settings.menuHeight() - 100));
}

}  // namespace

void TestUIGameEditorMenu::Enable() {
    // Looked up only while the pointer is null. It is a plain pointer, so the page does not keep
    // the kernel alive.
    if (!kernel && GameEditor::instance())
        if (auto container = GameEditor::instance()->SceneContainer())
            if (auto found = container->TryResolve<kernel::Kernel>()) kernel = found.get();
    _testScrollViewPos = {};
    // Takes the first name only when nothing was picked yet, so an earlier pick survives
    // reopening. The list of names must not be empty.
    if (_test6.empty()) _test6 = _values.front();
    _test5Open = _test6Open = _collapsibleOpen = false;
}

void TestUIGameEditorMenu::DrawEditor() {
    GameEditorUI::Gui().Box("Current SceneController");
    // Without a kernel or a current scene the label is drawn empty.
    const kernel::SceneModel* scene = kernel ? kernel->currentScene() : nullptr;
    GameEditorUI::Gui().Label(scene ? scene->sceneControllerName : std::string());
    GameEditorUI::Gui().Box("Test Settings");
    _testScrollViewPos = BeginPageScroll(_testScrollViewPos);
    // The name serves both as the caption and as the key for PushMenu, so the second page must be
    // registered under it to be found.
    const std::string second = TestUIGameEditorMenu2::instance().name();
    bool openSecond = GameEditorUI::Gui().Button(second);
    GameEditorUI::Gui().BeginVertical(platform::GuiSkin::kBox);
    _test1 = GameEditorUI::Toggle("Toggle", _test1);
    GameEditorUI::SeparatorThin();
    _test2 = GameEditorUI::IntField("IntField", _test2);
    GameEditorUI::SeparatorMedium();
    _test3 = GameEditorUI::FloatField("FloatField", _test3);
    GameEditorUI::SeparatorWide();
    _test4 = GameEditorUI::TextField("TextField", _test4);
    GameEditorUI::Gui().EndVertical();
    _collapsibleOpen = GameEditorUI::StartCollapse("Collapsible", _collapsibleOpen);
    if (_collapsibleOpen) {
        // Both pickers use the same names, but each has its own open flag, so the two lists can be
        // open together.
        _test5 = GameEditorUI::ListPicker("ListPickerInt", _test5, _values, _test5Open);
        _test6 = GameEditorUI::ListPicker("ListPickerStr", _test6, _values, _test6Open);
    }
    GameEditorUI::EndCollapse();
    GameEditorUI::Gui().EndScrollView();
    // Pushed only after the scroll view is closed, so the page completes its drawing before the
    // stack changes.
    if (openSecond && GameEditor::instance()) GameEditor::instance()->PushMenu(second);
}

void TestUIGameEditorMenu2::DrawEditor() {
    GameEditorUI::Gui().Box("Test Settings 2");
    _testScrollViewPos = BeginPageScroll(_testScrollViewPos);
    _test1 = GameEditorUI::TextField("IntField", _test1);
    // The result is not needed, as the widget goes back by itself; drawing carries on so that the
    // scroll view is closed after a press too.
    GameEditorUI::BackButton();
    GameEditorUI::Gui().EndScrollView();
}

}  // namespace devtools
