#pragma once
// The framework's plain sales menu: one button per registered sale, which
// buys the sale on a tap and shows on itself whether it succeeded. A purchase
// from a button publishes SaleButton::SaleCompletedEvent, and the menu then
// builds its buttons again, returning the old ones to the pool first.
//
// Opening the menu (its object becoming active, or Toggle) initialises it;
// closing it cleans it up. The buttons are stacked from the top of the
// container, each below the one before.
//   {"type": "SalesMenu", "salesContainer": "...", "saleButtonPool": "..."}
//   {"type": "SaleButton", "backgroundImage": "...", "label": "...",
//    "normalSprite": "...", "successSprite": "...", "errorSprite": "...", "button": "..."}
#include <memory>
#include <string>
#include <vector>

#include "data/ISale.h"
#include "data/IWarehouse.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Button;
class Image;
class Label;
}  // namespace platform
namespace Pools {
class ObjectPool;
}

namespace corebase {

class SalesSystem;

class SaleButton : public platform::Component, public kernel::IInjectable {
public:
    struct SaleCompletedEvent : kernel::IMessageBusEvent {};

    platform::Ref<platform::Image> backgroundImage;
    platform::Ref<platform::Label> label;
    std::string normalSprite, successSprite, errorSprite;
    std::shared_ptr<SalesSystem> salesSystem;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus;
    platform::Ref<platform::Button> button;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Awake() override;

    void AssociateWith(const std::string& saleId);
    void OnClick();
    void Clean();
    const std::string& SaleId() const { return saleId_; }
    // Whether a purchase from this button is running.
    bool purchasing() const { return purchasing_; }

private:
    void Finish(bool success);
    std::string saleId_;
    bool purchasing_ = false;
    int listener_ = 0;
};

class SalesMenu : public platform::Component, public kernel::IInjectable {
public:
    platform::Ref<platform::GameObject> salesContainer;
    platform::Ref<Pools::ObjectPool> saleButtonPool;
    std::shared_ptr<IWarehouse<ISale>> salesWarehouse;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Initialize();
    void RefreshSalesButtons(bool removePrevious);
    void Clean();
    void OnSalePurchased(const SaleButton::SaleCompletedEvent& e);
    // Opens the menu when closed, closes it when open.
    void Toggle();
    static constexpr float kButtonSpacing = 10;

    const std::vector<platform::Ref<SaleButton>>& buttons() const { return buttons_; }

private:
    std::vector<platform::Ref<SaleButton>> buttons_;
    bool hasList_ = false;
    bool subscribed_ = false;
};

}  // namespace corebase
