/*
 * Fills a farm tab from the farm model it has been given. Show first makes sure the colour list
 * held by the current engine is filled, then paints frame, icon and label. Hide drops the farm
 * model, so a hidden tab needs SetFarmModel again before Show can paint it.
 */
#include "screens/TabButton.h"

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"

namespace quorvanta {

void TabButton::Deserialize(platform::SceneFields& fields) {
    RadioButton::Deserialize(fields);
    fields.Ref("frame", frame);
    fields.Ref("buttonTween", buttonTween);
}

void TabButton::Inject(kernel::DiContainer& container) {
    RadioButton::Inject(container);
    _gameStaticModel = container.TryResolve<GameStaticModel>();
    _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
}

namespace {

// What the tabs of one engine share: the farm types' frame colours, filled once.
struct TabButtonStatics {
    std::vector<platform::Color> _frameColors;
    bool _isStaticInitialized = false;
};

TabButtonStatics* SharedStatics() {
    auto* engine = platform::Engine::TryCurrent();
    return engine ? &engine->Service<TabButtonStatics>() : nullptr;
}

}  // namespace

const std::vector<platform::Color>& TabButton::frameColors() {
    // The empty list gives callers a valid reference when there is no engine, so their range check
    // fails and they skip the colour.
    static const std::vector<platform::Color> none;
    auto* shared = SharedStatics();
    return shared ? shared->_frameColors : none;
}

void TabButton::Show() {
    gameObject()->SetActive(true);
    auto* shared = SharedStatics();
    // The flag stays false while a service or the engine is missing, so a later Show tries again.
    if (shared && !shared->_isStaticInitialized && _gameStaticModel && _colorLibrary) {
        shared->_isStaticInitialized = true;
        for (size_t i = 0; i < _gameStaticModel->farms.size(); ++i)
            shared->_frameColors.push_back(_colorLibrary->GetAssociatedColor("tab" + std::to_string(i)));
    }
    const std::vector<platform::Color>& frameColors = TabButton::frameColors();
    if (!farmModel) return;
    const int typeIndex = farmModel->staticModel->type_index;
    // The list follows the order of the farms, so type 2 takes the colour "tab2". A type outside
    // the list keeps the old frame colour but still gets its icon and label.
    if (typeIndex >= 0 && static_cast<size_t>(typeIndex) < frameColors.size()) {
        const platform::Color& color = frameColors[static_cast<size_t>(typeIndex)];
        if (auto* f = frame.Get()) f->SetColor(color);
        if (auto* tween = buttonTween.Get()) {
            tween->SetOriginalColor(color);
            if (auto* tweenFrame = tween->frame.Get()) tweenFrame->gameObject()->transform.localScale = {1, 1, 1};
        }
    }
    if (auto* i = icon.Get()) {
        const std::string spriteName = farmModel->staticModel->icon + "_flat";
        auto* sprite = _assetProvider ? _assetProvider->ProvideResourceByName<platform::Sprite>(spriteName) : nullptr;
        // Without a loaded sprite the image is given the plain name, such as "corn_flat" for the
        // icon "corn".
        i->SetSprite(sprite ? sprite->name() : spriteName);
    }
    if (auto* l = label.Get())
        l->SetText(platform::LocalizationService::Get().GetText("FARM_TYPE_" + std::to_string(typeIndex), "FARMS"));
}

void TabButton::Hide() {
    farmModel = nullptr;
    gameObject()->SetActive(false);
}

}  // namespace quorvanta
