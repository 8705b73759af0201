/*
 * Builds a checkbox's two icon looks as paused tweens and hands them to the radio button, on the
 * first Show only. The sprite is looked up each time a tween's callback runs, so the provider and
 * icon in place at that moment are used.
 */
#include "presentation/kit/CheckboxButton.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace presentation {

void CheckboxButton::Inject(kernel::DiContainer& container) {
    RadioButton::Inject(container);
    _assetProvider = container.TryResolve<IAssetProvider>();
}

void CheckboxButton::Show() {
    gameObject()->SetActive(true);
    if (_isInitialized) return;
    _isInitialized = true;
    SetSelectedTween(IconTween(kOnIcon));
    SetDeselectedTween(IconTween(kOffIcon));
}

void CheckboxButton::Hide() { gameObject()->SetActive(false); }

platform::Tween CheckboxButton::IconTween(const char* spriteName) {
    platform::Ref<CheckboxButton> self = this;
    platform::Sequence sequence = platform::Tweens::MakeSequence();
    sequence.AppendCallback([self, spriteName] {
        // The tween can run after the button or its icon is gone; it then does nothing.
        CheckboxButton* me = self.Get();
        platform::Image* image = me ? me->icon.Get() : nullptr;
        if (!image) return;
        platform::Sprite* sprite =
            me->_assetProvider ? me->_assetProvider->ProvideResourceByName<platform::Sprite>(spriteName) : nullptr;
        if (sprite)
            image->SetSprite(sprite->name());
        else
            platform::Log::Error(std::string("CheckboxButton: no sprite ") + spriteName);
    });
    // Paused so that building both looks changes no icon, and kept after finishing because each
    // look is played again on later changes.
    sequence.Pause();
    sequence.SetAutoKill(false);
    return sequence;
}

}  // namespace presentation
