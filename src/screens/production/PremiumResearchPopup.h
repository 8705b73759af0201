/*
 * Declares the classes for showing and buying premium researches: a popup, the scrolling list
 * inside it, the row cells and the widget for one research. The scroller is the list's delegate,
 * so the list asks it for the cell count, sizes and cells. A click callback of one type is stored
 * by scroller, row and widget. It receives the widget itself, so the popup can read the price,
 * button state, store product and research from the object that was clicked.
 */
#pragma once
// The premium research popup ("PremiumResearchPopup"): the game-wide premium
// researches, two to a row under a description header, each bought one level
// at a time with gems through the server ("/Research/LevelUpPremium") or with
// real money through the store. The server grants every level; the popup then
// copies the granted levels into the game model, applies the research to
// every farm and, for some researches, places new characters. Opened by the
// HUD's premium research button.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/model/GameStaticModel.h"
#include "game/model/ResearchModel.h"
#include "kernel/di/DiContainer.h"
#include "kernel/extensions/ColorLibrary.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiScrollList.h"
#include "presentation/MenuProvider.h"
#include "presentation/kit/QuorvantaBasicPopup.h"
#include "screens/production/BuyButtons.h"
#include "services/store/IInAppSystem.h"
#include "data/INativeInAppSystem.h"

namespace kernel {
class IAnalyticsProvider;
class ITimeProvider;
}  // namespace kernel

namespace server {
class UserController;
class UserModel;
}  // namespace server

namespace quorvanta {

// Forward declarations are enough here because the classes below hold these types by pointer, and
// neither a pointer nor a shared_ptr member needs the complete type.
class CharacterSystem;
class FarmSystem;
class GameController;
class PremiumResearchWidget;

class PremiumResearchWidget : public platform::Component, public kernel::IInjectable {
public:
    // NONE is the value a widget starts with, before a refresh has chosen a state.
    enum class eButtonState { NONE = 0, ENABLED = 1, DISABLED = 2, COMPLETED = 3, OFFLINE = 4 };
    using ClickCallback = std::function<void(PremiumResearchWidget&)>;

    platform::Ref<platform::Image> frame, icon;
    platform::Ref<platform::Label> nameLabel, descriptionLabel;
    platform::Ref<platform::Slider> levelBar;
    platform::Ref<platform::Label> levelLabel, bonusLabel;
    platform::Ref<presentation::BasicButton> priceButton;
    BuyButtons buttons;  // the gem buttons and the completed icon
    platform::Ref<platform::GameObject> levelBarFill;
    platform::Ref<platform::Label> requiresOnlineLabel;
    // Borrowed, not owned: null until a research is set, and good only while the model stays at
    // the same address. Code that reads it from a click must allow for null.
    ResearchModel* researchModel = nullptr;
    GameController* _gameController = nullptr;
    std::shared_ptr<GameStaticModel> _gameStaticModel;
    server::UserController* _userController = nullptr;
    std::shared_ptr<server::UserModel> _userModel;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;
    std::shared_ptr<corebase::INativeInAppSystem> _nativeInAppSystem;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;

    void SetResearchModel(ResearchModel* research);
    void SetClickCallback(ClickCallback callback) { _clickCallback = std::move(callback); }
    void Show();
    void Hide();
    void Refresh();
    void RefreshFrame();
    void RefreshButton();
    void SetPrice();
    void OnButtonClick();
    void Upgrade();
    // Clears the flag behind isProcessing(). It is public so that the code that ends a purchase
    // can release the widget from outside.
    void SetProcessed() { _isProcessing = false; }
    void ShowUpgradeFx();
    // Deactivation by the list: the purchase in progress, the callback and the research are forgotten.
    void Forget();

