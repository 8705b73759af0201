#pragma once
// The overlay's widget showcase: "TestUI" (in the menu bar) names the scene
// controller of the scene now entered and shows one of each field, a
// collapsible section with the two list pickers, and a button that opens
// "TestUI2" on the page stack; "TestUI2" (reached only from there) shows one
// text field and the back button. The values edited here serve nothing else.
#include <optional>
#include <string>
#include <vector>

#include "devtools/overlay/IGameEditorMenu.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Object.h"

namespace kernel {
class Kernel;
}

namespace devtools {

class TestUIGameEditorMenu : public IGameEditorMenu, public GameEditorMenuInstance<TestUIGameEditorMenu> {
public:
    std::string name() const override { return "TestUI"; }
    bool showInMenuBar() const override { return true; }
    void Enable() override;
    void Disable() override {}
    void DrawEditor() override;
    void DrawGizmos() override {}

    platform::Ref<kernel::Kernel> kernel;

    bool toggleValue() const { return _test1; }
    int intValue() const { return _test2; }
    float floatValue() const { return _test3; }
    int pickedIndex() const { return _test5; }
    const std::string& pickedName() const { return _test6; }

private:
    std::vector<std::string> _values{"Value1", "Value2", "Value3"};
    platform::Vector2 _testScrollViewPos;
    bool _test1 = false;
    int _test2 = 0;
    float _test3 = 0;
    std::optional<std::string> _test4;
    int _test5 = 0;
    bool _test5Open = false;
    std::string _test6;
    bool _test6Open = false;
    bool _collapsibleOpen = false;
};

class TestUIGameEditorMenu2 : public IGameEditorMenu, public GameEditorMenuInstance<TestUIGameEditorMenu2> {
public:
    std::string name() const override { return "TestUI2"; }
    bool showInMenuBar() const override { return false; }
    void Enable() override { _testScrollViewPos = {}; }
    void Disable() override {}
    void DrawEditor() override;
    void DrawGizmos() override {}

private:
    platform::Vector2 _testScrollViewPos;
    std::optional<std::string> _test1;
};

}  // namespace devtools
