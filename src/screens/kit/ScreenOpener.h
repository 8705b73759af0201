#pragma once
// Opens the game's screens by their menu names, as the HUD's buttons and the
// other screens do: the menu provider gets the menu (loading its menu scene
// when needed), the caller's preparation runs on it, and it shows: a popup
// over what is open, any other menu as the main menu. A name the menu
// settings do not list is a screen the game does not have yet; its stand-in
// logs what it would show ("#SCREENS# would show <name>", with what it would
// be about) and nothing opens.
#include <functional>
#include <string>

#include "platform/scene/Object.h"
#include "presentation/BasicMenu.h"
#include "presentation/MenuProvider.h"

namespace quorvanta {

class ScreenOpener {
public:
    static constexpr const char* kStandInTag = "#SCREENS# would show ";

    void SetProvider(presentation::MenuProvider* provider) { provider_ = provider; }
    presentation::MenuProvider* provider() const { return provider_.Get(); }

    // Whether the game has a screen of that name.
    bool Exists(const std::string& menuName) const;
    // Shows the named screen (as T, after `prepare`); false when it does not
    // exist (its stand-in line logged with `about`) or there is no provider.
    template <typename T = presentation::BasicMenu>
    bool Open(const std::string& menuName, std::function<void(T&)> prepare = {}, const std::string& about = {}) {
        auto* provider = provider_.Get();
        if (!provider || !Exists(menuName)) {
            WouldShow(menuName, about);
            return false;
        }
        provider->GetMenu<T>(menuName, [prepare](T* menu) {
            if (!menu) return;
            if (prepare) prepare(*menu);
            ShowMenu(*menu);
        });
        return true;
    }

    // The stand-in's line for a screen the game does not have yet.
    static void WouldShow(const std::string& menuName, const std::string& about = {});
    // A popup shows; any other menu becomes the main menu.
    static void ShowMenu(presentation::BasicMenu& menu);

private:
    platform::Ref<presentation::MenuProvider> provider_;
};

}  // namespace quorvanta
