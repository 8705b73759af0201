/*
 * Keeps the menus awaited from one scene as a list in which AddMenuToShow never repeats a name, so
 * several requests for one menu gather their callbacks on a single entry.
 */
#include "presentation/MenuSceneLoadModel.h"

namespace presentation {

MenuLoadModel* MenuSceneLoadModel::GetMenuToShow(const std::string& menuName) {
    for (auto& m : menusToShow)
        if (m.menuName == menuName) return &m;
    return nullptr;
}

MenuLoadModel& MenuSceneLoadModel::AddMenuToShow(const std::string& menuName) {
    if (MenuLoadModel* existing = GetMenuToShow(menuName)) return *existing;
    // Growing the vector may move its entries, so references handed out earlier must not be used
    // after this.
    menusToShow.push_back({menuName, nullptr, {}});
    return menusToShow.back();
}

MenuLoadModel& MenuSceneLoadModel::AddMenuToShow(const std::string& menuName,
                                                 MenuLoadModel::UIElementLoaded callback) {
    MenuLoadModel& menu = AddMenuToShow(menuName);
    if (callback) menu.uiElementLoadedCallback.push_back(std::move(callback));
    return menu;
}

}  // namespace presentation
