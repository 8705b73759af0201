/*
 * Runs the echo page: Enable finds a container, a button press resolves and sends a call, and the
 * reply callbacks write the text that DrawEditor shows on a later pass.
 */
#include "devtools/overlay/CoreServerGameEditorMenu.h"

#include "devtools/overlay/GameEditor.h"
#include "kernel/di/DiContainer.h"
#include "platform/core/Log.h"
#include "platform/gui/ImmediateGui.h"
#include "server/calls/AccountCalls.h"

namespace devtools {

void CoreServerGameEditorMenu::Enable() {
    _coreServerScrollViewPos = {};
    _echoText = "Not sent";
    // A container already held is kept; Disable drops it, so the next visit looks it up afresh.
    if (!_container && GameEditor::instance()) _container = GameEditor::instance()->SceneContainer();
}

void CoreServerGameEditorMenu::Disable() {
    _container.reset();
    _callEcho.reset();
}

void CoreServerGameEditorMenu::DrawEditor() {
    auto& gui = platform::ImmediateGui::Current();
    // Dereferenced without a check: GameEditor::OnGUI draws a page only after it has found its
    // settings.
    const auto& settings = *GameEditor::instance()->settings;
    _coreServerScrollViewPos = gui.BeginScrollView(_coreServerScrollViewPos, static_cast<float>(settings.menuWidth()),
                                                   static_cast<float>(settings.menuHeight()));
    gui.BeginHorizontal();
    if (gui.Button("Echo")) SendEcho();
    gui.Label(_echoText);
    gui.EndHorizontal();
    gui.EndScrollView();
}

void CoreServerGameEditorMenu::SendEcho() {
    _echoText = "Sent, not replied";
    _callEcho = _container ? _container->TryResolve<server::CallEcho>() : nullptr;
    if (!_callEcho) {
        platform::Log::Error("#GameEditor# CoreServer: the scene's container gives no CallEcho");
        _echoText = "echo fail";
        return;
    }
    _callEcho->Set("voice", "Echo test string");
    // The callbacks hold the page weakly, so a reply that arrives after the page is gone changes
    // nothing. The captured text is a string literal and outlives any call.
    std::weak_ptr<CoreServerGameEditorMenu> page = Weak();
    auto show = [page](const char* text) {
        return [page, text](server::CallBase&) {
            if (auto p = page.lock()) p->_echoText = text;
        };
    };
    _callEcho->Call(show("echo success"), show("echo fail"));
}

}  // namespace devtools
