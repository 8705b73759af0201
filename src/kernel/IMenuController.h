#pragma once
// What the kernel needs of the menu controller when it clears the user
// interface between scenes; the menu controller implements it.
namespace kernel {

class IMenuController {
public:
    virtual ~IMenuController() = default;
    // Closes every popup at once, keeping the current menu.
    virtual void CloseAllPopupsNow() = 0;
    // Closes every popup and the current menu at once.
    virtual void CloseAllNow() = 0;
};

}  // namespace kernel
