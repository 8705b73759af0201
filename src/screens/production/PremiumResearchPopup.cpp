/*
 * Sells premium research levels, either for gems through a server call or through the in-app
 * store, and shows them in a scrolling list. The list collects the researches to show and fills
 * pooled rows, whose widgets each draw one research and report a tap through a callback passed
 * down from popup to list to row to widget. The popup chooses the way to pay. Both ways answer
 * later, so their callbacks hold Refs and the research's id, look the research up again, and then
 * refresh the farms, the widget and the visible rows.
 */
#include "screens/production/PremiumResearchPopup.h"

#include <cmath>

#include "game/DIGameProjectInstaller.h"
#include "game/GameController.h"
#include "game/calls/GameCalls.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameModel.h"
#include "kernel/ITimeProvider.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/di/InjectionSystem.h"
#include "kernel/extensions/IntExtensions.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "server/account/view/UserController.h"
#include "server/account/UserModel.h"
#include "screens/dialogs/WaitPopup.h"
#include "screens/production/StoreProducts.h"
#include "server/calls/StoreCalls.h"
#include "world/characters/CharacterSystem.h"

namespace quorvanta {

namespace {

// Frame and label colours shared by the widgets. `loaded` tells colours read from the library from
// the default ones; ResetSharedColors puts it back to false, so the next Show reads them again.
struct PremiumFrameColors {
    bool loaded = false;
    platform::Color grey, purple, yellow, onlinePurple, onlineGrey;
};

PremiumFrameColors& PremiumColors() {
    static PremiumFrameColors colors;
    return colors;
}

// The gem price of a premium research's next level: its first price row.
double GemPriceOf(const ResearchModel& research) { return research.GetPrice(0); }

}  // namespace

// Widget.

void PremiumResearchWidget::ResetSharedColors() { PremiumColors() = PremiumFrameColors{}; }

void PremiumResearchWidget::Deserialize(platform::SceneFields& fields) {
    fields.Ref("frame", frame);
    fields.Ref("icon", icon);
    fields.Ref("nameLabel", nameLabel);
    fields.Ref("descriptionLabel", descriptionLabel);
    fields.Ref("levelBar", levelBar);
    fields.Ref("levelLabel", levelLabel);
    fields.Ref("bonusLabel", bonusLabel);
    fields.Ref("priceButton", priceButton);
    buttons.Deserialize(fields, "completedIconObject");
    fields.Ref("levelBarFill", levelBarFill);
    fields.Ref("requiresOnlineLabel", requiresOnlineLabel);
}

void PremiumResearchWidget::Inject(kernel::DiContainer& container) {
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
    _gameStaticModel = container.TryResolve<GameStaticModel>();
    if (auto u = container.TryResolve<server::UserController>()) _userController = u.get();
    _userModel = container.TryResolve<server::UserModel>(DIGameProjectInstaller::kLocalPlayer);
    _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
    _nativeInAppSystem = container.TryResolve<corebase::INativeInAppSystem>();
}

void PremiumResearchWidget::SetResearchModel(ResearchModel* research) {
    researchModel = research;
    // The store product is looked up here because SetPrice needs it on later refreshes. It must
    // change with the research, or a reused widget would show another one's price.
    _inappModel = research ? FindStoreProduct(_gameStaticModel.get(), research->staticModel->in_app) : nullptr;
}

// Sets the name, description and icon, which Refresh does not touch, and leaves the level, price
// and buttons to Refresh. Inject and SetResearchModel come first: without a research no texts are
// set and Refresh returns at once.
void PremiumResearchWidget::Show() {
    gameObject()->SetActive(true);
    // Pooled widgets are shown again and again; without the flag each Show would add another
    // listener and one tap would run OnButtonClick several times.
    if (!_wired) {
        _wired = true;
        for (auto* b : {buttons.upgradeButton.Get(), priceButton.Get()})
            if (auto* button = b ? b->gameObject()->GetComponent<platform::Button>() : nullptr)
                button->onClick.AddListener(this, [this] { OnButtonClick(); });
    }
    PremiumFrameColors& colors = PremiumColors();
    if (!colors.loaded && _colorLibrary) {
        colors.loaded = true;
        colors.grey = _colorLibrary->GetAssociatedColor("premiumResearchFrameGrey");
        colors.purple = _colorLibrary->GetAssociatedColor("premiumResearchFramePurple");
        colors.yellow = _colorLibrary->GetAssociatedColor("premiumResearchFrameYellow");
        colors.onlinePurple = _colorLibrary->GetAssociatedColor("premiumResearchRequiresOnlineFramePurple");
        colors.onlineGrey = _colorLibrary->GetAssociatedColor("premiumResearchRequiresOnlineFrameGrey");
    }
    if (researchModel) {
        const std::string& id = researchModel->templateId();
        SetText(nameLabel, platform::LocalizationService::Get().GetText(id, "RESEARCHES"));
        const std::string value = researchModel->GetDescriptionValue();
        SetText(descriptionLabel, platform::LocalizationService::Get().GetText(id + "_DESC", "RESEARCHES",
                                                                               std::span<const std::string>(&value, 1)));
        if (auto* i = icon.Get(); i && !researchModel->staticModel->icon.empty()) i->SetSprite(researchModel->staticModel->icon);
    }
    Refresh();
}

void PremiumResearchWidget::Hide() { gameObject()->SetActive(false); }

// Called when the row goes back to the pool. Clearing _isProcessing matters here: a purchase begun
// for the former research would otherwise leave the button deaf for the next one.
void PremiumResearchWidget::Forget() {
    _isProcessing = false;
    _clickCallback = nullptr;
    researchModel = nullptr;
}

void PremiumResearchWidget::Refresh() {
    if (!researchModel) return;
    const int level = researchModel->level();
    const int maxLevel = researchModel->staticModel->max_level;
    SetText(levelLabel, std::to_string(level));
    // The cast comes before the division, which would otherwise be whole-number: level 3 of 10
    // gives 0.3, not 0. A top level of 0 gives an empty bar.
    if (auto* bar = levelBar.Get()) bar->SetValue(maxLevel > 0 ? static_cast<float>(level) / maxLevel : 0);
    SetText(bonusLabel, level > 0 ? researchModel->GetBonus() : std::string());
    _price = GemPriceOf(*researchModel);
    buttons.SetPriceText(kernel::IntExtensions::ToDotSeparated(static_cast<int32_t>(_price), "N0"));
    // RefreshButton leaves a COMPLETED widget alone, so the state is cleared first; otherwise a
    // reused widget would keep the completed icon of its former research.
    _buttonState = eButtonState::NONE;
    // The frame goes first: at the top level it hides the online label, while below that level
    // RefreshButton decides whether the label shows.
    RefreshFrame();
    RefreshButton();
}

void PremiumResearchWidget::RefreshFrame() {
    if (!researchModel) return;
    const PremiumFrameColors& colors = PremiumColors();
    const int level = researchModel->level();
    if (level < researchModel->staticModel->max_level) {
        if (auto* f = frame.Get()) f->SetColor(level > 0 ? colors.purple : colors.grey);
        if (auto* l = requiresOnlineLabel.Get()) l->SetColor(level > 0 ? colors.onlinePurple : colors.onlineGrey);
        return;
    }
    if (auto* f = frame.Get()) f->SetColor(colors.yellow);
    SetActive(requiresOnlineLabel, false);
}

void PremiumResearchWidget::RefreshButton() {
    if (!researchModel || _buttonState == eButtonState::COMPLETED) return;
    if (researchModel->level() >= researchModel->staticModel->max_level) {
        _buttonState = eButtonState::COMPLETED;
        buttons.HideBoth();
        SetActive(priceButton, false);
        SetActive(buttons.completedIcon, true);
        return;
    }
    // NONE means no state was chosen since Refresh, so a completed icon may still show from a
    // former research.
    if (_buttonState == eButtonState::NONE) SetActive(buttons.completedIcon, false);
    // Offline comes before the choice of payment, so neither a gem price nor a store price can be
    // tapped. A missing user model counts as online.
    if (_userModel && _userModel->isOffline) {
        SetActive(requiresOnlineLabel, true);
        buttons.HideBoth();
        SetActive(priceButton, false);
        _buttonState = eButtonState::OFFLINE;
        return;
    }
    SetActive(requiresOnlineLabel, false);
    if (researchModel->staticModel->is_in_app) {
        SetPrice();
        SetActive(priceButton, true);
        buttons.HideBoth();
        return;
    }
    const auto premium = _gameStaticModel ? _gameStaticModel->GetPremiumResourceId() : std::nullopt;
    // A missing controller or premium resource counts as 0 gems. The comparison below is strict:
    // 100 gems buy a level priced at 100, while 99 show the greyed button.
    const int gems = _userController && premium ? _userController->GetResourceAmount(*premium) : 0;
    _buttonState = _price > gems ? eButtonState::DISABLED : eButtonState::ENABLED;
    buttons.ShowAffordable(_buttonState == eButtonState::ENABLED);
    SetActive(priceButton, false);
}

void PremiumResearchWidget::SetPrice() { ShowStorePrice(priceButton.Get(), _nativeInAppSystem.get(), _inappModel.get()); }

// The gem button and the store button both end here. The flag drops further taps while a purchase
// is under way, so an impatient double tap does not buy two levels.
void PremiumResearchWidget::OnButtonClick() {
    if (_isProcessing) return;
    _isProcessing = true;
    Upgrade();
}

void PremiumResearchWidget::Upgrade() {
    if (!researchModel) return;
    if (researchModel->level() >= researchModel->staticModel->max_level) {
        platform::Log::Error("CAN'T UPGRADE RESEARCH MAX LEVEL");
        return;
    }
    if (_clickCallback) _clickCallback(*this);
}

void PremiumResearchWidget::ShowUpgradeFx() {
    if (auto* b = buttons.upgradeButton.Get())
        PlayUiEffect("FX_UpgradePremiumButton", gameObject(), LocalPositionIn(gameObject(), b->gameObject()));
    if (auto* fill = levelBarFill.Get()) PlayUiEffect("FX_EffectPremiumBar", fill);
    if (researchModel && researchModel->level() >= researchModel->staticModel->max_level)
        PlayUiEffect("FX_CompletePremiumResearch", gameObject());
}

// Rows.

void PremiumResearchRowCellView::Deserialize(platform::SceneFields& fields) {
    UiScrollCell::Deserialize(fields);
    fields.RefList("premiumResearchWidgets", premiumResearchWidgets);
}

// Drops the pointers a pooled row must not keep. RefreshCellView skips a widget without a
// research, so a recycled row stays quiet until it is filled again.
void PremiumResearchRowCellView::OnRecycled() {
    _clickCallback = nullptr;
    for (auto& w : premiumResearchWidgets)
        if (auto* widget = w.Get()) widget->Forget();
}

// Hands on the callback the row holds at this moment, so the row's own callback must be set first.
// An index outside the row is ignored, and a null research marks a gap in the last row and hides
// the widget.
void PremiumResearchRowCellView::SetResearchModel(int widgetIndex, ResearchModel* research) {
    if (widgetIndex < 0 || static_cast<size_t>(widgetIndex) >= premiumResearchWidgets.size()) return;
    auto* widget = premiumResearchWidgets[static_cast<size_t>(widgetIndex)].Get();
    if (!widget) return;
    if (!research) {
        widget->Hide();
        return;
    }
    widget->SetResearchModel(research);
    widget->SetClickCallback(_clickCallback);
    widget->Show();
}

void PremiumResearchRowCellView::RefreshCellView() {
    for (auto& w : premiumResearchWidgets)
        if (auto* widget = w.Get(); widget && widget->researchModel) widget->Refresh();
}

// List.

void PremiumResearchesScroller::Deserialize(platform::SceneFields& fields) {
    fields.Ref("scroller", scroller);
    fields.Ref("premiumResearchRow", premiumResearchRow);
    fields.Ref("premiumDescription", premiumDescription);
}

void PremiumResearchesScroller::Inject(kernel::DiContainer& container) {
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
}

// dataList holds plain pointers into the game model's premium researches and owns nothing, so it
// is rebuilt on each Show. Without a game model it stays empty and the list shows just its
// description cell.
void PremiumResearchesScroller::Show() {
    dataList.clear();
    if (_gameController && _gameController->model)
        for (auto& research : _gameController->model->premiumResearches)
            if (research.staticModel->show_in_menu) dataList.push_back(&research);
    gameObject()->SetActive(true);
    if (auto* list = scroller.Get()) {
        list->SetDelegate(this);
        list->ReloadData(list->NormalizedScrollPosition());
    }
}

void PremiumResearchesScroller::Hide() {
    gameObject()->SetActive(false);
    // The popup has to set the callback again before the next Show.
    _clickCallback = nullptr;
    if (auto* list = scroller.Get()) list->ClearAll();
}

// Updates the widgets in place without reloading the list; the cast skips the description cell.
// Rows out of view need nothing, since GetCellView fills them from the model when they come in.
void PremiumResearchesScroller::RefreshResearches() {
    if (auto* list = scroller.Get())
        for (auto* cell : list->VisibleCells())
            if (auto* row = dynamic_cast<PremiumResearchRowCellView*>(cell)) row->RefreshCellView();
}

int PremiumResearchesScroller::GetNumberOfCells(platform::UiScrollList&) {
    // Two researches to a row, rounded up, plus the description cell: five researches give 3 rows
    // and 4 cells, none give 1. The half has to match the number of widgets in the row prefab, by
    // which GetCellView counts.
    return static_cast<int>(std::ceil(static_cast<double>(dataList.size()) * 0.5)) + 1;
}

float PremiumResearchesScroller::GetCellViewSize(platform::UiScrollList&, int dataIndex) {
    return dataIndex == 0 ? kDescriptionHeight : kRowHeight;
}

platform::UiScrollCell* PremiumResearchesScroller::GetCellView(platform::UiScrollList& list, int dataIndex,
                                                                int cellIndex) {
    // The flag lives on the cell, so a cell that comes back from the pool is not injected again.
    // Injection has to precede SetResearchModel, which looks up the store product in the injected
    // static model.
    auto inject = [](platform::UiScrollCell& cell, bool& injected) {
        if (injected) return;
        injected = true;
        if (auto container = kernel::InjectionSystem::Container()) container->InjectGameObject(*cell.gameObject());
    };
    if (dataIndex == 0) {
        auto* header = static_cast<PremiumDescriptionCellView*>(list.GetCellView(premiumDescription.Get()));
        if (header) {
            inject(*header, header->isInjected);
            header->gameObject()->SetName("Cell 0");
        }
        return header;
    }
    auto* row = static_cast<PremiumResearchRowCellView*>(list.GetCellView(premiumResearchRow.Get()));
    if (!row) return nullptr;
    inject(*row, row->isInjected);
    row->gameObject()->SetName("Cell " + std::to_string(dataIndex));
    row->cellIndex = cellIndex;
    row->dataIndex = dataIndex;
    row->SetClickCallback(_clickCallback);
    const int width = static_cast<int>(row->premiumResearchWidgets.size());
    for (int i = 0; i < width; ++i) {
        // Cell 1 starts at entry 0 because cell 0 is the description. With two widgets, cell 3
        // covers entries 4 and 5; if there are five researches, entry 5 is past the end and its
        // widget is hidden.
        const size_t at = static_cast<size_t>((dataIndex - 1) * width + i);
        row->SetResearchModel(i, at < dataList.size() ? dataList[at] : nullptr);
    }
    return row;
}

// The popup.

void PremiumResearchPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.Ref("topFrame", topFrame);
    fields.Ref("researchesScroller", researchesScroller);
}

void PremiumResearchPopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    if (auto c = container.TryResolve<CharacterSystem>()) _characterSystem = c.get();
    if (auto f = container.TryResolve<FarmSystem>()) _farmSystem = f.get();
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
    _serverTime = container.TryResolve<kernel::ITimeProvider>();
    _gameStaticModel = container.TryResolve<GameStaticModel>();
    _analytics = container.TryResolve<kernel::IAnalyticsProvider>();
    if (auto p = container.TryResolve<presentation::MenuProvider>()) _menuProvider = p.get();
    _inAppSystem = container.TryResolve<services::IInAppSystem>();
}

void PremiumResearchPopup::OnInAnimationStart() {
    if (auto* list = researchesScroller.Get()) {
        platform::Ref<PremiumResearchPopup> self = this;
        // Set before Show, since the list hands the callback to the rows it fills. It reaches the
        // popup through a Ref and does nothing if that gives null.
        list->SetClickCallback([self](PremiumResearchWidget& widget) {
            if (auto* popup = self.Get()) popup->OnPremiumResearchWidgetClick(widget);
        });
        list->Show();
    }
}

void PremiumResearchPopup::OnOutAnimationFinish() {
    if (auto* list = researchesScroller.Get()) list->Hide();
}

// Premium researches belong to the game model and not to one farm, so a new level is worked into
// each farm. Empty entries are skipped.
void PremiumResearchPopup::RefreshResearches(ResearchModel::eResearchType type) {
    if (!_farmSystem) return;
    for (auto& farm : _farmSystem->modelManager.models)
        if (farm) _farmSystem->RefreshResearch(*farm, type);
}

