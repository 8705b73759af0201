/*
 * Shows one fruit of a farm at a time and picks texts, prices and buttons by whether that fruit is
 * hidden, revealed but above the farm's level, or already reached. The farm must be set before the
 * opening animation starts, because ChooseAndShow then picks the page through ChooseFruit and
 * draws it through ShowFruit. ShowFruit also stores the index, both prices and two flags, which
 * Update compares with the money to reveal the fruit or enable its button. Arrows and tabs go
 * through ShowFruit too, so this stored state matches the page on screen.
 */
#include "screens/progression/EvolutionPopup.h"

#include <algorithm>

#include "game/GameController.h"
#include "game/model/ExtensionsUtil.h"
#include "game/model/FarmModel.h"
#include "game/model/FarmSystem.h"
#include "game/model/LevelTables.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "screens/TabButton.h"
#include "screens/kit/ScreenOpener.h"
#include "screens/kit/WidgetToggles.h"

namespace quorvanta {

namespace {

using widgets::Text;
using widgets::SetActive;
using widgets::SetText;
std::string ValueText(double value) {
    std::string unit;
    const std::string number = ExtensionsUtil::ToShortNoDecimalsInUnit(value, unit);
    return unit.empty() ? number : number + " " + unit;
}
// The length of fruit_values decides how many pages a farm has; valid page indexes run from 0 to
// this count minus 1.
int Fruits(const FarmModel& farm) { return static_cast<int>(farm.staticModel->fruit_values.size()); }

}  // namespace

void EvolutionPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    widgets::Bind(fields, "icon", icon);
    widgets::Bind(fields, "evolutionNumber", evolutionNumber);
    widgets::Bind(fields, "nameLabel", nameLabel);
    widgets::Bind(fields, "compareValuesObject", compareValuesObject);
    widgets::Bind(fields, "singleValueLabel", singleValueLabel);
    widgets::Bind(fields, "currentValueLabel", currentValueLabel);
    widgets::Bind(fields, "nextValueLabel", nextValueLabel);
    widgets::Bind(fields, "descriptionLabel", descriptionLabel);
    widgets::Bind(fields, "texture", texture);
    widgets::Bind(fields, "textureName", textureName);
    fields.RefList("pageIcons", pageIcons);
    widgets::Bind(fields, "paginationLayout", paginationLayout);
    widgets::Bind(fields, "bottomTitle", bottomTitle);
    widgets::Bind(fields, "evolveButton", evolveButton);
    widgets::Bind(fields, "evolveButtonTitle", evolveButtonTitle);
    widgets::Bind(fields, "disabledEvolveButton", disabledEvolveButton);
    widgets::Bind(fields, "disabledEvolveButtonTitle", disabledEvolveButtonTitle);
    widgets::Bind(fields, "checkImage", checkImage);
    widgets::Bind(fields, "valueLabel", valueLabel);
    widgets::Bind(fields, "discoverFx", discoverFx);
}

void EvolutionPopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
    if (auto f = container.TryResolve<FarmSystem>()) _farmSystem = f.get();
    _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
}

void EvolutionPopup::SetModel(const std::any& model) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a model
    // of another type leaves the current farm in place.
    if (auto* farm = std::any_cast<FarmModel*>(&model)) farmModel = *farm;
}

void EvolutionPopup::Show() { ScreenOpener::ShowMenu(*this); }

double EvolutionPopup::Money() const {
    return _gameController && _gameController->model ? _gameController->model->currentMoney : 0;
}

