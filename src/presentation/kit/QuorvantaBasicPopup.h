#pragma once
// The game's popup base: plays "ui_menu_open" when it starts showing and
// "ui_menu_close" when it starts hiding, or the popup's own sounds when set.
#include <memory>
#include <string>

#include "presentation/PopupMenu.h"
#include "presentation/kit/IUISoundPlayer.h"

namespace presentation {

class QuorvantaBasicPopup : public PopupMenu {
public:
    static constexpr const char* kDefaultOpenSound = "ui_menu_open";
    static constexpr const char* kDefaultCloseSound = "ui_menu_close";

    std::shared_ptr<IUISoundPlayer> _musicSystem;
    std::string openSound;
    std::string closeSound;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnPopupInAnimationStart() override;
    void OnPopupOutAnimationStart() override;
};

}  // namespace presentation
