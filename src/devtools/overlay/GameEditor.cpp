/*
 * Hosts the developer overlay: one live editor, a bar of page buttons and the page now open. The
 * installer binds the layout settings, Inject picks them up, Awake claims the single instance, and
 * GameEditorRegister then adds the pages. A long press or the overlay key flips visibility, and
 * OnGUI draws the bar and then the open page. The open page is tracked by name, and EnableMenu is
 * where switching happens, so that Disable on the old page comes before Enable on the new one.
 */
#include "devtools/overlay/GameEditor.h"

#include <nlohmann/json.hpp>

#include "devtools/overlay/CoreServerGameEditorMenu.h"
#include "devtools/overlay/InAppGameEditorMenu.h"
#include "devtools/overlay/PlayerInfoGameEditorMenu.h"
#include "devtools/overlay/TestUIGameEditorMenu.h"
#include "kernel/di/Context.h"
#include "kernel/di/DiContainer.h"
#include "platform/assets/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gui/ImmediateGuiPass.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Screen.h"

namespace devtools {
namespace {

platform::Ref<GameEditor> g_instance;

}  // namespace

GameEditor* GameEditor::instance() { return g_instance.Get(); }
void GameEditor::set_instance(GameEditor* editor) { g_instance = editor; }

void GameEditor::Inject(kernel::DiContainer& container) {
    // Settings may be missing, so the methods below check the pointer before they use it.
    settings = container.TryResolve<GameEditorSettings>();
    if (settings) settings->EnableMobileUI();
}

void GameEditor::Awake() {
    // A second editor destroys its own game object and returns before it registers anything,
    // leaving the live one untouched.
    if (GameEditor* live = instance(); live && live != this) {
        platform::Engine::Current().Destroy(gameObject());
        return;
    }
    set_instance(this);
    _hasTables = true;
    _guiPass = platform::ImmediateGuiPass::Current().Add(this, [this] { OnGUI(); });
    platform::ImmediateGuiPass::Current().ClaimOverlayKey(
        this,
        [this] {
            if (CanOpen()) Toggle();
        },
        [this] { return _isShown; });
}

void GameEditor::OnDestroy() {
    // A duplicate stops here too; otherwise its end would close the live editor's page and clear
    // the instance.
    if (instance() != this) return;
    // The open page forgets what it resolved from this run's containers.
    if (IGameEditorMenu* open = GetCurrentMenu()) open->Disable();
    platform::ImmediateGuiPass::Current().Remove(_guiPass);
    set_instance(nullptr);
}

void GameEditor::Update() {
    if (!CanOpen()) return;
    auto& input = platform::PointerInput::Current();
    if (!input.IsPointerDown(0)) {
        _pressHandled = false;
        _pressTime = 0;
        return;
    }
    const platform::Vector2 at = input.Position(0);
    // The start position is taken while the timer is still zero, on the first frame of a press.
    if (_pressTime == 0) _startPressPosition = {at.x, at.y, 0};
    _pressTime += platform::Engine::Current().deltaTime();
    if (_pressHandled || _pressTime < TOGGLE_PRESS_TIME) return;
    // Marked before the distance test, so each press is judged once; one that moved too far cannot
    // toggle until it is released and begun again.
    _pressHandled = true;
    const float dx = at.x - _startPressPosition.x, dy = at.y - _startPressPosition.y;
    // Compares squared distances to avoid a root: a move of 3 by 4 gives 25, to be held against
    // the squared limit.
    if (dx * dx + dy * dy < MAX_PRESS_DISTANCE_SQR) _isShown = !_isShown;
}

void GameEditor::RegisterMenu(IGameEditorMenu& menu) {
    // The tables open only in the Awake of the live editor, so earlier registrations are ignored.
    if (!_hasTables) return;
    const std::string name = menu.name();
    // Stores a plain pointer, so a page must outlive its registration. On a duplicate name the
    // first page stays.
    if (!_menusDictionary.emplace(name, &menu).second) {
        platform::Log::Error("#GameEditor# A page named '" + name + "' is registered already; the second is left out");
        return;
    }
    if (menu.showInMenuBar()) _menuBarMenusList.push_back(&menu);
}

IGameEditorMenu* GameEditor::GetCurrentMenu() const {
    auto it = _menusDictionary.find(_currentMenuName);
    return it == _menusDictionary.end() ? nullptr : it->second;
}

void GameEditor::EnableMenu(const std::string& dispName) {
    if (IGameEditorMenu* open = GetCurrentMenu()) open->Disable();
    // An unknown name is still stored; GetCurrentMenu then gives null and no page is enabled.
    _currentMenuName = dispName;
    if (dispName.empty()) return;
    if (IGameEditorMenu* next = GetCurrentMenu()) next->Enable();
}

void GameEditor::PushMenu(const std::string& menuName) {
    // With page A open, pushing B leaves A on the stack, and PopMenu brings A back.
    if (!_currentMenuName.empty()) _menuStack.push_back(_currentMenuName);
    EnableMenu(menuName);
}

void GameEditor::PopMenu() {
    if (_menuStack.empty()) return;
    // Copied, because pop_back destroys the element that back() refers to.
    std::string back = _menuStack.back();
    _menuStack.pop_back();
    EnableMenu(back);
}

void GameEditor::StartNewMenuStack(const std::string& menuName) {
    _menuStack.clear();
    PushMenu(menuName);
}

void GameEditor::ClearMenu() {
    _menuStack.clear();
    EnableMenu({});
}

bool GameEditor::InGameEditor(float x, float y) const {
    if (!_isShown || !settings) return false;
    // With a padding of 10 and a bar height of 40, every y under 50 counts as inside, across the
    // full width. The side panel counts only while a page is open.
    if (y < static_cast<float>(settings->menuBarPadding() + settings->menuBarHeight())) return true;
    if (_currentMenuName.empty()) return false;
    return x < static_cast<float>(settings->menuWidth() + settings->menuBarPadding());
}

void GameEditor::RefreshGUIStyle() {
    auto& skin = platform::ImmediateGui::Current().skin();
    for (platform::GuiStyle* style :
         {&skin.box, &skin.button, &skin.label, &skin.toggle, &skin.textArea, &skin.textField, &skin.window}) {
        style->fontSize = settings->fontSize();
        style->wordWrap = true;
    }
    skin.toggle.border = {};
    skin.toggle.overflow = {};
    skin.toggle.imagePosition = platform::ImagePosition::ImageOnly;
    const int pad = settings->toggleSize();
    skin.toggle.padding = {pad, pad, pad, pad};
}

void GameEditor::OnGUI() {
    if (!_isShown) return;
    if (!settings || !settings->currentPlatformSettings()) {
        platform::Log::Error("#GameEditor# No layout asset is bound (DIGameEditorInstaller): the overlay is not drawn");
        // Hiding the overlay keeps this error from being logged again on every GUI pass.
        _isShown = false;
        return;
    }
    if (!_isGUIStyleApplied) {
        _isGUIStyleApplied = true;
        RefreshGUIStyle();
    }
    auto& gui = platform::ImmediateGui::Current();
    const auto pad = static_cast<float>(settings->menuBarPadding());
    const float screenWidth = platform::Screen::Current().width();
    gui.BeginArea({pad, pad, screenWidth - 2 * pad, static_cast<float>(settings->menuBarHeight())});
    gui.BeginHorizontal(platform::GuiSkin::kBox);
    // Iterates over a copy, since a click runs page code that could register another page and
    // invalidate the iterators.
    const auto bar = _menuBarMenusList;
    for (IGameEditorMenu* menu : bar) {
        const std::string name = menu->name();
        if (!gui.Button(name, static_cast<float>(settings->menuBarButtonWidth()))) continue;
        // Pressing the open page's own button closes it.
        if (name == _currentMenuName) ClearMenu();
        else StartNewMenuStack(name);
    }
    gui.EndHorizontal();
    gui.EndArea();
    // Checked after the bar, so a click takes effect in the same pass, and every Begin so far has
    // its End.
    if (_currentMenuName.empty()) return;
    gui.BeginArea({pad, static_cast<float>(settings->menuY()), static_cast<float>(settings->menuWidth()),
                   static_cast<float>(settings->menuHeight())});
    gui.BeginVertical(platform::GuiSkin::kBox);
    if (IGameEditorMenu* open = GetCurrentMenu()) open->DrawEditor();
    gui.EndVertical();
    gui.EndArea();
}

void GameEditor::OnDrawGizmos() {
    if (!_isShown) return;
    if (IGameEditorMenu* open = GetCurrentMenu()) open->DrawGizmos();
}

std::shared_ptr<kernel::DiContainer> GameEditor::SceneContainer() const {
    platform::Scene* own = gameObject() ? gameObject()->scene() : nullptr;
    std::shared_ptr<kernel::DiContainer> project;
    for (auto* context : platform::Engine::Current().FindObjectsOfType<kernel::Context>()) {
        if (!context->container()) continue;
        // A context in the editor's own scene wins at once; a project context is only remembered
        // as the fallback.
        if (context->gameObject() && context->gameObject()->scene() == own) return context->container();
        if (dynamic_cast<kernel::ProjectContext*>(context)) project = context->container();
    }
    return project;
}

// Here settings is the asset's name, not the settings object that GameEditor holds.
void DIGameEditorInstaller::Deserialize(platform::SceneFields& fields) { settings = fields.String("settings"); }

void DIGameEditorInstaller::InstallBindings(kernel::DiContainer& container) {
    auto json = platform::Content::ReadSettings(platform::Engine::Current().contentRoot(), settings);
    if (!json) {
        platform::Log::Error("#DI# DIGameEditorInstaller: the settings asset '" + settings + "' could not be read");
        // Nothing is bound in this case, and the overlay reports the lack when it is first shown.
        return;
    }
    container.Bind<GameEditorSettings>().FromInstance(std::make_shared<GameEditorSettings>(GameEditorSettings::FromJson(*json)));
}

void GameEditorRegister::Start() {
    // Needs the editor's Awake to have run, or there is no host and no page is added. The order of
    // the calls below is the order of the bar's buttons.
    GameEditor* host = GameEditor::instance();
    if (!host) return;
    host->RegisterMenu(TestUIGameEditorMenu::instance());
    host->RegisterMenu(TestUIGameEditorMenu2::instance());
    host->RegisterMenu(CoreServerGameEditorMenu::instance());
    host->RegisterMenu(InAppGameEditorMenu::instance());
    host->RegisterMenu(PlayerInfoGameEditorMenu::instance());
}

}  // namespace devtools
