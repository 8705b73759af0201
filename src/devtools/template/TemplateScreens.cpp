/*
 * Fills the level list from pooled row views and answers the screens' buttons.
 * LevelMenu::Initialize builds the rows, becomes the list's delegate and looks up the view pool
 * before it reloads the list, because the list then asks back through GetNumberOfCells,
 * GetCellViewSize and GetCellView. A row that scrolls out comes back through OnCellVisibility, and
 * its view returns to that same pool. The video button does something only once
 * MainMenu::Initialize has found the video system.
 */
#include "devtools/template/TemplateScreens.h"

#include "kernel/KernelSettings.h"
#include "kernel/di/Context.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiNotifications.h"
#include "presentation/mvc/GenericPooledController.h"
#include "presentation/mvc/PooledByTypeController.h"
#include "services/VideoAdSystem.h"

namespace devtools {

void LevelCellView::Deserialize(platform::SceneFields& fields) {
    fields.Ref("text", text);
    cellIdentifier = fields.String("cellIdentifier", cellIdentifier);
}

void LevelCellView::Inject(kernel::DiContainer& container) { _kernel = container.TryResolve<kernel::Kernel>(); }

void LevelCellView::Show(const std::shared_ptr<LevelData>& model) {
    if (auto* label = text.Get()) label->text = model ? model->text : std::string();
}

void LevelCellView::OnCellViewClick() {
    // The injected kernel wins; a view that got none falls back to the global instance. Without a
    // kernel or its settings the tap does nothing.
    kernel::Kernel* k = _kernel ? _kernel.get() : kernel::Kernel::instance();
    if (!k || !k->settings) return;
    k->EnterScene(k->settings->GetSceneById(2), nullptr);
}

void LevelMenu::Deserialize(platform::SceneFields& fields) {
    BasicMenu::Deserialize(fields);
    fields.Ref("scroller", scroller);
}

void LevelMenu::Initialize() {
    // The row list doubles as the mark of a finished set-up, so a second call neither adds another
    // listener nor moves the list back to its top.
    if (_dataList) return;
    auto* list = scroller.Get();
    if (list) list->SetDelegate(this);
    _dataList = std::make_unique<std::vector<std::shared_ptr<LevelData>>>();
    for (int i = 0; i < kRows; ++i) {
        auto row = std::make_shared<LevelData>();
        row->text = "Level " + std::to_string(i);
        _dataList->push_back(std::move(row));
    }
    if (auto container = FindSceneContainer(this))
        if (auto byType = container->TryResolve<presentation::PooledByTypeController>()) {
            // The pointer and the Ref beside it name the same pool; the other methods test the Ref
            // before they use the pointer.
            cellController_ = byType->FindPool("LevelCellView");
            cellControllerOwner_ = cellController_;
        }
    if (!list) return;
    // A row leaving the view gives its pooled view back.
    list->cellViewVisibilityChanged.AddListener(this, [this](platform::UiScrollCell* cell) { OnCellVisibility(cell); });
    list->ReloadData(0);
}

int LevelMenu::GetNumberOfCells(platform::UiScrollList&) { return _dataList ? static_cast<int>(_dataList->size()) : 0; }

float LevelMenu::GetCellViewSize(platform::UiScrollList&, int) { return 100; }

platform::UiScrollCell* LevelMenu::GetCellView(platform::UiScrollList&, int dataIndex, int cellIndex) {
    // The index is checked against the rows, so -1 or 1000 gives no cell, as does a missing pool.
    if (!_dataList || dataIndex < 0 || dataIndex >= static_cast<int>(_dataList->size()) || !cellControllerOwner_)
        return nullptr;
    auto* view = dynamic_cast<LevelCellView*>(cellController_->Show((*_dataList)[dataIndex]));
    if (!view) return nullptr;
    // A view reused from the pool may already carry its cell, so one is added only when the object
    // has none.
    auto* cell = view->gameObject()->GetComponent<platform::UiScrollCell>();
    if (!cell) cell = view->gameObject()->AddComponent<platform::UiScrollCell>();
    view->dataIndex = cell->dataIndex = dataIndex;
    view->cellIndex = cell->cellIndex = cellIndex;
    view->gameObject()->SetName("Cell " + std::to_string(dataIndex));
    return cell;
}

void LevelMenu::OnCellVisibility(platform::UiScrollCell* cell) {
    // The event also reports cells that turn visible; those are active and must keep their view.
    if (!cell || cell->active || !cellControllerOwner_) return;
    auto* view = cell->gameObject()->GetComponent<LevelCellView>();
    if (!view) return;
    view->active = false;
    cellController_->FreeView(static_cast<presentation::IUpdatableView<>*>(view));
}

namespace ui {

void MainMenu::Initialize() {
    if (_container) return;
    _container = FindSceneContainer(this);
    if (_container) _videoAdSystem = _container->TryResolve<services::VideoAdSystem>();
}

void MainMenu::OnVideoAdsButtonClick() {
    if (_videoAdSystem) _videoAdSystem->ShowVideo("MAIN_MENU", nullptr);
}

}  // namespace ui

void UINotificationController::OnGameEvent(const std::string& gameEvent) {
    if (gameEvent != "Notification") return;
    platform::UiNotificationQueue::Show({"Notification", 5, true, "", "Quick notification \n 5 seconds lifetime"});
}

}  // namespace devtools
