/*
 * Reads the installers' scene references and binds what they point to in the container. For each
 * installer, Deserialize must run before InstallBindings, which binds the objects those fields
 * hold. References pass through Present first, so a missing one costs a log line and its own
 * binding, not the rest. UISettings is the exception: it is built here from a settings asset.
 */
#include "presentation/MenuInstallers.h"

#include <nlohmann/json.hpp>

#include "kernel/IMenuController.h"
#include "platform/assets/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"
#include "presentation/FilteredInputModule.h"
#include "presentation/MenuController.h"
#include "presentation/MenuProvider.h"
#include "presentation/PopupBackground.h"
#include "presentation/UISettings.h"

namespace presentation {
namespace {

// The message names the installer, its object and the field, as in "#DI# DIUIInstaller on 'Root'
// has no menuController". The caller must skip the binding on false.
template <typename T>
bool Present(const platform::Ref<T>& ref, const char* installer, const platform::Component& self,
             const char* field) {
    if (ref) return true;
    platform::Log::Error(std::string("#DI# ") + installer + " on '" + self.name() + "' has no " + field);
    return false;
}

}  // namespace

void DIUIInstaller::Deserialize(platform::SceneFields& fields) {
    settings = fields.String("settings", settings);
    fields.Ref("menuController", menuController);
}

void DIUIInstaller::InstallBindings(kernel::DiContainer& container) {
    // A missing or malformed asset is logged by the reader; the defaults stand in for it.
    auto json = platform::Content::ReadSettings(platform::Engine::Current().contentRoot(), settings);
    // Bound in every case, so code that resolves UISettings from this container need not depend on
    // the asset being there.
    container.Bind<UISettings>().FromInstance(
        std::make_shared<UISettings>(json ? UISettings::FromJson(*json) : UISettings{}));
    // Both types lead to the same controller object, so the kernel closes the very menus the
    // presentation layer opened.
    if (Present(menuController, "DIUIInstaller", *this, "menuController"))
        container.Bind<MenuController, kernel::IMenuController>()
            .FromInstance(menuController.Get())
            .AsSingle();
}

void DISceneUIInstaller::Deserialize(platform::SceneFields& fields) {
    fields.Ref("menuProvider", menuProvider);
    fields.Ref("popupBackground", popupBackground);
}

// The two references are checked apart: without a provider the background is still bound.
void DISceneUIInstaller::InstallBindings(kernel::DiContainer& container) {
    if (Present(menuProvider, "DISceneUIInstaller", *this, "menuProvider"))
        container.Bind<MenuProvider>().FromInstance(menuProvider.Get()).AsSingle();
    if (Present(popupBackground, "DISceneUIInstaller", *this, "popupBackground"))
        container.Bind<PopupBackground>().FromInstance(popupBackground.Get()).AsSingle();
}

void DIEventSystemInstaller::Deserialize(platform::SceneFields& fields) {
    fields.Ref("inputModule", inputModule);
}

void DIEventSystemInstaller::InstallBindings(kernel::DiContainer& container) {
    if (Present(inputModule, "DIEventSystemInstaller", *this, "inputModule"))
        container.Bind<FilteredInputModule>().FromInstance(inputModule.Get()).AsSingle();
}

}  // namespace presentation