void PremiumResearchPopup::ShowWaitPopup() { WaitPopup::ShowPurchaseWait(_menuProvider.Get()); }

void PremiumResearchPopup::HideWaitPopup() { WaitPopup::HideWait(_menuProvider.Get()); }

void PremiumResearchPopup::OnPremiumResearchWidgetClick(PremiumResearchWidget& widget) {
    if (!widget.researchModel) return;
    if (widget.researchModel->staticModel->is_in_app)
        BuyInStore(widget);
    else
        BuyWithGems(widget);
}

// Spreads a new level outwards: first the game's premium researches, then the farms' values for
// that research type, then the widget. The widget may be null when it is gone by the time the
// server answers.
void PremiumResearchPopup::Granted(PremiumResearchWidget* widget, ResearchModel& research) {
    if (_gameController) _gameController->RefreshPremiumResearches();
    RefreshResearches(research.type());
    if (widget) widget->Refresh();
}

void PremiumResearchPopup::BuyWithGems(PremiumResearchWidget& widget) {
    ResearchModel& research = *widget.researchModel;
    auto container = kernel::InjectionSystem::Container();
    if (!container) return;
    auto call = container->Instantiate<CallLevelUpPremium>();
    call->templateId(research.templateId());
    call->time(_serverTime ? _serverTime->Time() : 0);
    // Read before the call, because the price may move on once this level is granted, while the
    // analytics event has to report what was paid: 50 for this level, not 80 for the one after.
    const int gems = static_cast<int>(GemPriceOf(research));
    const std::string premium = _gameStaticModel ? _gameStaticModel->GetPremiumResourceId().value_or("") : "";
    platform::Ref<PremiumResearchPopup> self = this;
    platform::Ref<PremiumResearchWidget> target = &widget;
    const std::string id = research.templateId();
    call->Call(
        [self, target, gems, premium, id](server::CallBase&) {
            PremiumResearchPopup* popup = self.Get();
            PremiumResearchWidget* w = target.Get();
            if (!popup || !popup->_gameController || !popup->_gameController->model) return;
            ResearchModel* granted = popup->_gameController->model->GetResearchByTemplateId(id);
            if (!granted) return;
            popup->Granted(w, *granted);
            if (w) {
                w->ShowUpgradeFx();
                w->SetProcessed();
            }
            // The gems spent may put other researches out of reach, so the visible rows check
            // their buttons again.
            if (auto* list = popup->researchesScroller.Get()) list->RefreshResearches();
            popup->_gameController->IncreaseQuestProgress(LocalQuestModel::eType::EPIC_AMOUNT, 1);
            if (granted->level() == 1) popup->PlaceCharacters(*granted);
            if (popup->_analytics) {
                kernel::ResourceEvent event(kernel::ResourceEvent::EType::Substraction, "Research", id, gems, premium);
                popup->_analytics->SendEvent(&event);
            }
        },
        [](server::CallBase& failed) {
            platform::Log::Error("ERROR LEVELING UP errorCode: " + std::to_string(failed.errorCode));
        });
}

