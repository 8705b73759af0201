#pragma once
// The overlay's "CoreServer" page: sends the game server's diagnostic echo
// call and shows how far it got ("Not sent", "Sent, not replied", then
// "echo success" or "echo fail"). Every press sends a call of its own;
// whichever ends last decides the text. Entering the page resets the text.
#include <memory>
#include <string>

#include "devtools/overlay/IGameEditorMenu.h"
#include "platform/math/Vector2.h"

namespace kernel {
class DiContainer;
}
namespace server {
class CallEcho;
}

namespace devtools {

class CoreServerGameEditorMenu : public IGameEditorMenu, public GameEditorMenuInstance<CoreServerGameEditorMenu> {
public:
    std::string name() const override { return "CoreServer"; }
    bool showInMenuBar() const override { return true; }
    void Enable() override;
    void Disable() override;
    void DrawEditor() override;
    void DrawGizmos() override {}

    const std::string& echoText() const { return _echoText; }

private:
    void SendEcho();

    platform::Vector2 _coreServerScrollViewPos;
    std::shared_ptr<kernel::DiContainer> _container;
    std::shared_ptr<server::CallEcho> _callEcho;
    std::string _echoText;
};

}  // namespace devtools
