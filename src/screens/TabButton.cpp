#include "screens/TabButton.h"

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

void TabButton::ResetSharedColors() {
    _frameColors.clear();
    _isStaticInitialized = false;
}

void TabButton::Show() {
    gameObject()->SetActive(true);
    if (!_isStaticInitialized && _gameStaticModel && _colorLibrary) {
        _isStaticInitialized = true;
        for (size_t i = 0; i < _gameStaticModel->farms.size(); ++i)
            _frameColors.push_back(_colorLibrary->GetAssociatedColor("tab" + std::to_string(i)));
    }
    if (!farmModel) return;
    const int typeIndex = farmModel->staticModel->type_index;
    if (typeIndex >= 0 && static_cast<size_t>(typeIndex) < _frameColors.size()) {
        const platform::Color& color = _frameColors[static_cast<size_t>(typeIndex)];
        if (auto* f = frame.Get()) f->SetColor(color);
        if (auto* tween = buttonTween.Get()) {
            tween->SetOriginalColor(color);
            if (auto* tweenFrame = tween->frame.Get()) tweenFrame->gameObject()->transform.localScale = {1, 1, 1};
        }
    }
    if (auto* i = icon.Get()) {
        const std::string spriteName = farmModel->staticModel->icon + "_flat";
        auto* sprite = _assetProvider ? _assetProvider->ProvideResourceByName<platform::Sprite>(spriteName) : nullptr;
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