// Bakers are placed in the first farm, each at the slot the table pairs with its id. The scientist
// goes to each farm, and the check on premiumScientist keeps a farm from getting a second one.
void PremiumResearchPopup::PlaceCharacters(const ResearchModel& research) {
    if (!_characterSystem || !_farmSystem) return;
    FarmModel* first = _farmSystem->GetModel(0);
    const std::string& id = research.templateId();
    const std::pair<const char*, int> bakers[] = {{"BAKER_VESPER", 5}, {"BAKER_ORLAN", 4}, {"BAKER_MERROW", 2}, {"BAKER_TAVIK", 3}};
    for (const auto& [baker, slot] : bakers)
        if (id == baker && first) _characterSystem->CreateFarmer(*first, 0, slot);
    if (id == "SCIENTIFIC")
        for (auto& farm : _farmSystem->modelManager.models)
            if (farm && !_characterSystem->Workers(*farm).premiumScientist) _characterSystem->CreateScientist(*farm, true);
}

void PremiumResearchPopup::BuyInStore(PremiumResearchWidget& widget) {
    ResearchModel& research = *widget.researchModel;
    auto product = FindStoreProduct(_gameStaticModel.get(), research.staticModel->in_app);
    if (!_inAppSystem || !product) {
        platform::Log::Error("PremiumResearchPopup: " + research.templateId() + " has no store product to buy");
        // No purchase starts and no callback will come, so the widget is released here.
        widget.SetProcessed();
        return;
    }
    ShowWaitPopup();
    platform::Ref<PremiumResearchPopup> self = this;
    platform::Ref<PremiumResearchWidget> target = &widget;
    const std::string id = research.templateId();
    _inAppSystem->Purchase(product, "PREMIUM_RESEARCH",
                           services::OnPurchaseEnds([self, target, id](std::shared_ptr<server::CallInApp> call) {
                               PremiumResearchPopup* popup = self.Get();
                               if (!popup) return;
                               popup->HideWaitPopup();
                               // The researches are refreshed whatever the result, so the widget
                               // and the rows show what the model holds now. `granted` stays null
                               // without a game model; it says nothing about success, which is
                               // tested further down.
                               ResearchModel* granted = nullptr;
                               if (popup->_gameController && popup->_gameController->model) {
                                   popup->_gameController->RefreshPremiumResearches();
                                   granted = popup->_gameController->model->GetResearchByTemplateId(id);
                               }
                               if (granted) popup->RefreshResearches(granted->type());
                               PremiumResearchWidget* w = target.Get();
                               if (w) {
                                   w->Refresh();
                                   w->SetProcessed();
                               }
                               if (auto* list = popup->researchesScroller.Get()) list->RefreshResearches();
                               // A missing call or a result other than 1 ends here: the display is
                               // up to date and the widget released, but no effect plays and no
                               // chef is placed.
                               if (!call || call->result != 1) return;
                               if (w) w->ShowUpgradeFx();
                               const char* chefs[] = {"CHEF_1", "CHEF_2", "CHEF_3"};
                               FarmModel* first = popup->_farmSystem ? popup->_farmSystem->GetModel(0) : nullptr;
                               // The position in the array is the chef's slot, so CHEF_2 goes to
                               // slot 1 of the first farm. The order of the ids therefore matters.
                               for (int slot = 0; slot < 3; ++slot)
                                   if (id == chefs[slot] && first && popup->_characterSystem)
                                       popup->_characterSystem->CreateChef(*first, 0, slot);
                           }));
}

}  // namespace quorvanta
