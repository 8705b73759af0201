/*
 * Shows the registered sales as a column of pooled buttons and runs a purchase from a tapped one.
 * SalesMenu takes the sale ids from the warehouse and gives each to a SaleButton; the button hands
 * its id to SalesSystem and gets one of two callbacks back. Either outcome ends in
 * SaleCompletedEvent on the message bus, to which the menu answers by freeing its buttons and
 * building the list again. The subscription lasts from Initialize to Clean.
 */
#include "liveops/SalesMenu.h"

#include "liveops/SalesSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "presentation/pools/ObjectPool.h"
#include "server/calls/StoreCalls.h"

namespace corebase {

void SaleButton::Deserialize(platform::SceneFields& fields) {
    Component::Deserialize(fields);
    fields.Ref("backgroundImage", backgroundImage);
    fields.Ref("label", label);
    normalSprite = fields.String("normalSprite", normalSprite);
    successSprite = fields.String("successSprite", successSprite);
    errorSprite = fields.String("errorSprite", errorSprite);
    fields.Ref("button", button);
}

void SaleButton::Inject(kernel::DiContainer& container) {
    salesSystem = container.TryResolve<SalesSystem>();
    messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
}

void SaleButton::Awake() {
    // A button not set in the scene falls back to the Button on the same object; with neither, no
    // tap listener is added.
    if (!button.Get()) button = gameObject()->GetComponent<platform::Button>();
    if (platform::Button* b = button.Get()) listener_ = b->onClick.AddListener(this, [this] { OnClick(); });
}

void SaleButton::AssociateWith(const std::string& saleId) {
    saleId_ = saleId;
    if (platform::Label* l = label.Get()) l->SetText(saleId);
    if (platform::Button* b = button.Get()) b->interactable = true;
}

void SaleButton::OnClick() {
    // A second tap while the purchase is running is ignored, so one button cannot start two
    // purchases at once.
    if (saleId_.empty() || purchasing_) return;
    if (!salesSystem) {
        platform::Log::Error("#Sales# SaleButton " + saleId_ + ": no sales service is bound");
        return;
    }
    purchasing_ = true;
    if (platform::Button* b = button.Get()) b->interactable = false;
    // The answer can come after the button is gone, so the callbacks hold a Ref and test it
    // instead of capturing this.
    platform::Ref<SaleButton> self(this);
    salesSystem->Purchase(
        saleId_,
        [self](std::shared_ptr<server::CallPurchaseSale>) {
            if (SaleButton* b = self.Get()) b->Finish(true);
        },
        [self] {
            if (SaleButton* b = self.Get()) b->Finish(false);
        });
}

// Runs for success and failure alike. The button stays disabled here; Clean or a new AssociateWith
// enables it again.
void SaleButton::Finish(bool success) {
    purchasing_ = false;
    if (platform::Button* b = button.Get()) b->interactable = false;
    if (platform::Image* image = backgroundImage.Get()) image->SetSprite(success ? successSprite : errorSprite);
    if (messageBus) messageBus->Notify(SaleCompletedEvent());
}

void SaleButton::Clean() {
    if (platform::Button* b = button.Get()) b->interactable = true;
    if (platform::Image* image = backgroundImage.Get()) image->SetSprite(normalSprite);
}

void SalesMenu::Deserialize(platform::SceneFields& fields) {
    Component::Deserialize(fields);
    fields.Object("salesContainer", [this](platform::GameObject* o) { salesContainer = o; });
    // The scene names the pool's object, and the menu keeps that object's ObjectPool component, or
    // null when there is no object.
    fields.Object("saleButtonPool", [this](platform::GameObject* o) {
        saleButtonPool = o ? o->GetComponent<Pools::ObjectPool>() : nullptr;
    });
}

void SalesMenu::Inject(kernel::DiContainer& container) {
    salesWarehouse = container.TryResolve<IWarehouse<ISale>>();
    messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
}

void SalesMenu::OnEnable() { Initialize(); }
void SalesMenu::OnDisable() { Clean(); }
// Cleaning again after OnDisable does nothing, since subscribed_ is false by then.
void SalesMenu::OnDestroy() { Clean(); }

void SalesMenu::Initialize() {
    if (Pools::ObjectPool* pool = saleButtonPool.Get(); pool && !pool->isInitialized()) pool->Initialize();
    // Initialize can run more than once, and subscribed_ keeps it to one subscription; a double
    // one would rebuild the list twice for each purchase.
    if (messageBus && !subscribed_) {
        messageBus->Subscribe<SaleButton::SaleCompletedEvent, &SalesMenu::OnSalePurchased>(this);
        subscribed_ = true;
    }
    RefreshSalesButtons(true);
}

// Builds a button for each sale in the warehouse. When a list exists and removePrevious is false,
// the old buttons stay and the new ones are stacked below them.
void SalesMenu::RefreshSalesButtons(bool removePrevious) {
    Pools::ObjectPool* pool = saleButtonPool.Get();
    if (!hasList_) {
        hasList_ = true;
        buttons_.clear();
    } else if (removePrevious) {
        for (auto& ref : buttons_)
            if (SaleButton* b = ref.Get()) {
                // Cleaned before it is freed, so the pool gets back a button that is enabled and
                // shows its normal sprite.
                b->Clean();
                if (pool) pool->Free(b->gameObject());
            }
        buttons_.clear();
    }
    if (!pool || !salesWarehouse) return;
    // The ids are copied out first, so no warehouse iterator is held while buttons are taken from
    // the pool and set up.
    std::vector<std::string> ids;
    for (const auto& sale : *salesWarehouse) ids.push_back(sale->Id());
    for (const auto& id : ids) {
        platform::GameObject* copy = pool->Provide();
        SaleButton* button = copy ? copy->GetComponent<SaleButton>() : nullptr;
        if (!button) continue;
        copy->transform.localScale = {1, 1, 1};
        button->AssociateWith(id);
        if (platform::GameObject* container = salesContainer.Get()) copy->SetParent(container);
        // The offset uses the number of buttons placed so far: with a height of 90 and the spacing
        // of 10, the buttons sit at 0, -100 and -200. The button must therefore be added to
        // buttons_ only afterwards.
        if (auto* rect = copy->GetComponent<platform::RectTransform>())
            rect->anchoredPosition = {0, -static_cast<float>(buttons_.size()) * (rect->sizeDelta.y + kButtonSpacing)};
        buttons_.emplace_back(button);
    }
}

void SalesMenu::OnSalePurchased(const SaleButton::SaleCompletedEvent&) {
    // The finished buttons go back to the pool before the list is built again.
    RefreshSalesButtons(true);
}

void SalesMenu::Toggle() {
    platform::GameObject* self = gameObject();
    self->SetActive(!self->activeSelf());
}

void SalesMenu::Clean() {
    if (messageBus && subscribed_) messageBus->UnSubscribe<SaleButton::SaleCompletedEvent, &SalesMenu::OnSalePurchased>(this);
    subscribed_ = false;
}

}  // namespace corebase
