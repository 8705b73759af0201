/*
 * Fills the purchase page for one farm slot and keeps its build button in step with the player's
 * money. SetFarmTypeIndex has to come before the opening, because OnInAnimationStart looks the
 * farm up by that index and fills the texts there. After that, Update only compares the money with
 * the stored price and swaps the two buttons. A non-null _farmStaticModel marks the page as
 * filled; closing clears it, and Update and the build tap then do nothing.
 */
#include "screens/progression/BuyFarmPopup.h"

#include "game/GameController.h"
#include "game/model/ExtensionsUtil.h"
#include "game/model/FarmStaticModel.h"
#include "game/model/GameStaticModel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "screens/kit/ScreenOpener.h"
#include "screens/kit/WidgetToggles.h"

namespace quorvanta {

void BuyFarmPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    widgets::Bind(fields, "topFrame", topFrame);
    widgets::Bind(fields, "icon", icon);
    widgets::Bind(fields, "farmNameLabel", farmNameLabel);
    widgets::Bind(fields, "farmPriceLabel", farmPriceLabel);
    widgets::Bind(fields, "seedsLabel", seedsLabel);
    widgets::Bind(fields, "buildButton", buildButton);
    widgets::Bind(fields, "disabledBuildButton", disabledBuildButton);
}

void BuyFarmPopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
    _gameStaticModel = container.TryResolve<GameStaticModel>();
    _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
}

void BuyFarmPopup::Show() { ScreenOpener::ShowMenu(*this); }

double BuyFarmPopup::Money() const {
    // Without a controller or a game model the money counts as 0, so a farm with a positive price
    // stays disabled.
    return _gameController && _gameController->model ? _gameController->model->currentMoney : 0;
}

void BuyFarmPopup::OnInAnimationStart() {
    // Built on the first opening that has both the farm data and the colour library, then reused.
    // Farm index 2 takes the colour named tab2.
    if (_topFrameColors.empty() && _gameStaticModel && _colorLibrary)
        for (size_t i = 0; i < _gameStaticModel->Farms().size(); ++i)
            _topFrameColors.push_back(_colorLibrary->GetAssociatedColor("tab" + std::to_string(i)));
    // NONE differs from both states Update can ask for, so the call at the end gets past the early
    // return in SetState and sets both buttons afresh.
    _buttonState = eButtonState::NONE;
    _farmStaticModel = _gameStaticModel ? _gameStaticModel->GetFarmByTypeIndex(_farmTypeIndex) : nullptr;
    if (!_farmStaticModel) return;
    // An index outside the colour list leaves the frame's colour as it was.
    if (auto* frame = topFrame.Get(); frame && _farmTypeIndex >= 0 &&
                                      static_cast<size_t>(_farmTypeIndex) < _topFrameColors.size())
        frame->SetColor(_topFrameColors[static_cast<size_t>(_farmTypeIndex)]);
    if (auto* image = icon.Get()) {
        const std::string name = _farmStaticModel->icon + "_evolution_0";
        auto* sprite = _assetProvider ? _assetProvider->ProvideResourceByName<platform::Sprite>(name) : nullptr;
        image->SetSprite(sprite ? sprite->name() : name);
    }
    auto& texts = platform::LocalizationService::Get();
    if (auto* l = farmNameLabel.Get()) l->SetText(texts.GetText("FARM_NAME_" + std::to_string(_farmTypeIndex), "FARMS"));
    _price = _farmStaticModel->farm_price;
    std::string unit;
    std::string shortPrice = ExtensionsUtil::ToShortUnit(_price, unit);
    if (!unit.empty()) shortPrice += " " + unit;
    // Both buttons get the price now, so swapping them later needs no new text.
    for (auto* button : {buildButton.Get(), disabledBuildButton.Get()})
        if (button && button->label) button->label->SetText(shortPrice);
    std::string longUnit;
    std::string longPrice = ExtensionsUtil::ToLongNoDecimalsUnit(_price, longUnit);
    if (!longUnit.empty()) longPrice += " <color=#4A5867FF>" + longUnit;
    if (auto* l = farmPriceLabel.Get()) l->SetText(longPrice);
    if (auto* l = seedsLabel.Get()) l->SetText("+" + DoubleExtensions::ToDotSeparated(_farmStaticModel->farm_seeds, "N0"));
    Update();
}

void BuyFarmPopup::OnOutAnimationStart() { _farmStaticModel = nullptr; }

void BuyFarmPopup::SetState(eButtonState state) {
    if (state == _buttonState) return;
    _buttonState = state;
    if (auto* b = buildButton.Get()) b->gameObject()->SetActive(state == eButtonState::ENABLED);
    if (auto* b = disabledBuildButton.Get()) b->gameObject()->SetActive(state == eButtonState::DISABLED);
}

void BuyFarmPopup::Update() {
    if (!_farmStaticModel) return;
    // Money equal to the price is enough: at a price of 1000, 999 disables the button and 1000
    // enables it.
    SetState(Money() < _price ? eButtonState::DISABLED : eButtonState::ENABLED);
}

void BuyFarmPopup::OnBuildButtonClick() {
    if (!isVisible() || !_farmStaticModel || !_gameController) return;
    if (Money() < _farmStaticModel->farm_price) return;  // the money is checked again at the tap
    // The farm, its researches, the unlock quest, the prestige with its seeds.
    if (_gameController->BuildNewFarm(_farmTypeIndex)) Hide();
}

}  // namespace quorvanta