// Scans down from the last fruit and returns the first one the money reaches, testing the evolve
// price of revealed fruits and the discover price of hidden ones. With 5 fruits, level 0 and fruit
// 1 revealed, it tests the discover prices of 4, 3 and 2; if only that of 2 is met it returns 2,
// and if none is met it returns 1.
int EvolutionPopup::ChooseFruit(const FarmModel& farm, double money, bool tutorialRunning) {
    const int fruits = Fruits(farm);
    if (fruits <= 0) return 0;
    // The minimum keeps the index valid for a farm with a single fruit, where it gives 0.
    if (tutorialRunning) return std::min(1, fruits - 1);
    // The fruit after the current one is the default, whether or not the money reaches it. On the
    // last fruit the clamp applies: level 4 of 5 fruits gives 4, and the loop has nothing to test.
    const int start = std::min(farm.dynamicModel->level + 1, fruits - 1);
    for (int i = fruits - 1; i > start; --i) {
        const bool revealed = i <= farm.fruitLevelDiscovered;
        const double price = revealed ? LevelEntry(farm.staticModel->evolve_prices, i)
                                      : LevelEntry(farm.staticModel->discover_prices, i);
        if (money >= price) return i;
    }
    return start;
}

void EvolutionPopup::OnInAnimationStart() {
    // The image's own material is saved only once, because ShowFruit puts the greyscale one on
    // hidden fruits. Saving it again at a later opening could keep the grey material as the normal
    // one.
    if (auto* image = texture.Get(); image && !_materialKept) {
        _textureMaterial = image->material;
        _materialKept = true;
    }
    ChooseAndShow();
}

void EvolutionPopup::OnOutAnimationStart() { farmModel = nullptr; }

void EvolutionPopup::ChooseAndShow() {
    FarmModel* farm = farmModel;
    if (!farm) return;
    const int fruits = Fruits(*farm);
    // Hides the dots beyond the farm's fruits: with 8 dots and 5 fruits, dots 0 to 4 stay on.
    for (size_t i = 0; i < pageIcons.size(); ++i)
        if (auto* dot = pageIcons[i].Get()) dot->gameObject()->SetActive(static_cast<int>(i) < fruits);
    const bool tutorial = _farmSystem && _farmSystem->isTutorialRunning();
    ShowFruit(ChooseFruit(*farm, Money(), tutorial));
}

// Reads farmModel without a null check, so callers must test it first, as ShowFruit does. Farm
// type 2 and fruit 3 give FRUIT_2_3.
std::string EvolutionPopup::FruitKey(int index) const {
    return "FRUIT_" + std::to_string(farmModel->staticModel->type_index) + "_" + std::to_string(index);
}

