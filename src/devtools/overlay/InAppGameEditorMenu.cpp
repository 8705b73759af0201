/*
 * Draws three purchase sections over services taken from the scene's container. Enable resolves
 * them and Disable lets them go, so the closed page holds none of them. The draw methods allow for
 * a missing service: its section then shows only its header. A press starts the purchase with a
 * callback that logs the result, while the line at the top of a section asks the system for its
 * last result again in each pass.
 */
#include "devtools/overlay/InAppGameEditorMenu.h"

#include "data/IGameStaticModel.h"
#include "data/INativeInAppSystem.h"
#include "data/PurchaseResult.h"
#include "devtools/overlay/GameEditor.h"
#include "devtools/overlay/GameEditorUI.h"
#include "kernel/di/DiContainer.h"
#include "platform/core/Log.h"
#include "platform/gui/ImmediateGui.h"
#include "services/store/IInAppSystem.h"
#include "services/store/InGameSystem.h"

namespace devtools {
namespace {

using corebase::PURCHASE_RESULT;

void ResultLine(const std::string& system, PURCHASE_RESULT result) {
    std::string text = InAppGameEditorMenu::ResultText(system, result);
    // Results without a wording give an empty text and get no label, so no blank row appears.
    if (!text.empty()) GameEditorUI::Gui().Label(text);
}

// Writes "<prefix>result: " and the result's name to the log.
auto LogResult(std::string prefix) {
    // The callback owns its prefix and refers to nothing in the page, so it can still run after
    // the page was closed and its services released.
    return [prefix = std::move(prefix)](PURCHASE_RESULT result) {
        platform::Log::Info(prefix + "result: " + corebase::PurchaseResultName(result));
    };
}

// One button per product of the static table, "code(id)"; a press buys it from `system`.
template <typename System, typename Get>
void DrawProducts(System& system, const std::vector<std::string>& ids, Get get, const char* context,
                  const char* logPrefix) {
    // The lookup is passed in because packs and goods come from different calls of the static
    // model. An id for which it finds no product gets no button.
    for (const auto& id : ids) {
        auto product = get(id);
        if (!product) continue;
        if (GameEditorUI::Gui().Button(product->code + "(" + product->id + ")"))
            system.Purchase(product, context, services::OnPurchase(LogResult(logPrefix)));
    }
}

}  // namespace

std::string InAppGameEditorMenu::ResultText(const std::string& system, PURCHASE_RESULT result) {
    switch (result) {
        case PURCHASE_RESULT::ERROR:
            return system + " error";
        case PURCHASE_RESULT::IN_PROCESS:
            return system + " in process";
        case PURCHASE_RESULT::SUCCESS:
            return system + " success";
        case PURCHASE_RESULT::CANCEL:
            return system + " canceled";
        default:
            return {};
    }
}

void InAppGameEditorMenu::Enable() {
    // Services are resolved only while no container is held: a second Enable without a Disable
    // keeps the present ones, and an Enable that found no container leaves the next one to try
    // again.
    if (!_container && GameEditor::instance()) {
        _container = GameEditor::instance()->SceneContainer();
        if (_container) {
            _gameData = _container->TryResolve<corebase::IGameStaticModel>();
            _nativeInAppSystem = _container->TryResolve<corebase::INativeInAppSystem>();
            _inAppSystem = _container->TryResolve<services::IInAppSystem>();
            _inGameSystem = _container->TryResolve<services::IInGameSystem>();
        }
    }
    // Outside the condition, so each opening starts at the top with the three sections closed,
    // whether or not anything was resolved.
    _inAppServerScrollViewPos = {};
    _skusCollapsibleOpen = _inAppsCollapsibleOpen = _inGamesCollapsibleOpen = false;
}

void InAppGameEditorMenu::Disable() {
    // Dropping the container is also what makes the next Enable resolve afresh, from whichever
    // scene the overlay runs in by then.
    _container.reset();
    _gameData.reset();
    _nativeInAppSystem.reset();
    _inAppSystem.reset();
    _inGameSystem.reset();
}

void InAppGameEditorMenu::DrawEditor() {
    // Needs a live host whose settings are bound and have a layout set selected; the size getters
    // throw without a selection.
    const auto& settings = *GameEditor::instance()->settings;
    _inAppServerScrollViewPos = GameEditorUI::Gui().BeginScrollView(
        _inAppServerScrollViewPos, static_cast<float>(settings.menuWidth()), static_cast<float>(settings.menuHeight()));
    _skusCollapsibleOpen = GameEditorUI::StartCollapse("Skus", _skusCollapsibleOpen);
    if (_skusCollapsibleOpen) DrawSkus();
    GameEditorUI::EndCollapse();
    _inAppsCollapsibleOpen = GameEditorUI::StartCollapse("InApps", _inAppsCollapsibleOpen);
    if (_inAppsCollapsibleOpen) DrawInApps();
    GameEditorUI::EndCollapse();
    _inGamesCollapsibleOpen = GameEditorUI::StartCollapse("InGames", _inGamesCollapsibleOpen);
    if (_inGamesCollapsibleOpen) DrawInGames();
    GameEditorUI::EndCollapse();
    GameEditorUI::Gui().EndScrollView();
}

// The native layer sells by the product id itself, so this section needs no static data, unlike
// the other two.
void InAppGameEditorMenu::DrawSkus() {
    if (!_nativeInAppSystem) return;
    ResultLine("Native InApp", _nativeInAppSystem->lastPurchaseResult());
    const auto skus = _nativeInAppSystem->Skus();
    for (const auto& sku : skus)
        if (GameEditorUI::Gui().Button(sku)) _nativeInAppSystem->Purchase(sku, LogResult("native inapp "));
}

void InAppGameEditorMenu::DrawInApps() {
    if (!_inAppSystem) return;
    ResultLine("InApp", _inAppSystem->LastPurchaseResult());
    // Only the buttons depend on the static data; the result line above is shown without it.
    if (_gameData)
        DrawProducts(*_inAppSystem, _gameData->InApps(), [this](const std::string& id) { return _gameData->GetInApp(id); },
                     "STANDARD", "inapp ");
}

// Works like DrawInApps on the in-game system, but passes "Editor" as the purchase context, and
// its log lines start with "ingame result: ".
void InAppGameEditorMenu::DrawInGames() {
    if (!_inGameSystem) return;
    ResultLine("InGame", _inGameSystem->LastPurchaseResult());
    if (_gameData)
        DrawProducts(*_inGameSystem, _gameData->InGames(), [this](const std::string& id) { return _gameData->GetInGame(id); },
                     "Editor", "ingame ");
}

}  // namespace devtools