    eButtonState buttonState() const { return _buttonState; }
    bool isProcessing() const { return _isProcessing; }
    double price() const { return _price; }
    // Returns a borrowed pointer, null while no store product is set. It must not be kept beyond
    // the widget's hold on _inappModel.
    const corebase::InAppStaticModel* inappModel() const { return _inappModel.get(); }
    static void ResetSharedColors();

private:
    ClickCallback _clickCallback;
    double _price = 0;
    eButtonState _buttonState = eButtonState::NONE;
    std::shared_ptr<corebase::InAppStaticModel> _inappModel;
    bool _isProcessing = false;
    bool _wired = false;
};

class PremiumResearchRowCellView : public platform::UiScrollCell {
public:
    // Holds the widgets of one row side by side. With two to a row, five researches need three
    // rows, and the last row has one widget without a research.
    std::vector<platform::Ref<PremiumResearchWidget>> premiumResearchWidgets;
    // Kept on the cell rather than on the data, because a recycled cell object serves many rows
    // but needs its collaborators injected once.
    bool isInjected = false;

    void Deserialize(platform::SceneFields& fields) override;
    void OnRecycled() override;
    void SetClickCallback(PremiumResearchWidget::ClickCallback callback) { _clickCallback = std::move(callback); }
    void SetResearchModel(int widgetIndex, ResearchModel* research);
    void RefreshCellView() override;

private:
    PremiumResearchWidget::ClickCallback _clickCallback;
};

class PremiumDescriptionCellView : public platform::UiScrollCell {
public:
    bool isInjected = false;
};

class PremiumResearchesScroller : public platform::Component, public kernel::IInjectable, public platform::IScrollListDelegate {
public:
    // Cell heights by kind. Five researches give one description and three rows, so the cells
    // alone come to 53.8 + 3 * 694.4 = 2137.0.
    static constexpr float kDescriptionHeight = 53.8f;
    static constexpr float kRowHeight = 694.4f;

    platform::Ref<platform::UiScrollList> scroller;
    platform::Ref<PremiumResearchRowCellView> premiumResearchRow;
    platform::Ref<PremiumDescriptionCellView> premiumDescription;
    // These pointers own nothing. If the container that holds the researches reallocates or is
    // replaced, the list has to be filled again before a cell uses it.
    std::vector<ResearchModel*> dataList;
    GameController* _gameController = nullptr;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void SetClickCallback(PremiumResearchWidget::ClickCallback callback) { _clickCallback = std::move(callback); }
    void Show();
    void Hide();
    void RefreshResearches();

    int GetNumberOfCells(platform::UiScrollList& list) override;
    float GetCellViewSize(platform::UiScrollList& list, int dataIndex) override;
    platform::UiScrollCell* GetCellView(platform::UiScrollList& list, int dataIndex, int cellIndex) override;

private:
    PremiumResearchWidget::ClickCallback _clickCallback;
};

class PremiumResearchPopup : public presentation::QuorvantaBasicPopup {
public:
    static constexpr const char* kMenuName = "PremiumResearchPopup";

    platform::Ref<platform::Image> topFrame;
    platform::Ref<PremiumResearchesScroller> researchesScroller;
    // The raw pointers in this class borrow from owners elsewhere, while the shared_ptr members
    // keep their objects alive for as long as the popup holds them.
    CharacterSystem* _characterSystem = nullptr;
    FarmSystem* _farmSystem = nullptr;
    std::shared_ptr<kernel::ITimeProvider> _serverTime;
    GameController* _gameController = nullptr;
    std::shared_ptr<GameStaticModel> _gameStaticModel;
    std::shared_ptr<kernel::IAnalyticsProvider> _analytics;
    platform::Ref<presentation::MenuProvider> _menuProvider;
    std::shared_ptr<services::IInAppSystem> _inAppSystem;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnInAnimationStart() override;
    void OnOutAnimationFinish() override;

    void OnPremiumResearchWidgetClick(PremiumResearchWidget& widget);
    void RefreshResearches(ResearchModel::eResearchType type);
    void ShowWaitPopup();
    void HideWaitPopup();

private:
    void BuyWithGems(PremiumResearchWidget& widget);
    void BuyInStore(PremiumResearchWidget& widget);
    // The widget comes as a pointer and the research as a reference, so a grant can be passed on
    // without a widget but not without a research.
    void Granted(PremiumResearchWidget* widget, ResearchModel& research);
    void PlaceCharacters(const ResearchModel& research);
};

}  // namespace quorvanta