void EvolutionPopup::ShowFruit(int s) {
    FarmModel* farm = farmModel;
    if (!farm) return;
    const auto& tpl = *farm->staticModel;
    const int fruits = Fruits(*farm);
    const int level = farm->dynamicModel->level;
    _currentShownIndex = s;
    _discoverPrice = LevelEntry(tpl.discover_prices, s);
    _evolvePrice = LevelEntry(tpl.evolve_prices, s);
    // fruitLevelDiscovered is the highest revealed index, so revealing fruit 4 also reveals 2 and
    // 3 if they were skipped.
    _isDiscovered = farm->fruitLevelDiscovered >= s;
    // Stays false on hidden and reached pages; only the branch for a revealed fruit above the
    // level sets it again.
    _isButtonEnabled = false;
    const std::string farmName = Text("FARM_NAME_" + std::to_string(tpl.type_index), "FARMS");
    const std::string key = FruitKey(s);
    const platform::Color valueDefault =
        _colorLibrary ? _colorLibrary->GetAssociatedColor("evolutionValueDefault") : platform::Color{};
    auto sprite = [this](const std::string& name) {
        auto* found = _assetProvider ? _assetProvider->ProvideResourceByName<platform::Sprite>(name) : nullptr;
        return found ? found->name() : name;
    };
    // All page kinds share the same widgets, so each branch must also switch off what another kind
    // may have left on.
    if (_isDiscovered) {
        // Undoes the greyscale material a hidden page may have set.
        if (auto* t = texture.Get()) t->SetMaterial(_textureMaterial);
        SetActive(valueLabel, false);
        if (auto* i = icon.Get()) i->SetSprite(sprite(tpl.icon + "_evolution_" + std::to_string(s)));
        SetText(nameLabel, Text(key, "FRUITS"));
        SetText(textureName, Text(key + "_EXTRA", "FRUITS"));
        SetText(descriptionLabel, Text(key + "_DESC", "FRUITS"));
        // A fruit at or below the level cannot be evolved to, so it gets the check mark and a
        // single value, and both buttons go off.
        if (s <= level) {
            SetText(bottomTitle, Text(s < level ? "UI_EVOLUTION_POPUP_PREVIOUS_FRUIT_BOTTOM_TITLE"
                                                : "UI_EVOLUTION_POPUP_CURRENT_FRUIT_BOTTOM_TITLE",
                                      "UI", {farmName}));
            SetActive(checkImage, true);
            SetActive(compareValuesObject, false);
            SetActive(singleValueLabel, true);
            SetText(singleValueLabel, ValueText(LevelEntry(tpl.fruit_values, s)));
            if (auto* l = singleValueLabel.Get()) l->SetColor(valueDefault);
            SetActive(evolveButton, false);
            SetActive(disabledEvolveButton, false);
        } else {
            SetActive(checkImage, false);
            SetActive(compareValuesObject, true);
            SetActive(singleValueLabel, false);
            // The comparison starts from the farm's level, not from the page before, so it shows
            // the whole gain when fruits are skipped.
            SetText(currentValueLabel, ValueText(LevelEntry(tpl.fruit_values, level)));
            SetText(nextValueLabel, ValueText(LevelEntry(tpl.fruit_values, s)));
            if (auto* l = nextValueLabel.Get()) l->SetColor(valueDefault);
            SetText(evolveButtonTitle, Text("UI_EVOLUTION_POPUP_EVOLVE_BUTTON", "UI"));
            SetText(disabledEvolveButtonTitle, Text("UI_EVOLUTION_POPUP_EVOLVE_BUTTON", "UI"));
            SetText(bottomTitle, Text("UI_EVOLUTION_POPUP_NEXT_FRUIT_BOTTOM_TITLE", "UI"));
            std::string unit;
            std::string price = ExtensionsUtil::ToShortUnit(_evolvePrice, unit);
            if (!unit.empty()) price += " " + unit;
            _isButtonEnabled = Money() >= _evolvePrice;
            SetActive(evolveButton, _isButtonEnabled);
            SetActive(disabledEvolveButton, !_isButtonEnabled);
            // Only the visible button gets the price. When the money later reaches it, Update
            // calls ShowFruit again, which writes the price on the other button.
            const auto& shown = _isButtonEnabled ? evolveButton : disabledEvolveButton;
            if (auto* b = shown.Get(); b && b->label) b->label->SetText(price);
        }
    } else {
        SetActive(checkImage, false);
        if (auto* t = texture.Get()) t->SetMaterial(GameController::GreyscaleUiMaterial(_gameController));
        SetText(textureName, Text("FRUIT_NO_ENOUGH_MONEY", "FRUITS"));
        if (auto* i = icon.Get()) i->SetSprite(sprite("icon_evolution_undiscovered"));
        SetText(nameLabel, Text("UI_EVOLUTION_POPUP_NOT_DISCOVERED_FRUIT_NAME", "UI"));
        SetActive(compareValuesObject, false);
        SetActive(singleValueLabel, true);
        SetText(singleValueLabel, "????");
        if (auto* l = singleValueLabel.Get())
            l->SetColor(_colorLibrary ? _colorLibrary->GetAssociatedColor("evolutionValueDiscover") : platform::Color{});
        SetText(descriptionLabel, Text("UI_EVOLUTION_POPUP_NOT_DISCOVERED_FRUIT_DESCRIPTION", "UI"));
        SetText(evolveButtonTitle, Text("UI_EVOLUTION_POPUP_DISCOVER_BUTTON", "UI"));
        SetText(disabledEvolveButtonTitle, Text("UI_EVOLUTION_POPUP_DISCOVER_BUTTON", "UI"));
        SetText(bottomTitle, Text("UI_EVOLUTION_POPUP_DISCOVER_BOTTOM_TITLE", "UI"));
        SetActive(valueLabel, true);
        std::string unit;
        std::string price = ExtensionsUtil::ToLongNoDecimalsUnit(_discoverPrice, unit);
        if (!unit.empty()) price += " " + unit;
        SetText(valueLabel, price);
        // Revealing needs no tap, since Update does it once the money suffices, so both buttons
        // stay off.
        SetActive(evolveButton, false);
        SetActive(disabledEvolveButton, false);
    }
    const platform::Color selected =
        _colorLibrary ? _colorLibrary->GetAssociatedColor("evolutionPageSelected") : platform::Color{};
    const platform::Color deselected =
        _colorLibrary ? _colorLibrary->GetAssociatedColor("evolutionPageDeselected") : platform::Color{};
    for (size_t i = 0; i < pageIcons.size(); ++i)
        if (auto* dot = pageIcons[i].Get()) dot->SetColor(static_cast<int>(i) == s ? selected : deselected);
    // The index counts from 0 and the page number from 1: index 2 of 5 fruits shows 3/5.
    SetText(evolutionNumber, std::to_string(s + 1) + "/" + std::to_string(fruits));
}

