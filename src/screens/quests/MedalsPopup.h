/*
 * Declares the medal screen as three linked classes: the popup refers to a scroller, and the
 * scroller refers to a scroll list and to one medal cell. The scroller is also the list's
 * delegate, so the list asks it by data index how many rows there are, how high each is and which
 * cell shows it. The row count comes from `dataList_`, so a change of that vector has to be
 * followed by a reload of the list.
 */
#pragma once
// The player's medals ("MedalsPopup"): a recycling list of every medal of the
// running game model, locked ones with a hint of the event that awards them
// (262 high), achieved ones with their level, their bonus per level and a
// check mark on the reached level (336 high). Texts are of sheet "EVENTS".
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiScrollList.h"
#include "screens/kit/ListCells.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace quorvanta {

class GameController;
class MedalModel;
struct IdleEventStaticModel;

// Locked and achieved medals share this cell type and its identifier, so a recycled cell may still
// carry the look of the other state. Each of the two setters has to undo what the other one
// switched on.
class MedalCellView : public InjectedCell {
public:
    static constexpr const char* kIdentifier = "MEDAL";

    platform::Ref<platform::Image> _icon;
    platform::Ref<platform::Label> _nameLabel, _descriptionLabel, _levelLabel, _bonusDescLabel;
    std::vector<platform::Ref<platform::Label>> _bonusLabels;
    std::vector<platform::Ref<platform::GameObject>> _checkObjects;
    platform::Ref<platform::GameObject> _objectivesParent, _levelParent;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;

    MedalCellView() : InjectedCell(kIdentifier) {}
    void Deserialize(platform::SceneFields& fields) override;
    void InjectCell(kernel::DiContainer& container) override;

    void Show(const MedalModel& medal, const IdleEventStaticModel& event);
    void SetViewAsLocked(const MedalModel& medal, const IdleEventStaticModel& event);
    void SetViewAsAchieved(const MedalModel& medal, const IdleEventStaticModel& event);
    void SetMedalValues(const MedalModel& medal);
    std::string GetDescriptionAchievement(const IdleEventStaticModel& event) const;
};

class MedalsScroller : public platform::Component, public kernel::IInjectable, public platform::IScrollListDelegate {
public:
    // Row heights by state: three achieved and two locked medals take 3 * 336 + 2 * 262 = 1532,
    // before any spacing of the list.
    static constexpr float kAchievedSize = 336;
    static constexpr float kLockedSize = 262;

    platform::Ref<platform::UiScrollList> list;
    platform::Ref<MedalCellView> medalCell;
    GameController* _gameController = nullptr;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Show();
    void Hide();
    size_t count() const { return dataList_.size(); }

    int GetNumberOfCells(platform::UiScrollList&) override { return static_cast<int>(dataList_.size()); }
    float GetCellViewSize(platform::UiScrollList& list, int dataIndex) override;
    platform::UiScrollCell* GetCellView(platform::UiScrollList& list, int dataIndex, int cellIndex) override;

private:
    // Shared ownership keeps the listed medals alive while the list can still ask for their rows.
    std::vector<std::shared_ptr<MedalModel>> dataList_;
    kernel::DiContainer* _container = nullptr;
};

class MedalsPopup : public presentation::QuorvantaBasicPopup {
public:
    static constexpr const char* kMenuName = "MedalsPopup";
    platform::Ref<MedalsScroller> medalsScroller;

    void Deserialize(platform::SceneFields& fields) override;
    void OnPopupInAnimationStart() override;
    void OnOutAnimationFinish() override;
    void Refresh();
};

}  // namespace quorvanta
