#pragma once
// The debug overlay: a developer panel over the running game, drawn in the
// engine's GUI pass. It opens and closes, in debug builds only, when the
// pointer is held still for one second (or with the window's F1 key); a
// release build can never show it. Open, it shows a menu bar across the top
// with one button per page and, under it on the left, the open page. Pages
// register with the live host at start and switch through a stack: a page
// opened from the bar starts a new stack holding the page that was open, a
// page may push others and go back.
//
// DIGameEditorInstaller binds the layout asset; GameEditorRegister registers
// the five pages when it starts. The host is a single live instance: a second
// one destroys its own object when it wakes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devtools/overlay/GameEditorSettings.h"
#include "devtools/overlay/IGameEditorMenu.h"
#include "kernel/di/Installer.h"
#include "kernel/di/IInjectable.h"
#include "platform/core/Application.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace kernel {
class DiContainer;
}

namespace devtools {

class GameEditor : public platform::Component, public kernel::IInjectable {
public:
    static constexpr float TOGGLE_PRESS_TIME = 1.0f;
    static constexpr float MAX_PRESS_DISTANCE_SQR = 4.0f;

    static GameEditor* instance();
    static void set_instance(GameEditor* editor);

    std::shared_ptr<GameEditorSettings> settings;
    // Where the game runs: there is no editor on this platform; the debug
    // build is a compile-time fact (tests may play a release build).
    bool isEditor = false;
    bool isDebugBuild = platform::Application::kDevelopmentBuild;

    bool isShown() const { return _isShown; }
    void set_isShown(bool shown) { _isShown = shown; }
    bool isLeftPaneOpen() const { return !_currentMenuName.empty(); }
    bool isMenuSelected() const { return !_currentMenuName.empty(); }
    const std::string& currentMenuName() const { return _currentMenuName; }
    const std::vector<std::string>& menuStack() const { return _menuStack; }
    bool isGUIStyleApplied() const { return _isGUIStyleApplied; }

    void Inject(kernel::DiContainer& container) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // A second page under a known name is refused (logged) and gets no bar button.
    void RegisterMenu(IGameEditorMenu& menu);
    // The open page; null when none is open or its name is not registered.
    IGameEditorMenu* GetCurrentMenu() const;
    void PushMenu(const std::string& menuName);
    void PopMenu();
    void GoBack() { PopMenu(); }
    void StartNewMenuStack(const std::string& menuName);
    void ClearMenu();
    // Whether a point (origin at the top-left corner) lies over the visible overlay.
    bool InGameEditor(float x, float y) const;
    void Toggle() { _isShown = !_isShown; }

    // The GUI pass and the editor's gizmo pass.
    void OnGUI();
    void OnDrawGizmos();

    // The container of the scene the overlay runs in (its scene context, else
    // the project's); null when none is installed. The pages resolve from it.
    std::shared_ptr<kernel::DiContainer> SceneContainer() const;

private:
    bool CanOpen() const { return isEditor || isDebugBuild; }
    void EnableMenu(const std::string& dispName);
    void RefreshGUIStyle();

    bool _isShown = false;
    bool _hasTables = false;
    std::map<std::string, IGameEditorMenu*> _menusDictionary;
    std::vector<IGameEditorMenu*> _menuBarMenusList;
    std::string _currentMenuName;
    std::vector<std::string> _menuStack;
    bool _isGUIStyleApplied = false;
    float _pressTime = 0;
    platform::Vector3 _startPressPosition;
    bool _pressHandled = false;
    int _guiPass = 0;
};

// Binds the layout asset named in the scene as the single GameEditorSettings.
class DIGameEditorInstaller : public kernel::Installer {
public:
    std::string settings;  // the asset's name under content/settings/

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;
};

// Registers the overlay's pages with the live host when it starts.
class GameEditorRegister : public platform::Component {
public:
    void Start() override;
};

}  // namespace devtools