void EvolutionPopup::Update() {
    FarmModel* farm = farmModel;
    if (!farm || !isVisible()) return;
    const int s = _currentShownIndex;
    const double money = Money();
    // The farm's own value is tested besides the stored flag, so this step can only raise
    // fruitLevelDiscovered.
    if (!_isDiscovered && s > farm->fruitLevelDiscovered && money >= _discoverPrice) {
        // Must be set before ShowFruit, which derives _isDiscovered from it. Otherwise the page
        // would be drawn hidden again and the next Update would repeat the effect and the sound.
        farm->fruitLevelDiscovered = s;  // revealed, nothing paid
        if (auto* fx = discoverFx.Get()) fx->Play();
        if (_musicSystem) _musicSystem->PlayUISound(kDiscoverSound, "");
        ShowFruit(s);
    } else if (_isDiscovered && s > farm->dynamicModel->level && !_isButtonEnabled && money >= _evolvePrice) {
        // Redraws once when the money reaches the evolve price: ShowFruit sets _isButtonEnabled,
        // which then blocks this branch.
        ShowFruit(s);
    }
}

void EvolutionPopup::OnLeftArrowClick() {
    // Pages do not wrap round: the left arrow stops at index 0 and the right one at the last
    // fruit.
    if (!isVisible() || !farmModel || _currentShownIndex <= 0) return;
    ShowFruit(_currentShownIndex - 1);
}

void EvolutionPopup::OnRightArrowClick() {
    if (!isVisible() || !farmModel || _currentShownIndex + 1 >= Fruits(*farmModel)) return;
    ShowFruit(_currentShownIndex + 1);
}

void EvolutionPopup::OnEvolveButtonClick() {
    FarmModel* farm = farmModel;
    if (!isVisible() || !farm || !_gameController) return;
    const int s = _currentShownIndex;
    // Reads the farm's current levels instead of the stored flags, so a page drawn earlier cannot
    // evolve to a fruit that is still hidden or already reached.
    if (farm->fruitLevelDiscovered < s || s <= farm->dynamicModel->level) return;
    if (Money() < LevelEntry(farm->staticModel->evolve_prices, s)) return;
    // The level, the farm's restart, the quests, the save and the transition.
    if (_gameController->EvolveFarm(*farm, s)) Hide();
}

void EvolutionPopup::OnTabButtonClick(TabButton* tab) {
    // A tab without a farm is ignored and the page stays. Otherwise its farm replaces the shown
    // one and the page is chosen afresh, as at an opening.
    if (!tab || !tab->farmModel) return;
    farmModel = tab->farmModel;
    ChooseAndShow();
}

}  // namespace quorvanta
