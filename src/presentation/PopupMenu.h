#pragma once
// Base of every popup. The popup joins the menu controller's queue when its
// show animation starts and leaves it when its hide animation starts (scene
// data binds "OnPopupInAnimationStart" and "OnPopupOutAnimationStart" to its
// element's in-start and out-start); the shared dimming background follows
// the top popup. A background tap or the back key hides it, unless the input
// filter is on.
#include "presentation/BasicMenu.h"

namespace presentation {

class FilteredInputModule;
class PopupBackground;

class PopupMenu : public BasicMenu {
public:
    bool showPopupBackground = true;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;

    void OnNativeBackButtonClick() override { OnPopupBackgroundClick(); }
    // Hides the popup unless the input filter is enabled.
    virtual void OnPopupBackgroundClick();

    virtual void OnPopupInAnimationStart();
    virtual void OnPopupOutAnimationStart();

    PopupBackground* popupBackground() const;
    FilteredInputModule* filteredInputModule() const;

protected:
    platform::Ref<PopupBackground> _popupBackground;
    platform::Ref<FilteredInputModule> _filteredInputModule;
};

}  // namespace presentation
