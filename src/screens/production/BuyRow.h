#pragma once
// What a kitchen widget and a shipping depot row share: the icon, the built
// container, the name, capacity, next-level and level labels, the buy buttons
// with their hold-to-repeat, the price and the state of the button for the
// row's level. `Cell` is the component the row is (a plain component or a
// scroll list's cell); `Self` is the type the click callback receives.
#include <functional>
#include <memory>

#include "kernel/di/DiContainer.h"
#include "kernel/di/IInjectable.h"
#include "kernel/extensions/ColorLibrary.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Graphic.h"
#include "screens/production/BuyButtons.h"
#include "screens/production/HoldToRepeat.h"

namespace quorvanta {

class FarmModel;
class GameController;

// The game controller bound in `container`, null without one.
GameController* ResolveGameController(kernel::DiContainer& container);
// The player's money (0 without a game model).
double CurrentMoney(const GameController* game);
// The colour of the add icon on an empty slot ("addCropIcon"), read from the
// first library offered and shared by every buying row until reset.
const platform::Color& BuyRowAddIconColor(const kernel::IColorLibrary* library = nullptr);
void ResetBuyRowAddIconColor();

template <class Cell, class Self>
class BuyRow : public Cell, public kernel::IInjectable {
public:
    using eButtonState = eBuyButtonState;
    using ClickCallback = std::function<void(Self&)>;

    platform::Ref<platform::Image> icon;
    platform::Ref<platform::GameObject> builtContainer;
    platform::Ref<platform::Label> nameLabel, capacityLabel, nextLevelCapacityLabel, levelLabel;
    BuyButtons buttons;
    FarmModel* farmModel = nullptr;
    double price = 0;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;
    GameController* _gameController = nullptr;

    void Deserialize(platform::SceneFields& fields) override {
        Cell::Deserialize(fields);
        fields.Ref("icon", icon);
        fields.Ref("builtContainer", builtContainer);
        fields.Ref("nameLabel", nameLabel);
        fields.Ref("capacityLabel", capacityLabel);
        fields.Ref("nextLevelCapacityLabel", nextLevelCapacityLabel);
        fields.Ref("levelLabel", levelLabel);
        buttons.Deserialize(fields, "completedIconObject");
    }

    void Inject(kernel::DiContainer& container) override {
        _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
        if (GameController* game = ResolveGameController(container)) _gameController = game;
    }

    void SetFarmModel(FarmModel* farm) { farmModel = farm; }
    void SetClickCallback(ClickCallback callback) { _clickCallback = std::move(callback); }

    // Shows the row for its farm: the hold is wired afresh on the buy button.
    void Show() {
        this->gameObject()->SetActive(true);
        _hold.ClearExitButton();
        _hold.Stop();
        _hold.Wire(*this, buttons.upgradeButton.Get(),
                   {[this] { return _buttonState == eButtonState::ENABLED; }, [this] { Upgrade(); }, {}});
        BuyRowAddIconColor(_colorLibrary.get());
        Refresh();
    }

    virtual void Refresh() = 0;
    virtual void RefreshPrice() = 0;

    void RefreshButton() {
        if (!farmModel) return;
        const bool belowTop = _level < _maxLevel;
        buttons.Refresh(_buttonState, belowTop, belowTop && !(CurrentMoney(_gameController) < price));
    }

    void ShowUpgradeFx() { buttons.PlayUpgradeFx(this->gameObject()); }

    void Upgrade() {
        if (_clickCallback) _clickCallback(static_cast<Self&>(*this));
    }

    HoldToRepeat& hold() { return _hold; }
    eButtonState buttonState() const { return _buttonState; }
    int level() const { return _level; }
    static void ResetSharedColors() { ResetBuyRowAddIconColor(); }

protected:
    static const platform::Color& AddIconColor() { return BuyRowAddIconColor(); }

    void SetPrice(double value) {
        price = value;
        buttons.SetPriceText(PriceText(price, true));
    }

    // The row's level and the top level were read: the price and the button follow.
    void FinishRefresh() {
        RefreshPrice();
        _buttonState = eButtonState::NONE;
        RefreshButton();
    }

    ClickCallback _clickCallback;
    eButtonState _buttonState = eButtonState::NONE;
    int _level = -1;
    int _maxLevel = 0;
    HoldToRepeat _hold;
};

}  // namespace quorvanta
