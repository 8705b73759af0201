#pragma once
// The dimming background shared by every popup. It sits directly under the top
// popup (sorting order one less) and hands a tap on it to that popup's
// OnPopupBackgroundClick. The tap callback is installed one frame after a
// refresh, so the tap that opened a popup cannot also close it, and dropped as
// soon as the background starts hiding. Scene data binds the background
// button's click to "OnButtonClick" and its element's out-start to
// "OnPopupBackgroundOutAnimationStart".
#include <functional>

#include "platform/core/Routine.h"
#include "presentation/BasicMenu.h"

namespace presentation {

class PopupBackground : public BasicMenu {
public:
    using OnBackgroundClick = std::function<void()>;

    // Follows the top popup: hidden without one (or when it wants no
    // background), else shown under it with its click callback.
    void Refresh();
    void SetSortingOrder(int sortingOrder);
    void SetCallback(OnBackgroundClick callback);
    void OnButtonClick();
    void OnPopupBackgroundOutAnimationStart();

    bool hasClickCallback() const { return static_cast<bool>(_backgroundClick); }

private:
    platform::Routine WaitAndSetCallback(OnBackgroundClick callback);
    platform::RoutineHandle _waitAndSetCallbackRoutine;
    OnBackgroundClick _backgroundClick;
};

}  // namespace presentation
