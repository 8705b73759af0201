#pragma once
// An earlier main menu on the back stack and the model it showed when it was left.
#include <any>

#include "platform/scene/Object.h"

namespace presentation {

class BasicMenu;

struct LastMainMenuModel {
    platform::Ref<BasicMenu> menu;
    std::any model;
};

}  // namespace presentation
