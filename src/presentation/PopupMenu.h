#pragma once
// Base of every popup. The popup joins the menu controller's queue when its
// show animation starts and leaves it when its hide animation starts (its
// element's in-start and out-start; scene data may also bind
// "OnPopupInAnimationStart" and "OnPopupOutAnimationStart", which then change
// nothing more); the shared dimming background follows the top popup. A
// background tap or the back key hides it, unless the input filter is on.
#include "presentation/BasicMenu.h"

namespace presentation {

class FilteredInputModule;
class PopupBackground;

class PopupMenu : public BasicMenu {
public:
    bool showPopupBackground = true;

    void Deserialize(platform::SceneFields& fields) override;
    // Listens to its element's in-start and out-start, before the screen's own hooks run.
    void Awake() override;
    void Inject(kernel::DiContainer& container) override;

    void OnNativeBackButtonClick() override { OnPopupBackgroundClick(); }
    // Hides the popup unless the input filter is enabled.
    virtual void OnPopupBackgroundClick();

    virtual void OnPopupInAnimationStart();
    virtual void OnPopupOutAnimationStart();
    // What the element's in-start and out-start run (and the scene methods of
    // those names): each hook once per show, however many of them are bound.
    void PopupInAnimationStarted();
    void PopupOutAnimationStarted();
    bool isInPopupQueue() const { return _inQueue; }


    PopupBackground* popupBackground() const;
    FilteredInputModule* filteredInputModule() const;

protected:
    platform::Ref<PopupBackground> _popupBackground;
    platform::Ref<FilteredInputModule> _filteredInputModule;

private:
    bool _inQueue = false;
};

}  // namespace presentation
