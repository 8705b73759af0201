#pragma once
// A radio button that shows its state with an icon: selected shows the
// sprite "icon_control_on", deselected "icon_control_off".
#include <memory>

#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/RadioButton.h"

namespace presentation {

class CheckboxButton : public RadioButton {
public:
    static constexpr const char* kOnIcon = "icon_control_on";
    static constexpr const char* kOffIcon = "icon_control_off";

    std::shared_ptr<IAssetProvider> _assetProvider;

    void Inject(kernel::DiContainer& container) override;
    // Activates the button; the first time, makes its selected and deselected looks.
    void Show();
    void Hide();

private:
    platform::Tween IconTween(const char* spriteName);
    bool _isInitialized = false;
};

}  // namespace presentation
