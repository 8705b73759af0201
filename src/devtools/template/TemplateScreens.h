#pragma once
// The template game's sample screens: the level list (a thousand rows drawn
// from pooled cell views in a recycling scroll list, every row entering the
// scene with id 2 when tapped), the main menu with its video button, an
// empty settings popup, an empty immediate-mode screen, and the component
// that turns the UI package's "Notification" game event into an on-screen
// notification. Their scenes call Initialize and the click handlers.
#include <memory>
#include <string>
#include <vector>

#include "devtools/SceneContainers.h"
#include "kernel/Kernel.h"
#include "kernel/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiScrollList.h"
#include "presentation/BasicMenu.h"
#include "presentation/PopupMenu.h"
#include "presentation/mvc/IModel.h"
#include "presentation/mvc/View.h"

namespace platform {
class Label;
}
namespace presentation {
class GenericPooledController;
}
namespace services {
class VideoAdSystem;
}

namespace devtools {

class LevelData : public presentation::IModel {
public:
    std::string Id() const override { return id_; }
    void SetId(std::string id) override { id_ = std::move(id); }
    std::string text;

private:
    std::string id_;
};

// A pooled view of one row; its object also carries the UiScrollCell the list places.
class LevelCellView : public presentation::View<LevelData>, public kernel::IInjectable {
public:
    platform::Ref<platform::Label> text;
    std::shared_ptr<kernel::Kernel> _kernel;
    std::string cellIdentifier;
    int cellIndex = 0;
    int dataIndex = 0;
    bool active = false;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    // Enters the scene with id 2, behind the kernel's default loading screen.
    void OnCellViewClick();
    void RefreshCellView() {}

protected:
    void Show(const std::shared_ptr<LevelData>& model) override;
};

class LevelMenu : public presentation::BasicMenu, public platform::IScrollListDelegate {
public:
    static constexpr int kRows = 1000;
    platform::Ref<platform::UiScrollList> scroller;

    void Deserialize(platform::SceneFields& fields) override;
    // Once per screen object: the rows, the list's delegate and cell pool, the list at its top.
    void Initialize();

    int GetNumberOfCells(platform::UiScrollList& list) override;
    float GetCellViewSize(platform::UiScrollList& list, int dataIndex) override;
    platform::UiScrollCell* GetCellView(platform::UiScrollList& list, int dataIndex, int cellIndex) override;

    const std::vector<std::shared_ptr<LevelData>>* dataList() const { return _dataList.get(); }

private:
    void OnCellVisibility(platform::UiScrollCell* cell);
    std::unique_ptr<std::vector<std::shared_ptr<LevelData>>> _dataList;
    presentation::GenericPooledController* cellController_ = nullptr;
    platform::Ref<platform::Component> cellControllerOwner_;
};

namespace ui {

class MainMenu : public presentation::BasicMenu {
public:
    // Once: the scene's container and its video system.
    void Initialize();
    void OnVideoAdsButtonClick();
    void OnSalesButtonClicked() {}

    std::shared_ptr<kernel::DiContainer> _container;
    std::shared_ptr<services::VideoAdSystem> _videoAdSystem;
};

}  // namespace ui

class SettingsMenu : public presentation::PopupMenu {};

// An immediate-mode screen that draws nothing.
class GameTemplateMenu : public platform::Component {
public:
    void OnGUI() {}
};

class UINotificationController : public platform::Component {
public:
    // "Notification" shows the template's quick notification for 5 seconds.
    void OnGameEvent(const std::string& gameEvent);
};

}  // namespace devtools
