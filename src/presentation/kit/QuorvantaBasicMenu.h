#pragma once
// The game's main-menu base: the back key leads to the menu named in
// `backToMenu` (made the main menu, added to the history), or, when none is
// named, to the quit question.
#include <string>

#include "platform/scene/Object.h"
#include "presentation/BasicMenu.h"
#include "presentation/MenuProvider.h"

namespace presentation {

class QuorvantaBasicMenu : public BasicMenu {
public:
    std::string backToMenu;
    platform::Ref<MenuProvider> _menuProvider;
    std::string closeSound;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnNativeBackButtonClick() override;
    void QuitGameAlert();
};

}  // namespace presentation
