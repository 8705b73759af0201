#pragma once
// The research popup ("ResearchPopup"): the researches of one farm grouped
// under tier headers, the manager research as a larger row, farm tabs, and
// two mode tabs (0: one level per purchase, 1: as many levels as the money
// covers; kept under the preference "ResearchMode" for every farm and across
// runs). The list remembers per farm where it was scrolled while the game
// runs. The HUD opens it with no farm (the farm shown last, else farm 0), a
// tap on a laboratory for that farm.
//
// After every purchase all visible rows price themselves again (a purchase
// changes the money every bundle was measured against).
#include <memory>
#include <vector>

#include "game/model/GameStaticModel.h"
#include "game/screens/FarmPopups.h"
#include "platform/device/PreferenceStore.h"
#include "platform/ui/UiScrollList.h"
#include "presentation/kit/QuorvantaBasicPopup.h"
#include "presentation/kit/QuorvantaButtonTween.h"
#include "presentation/kit/RadioButton.h"
#include "screens/TabButton.h"
#include "screens/production/ResearchRows.h"

namespace quorvanta {

class FarmSystem;
class GameController;
class MapSystem;

class ResearchesScroller : public platform::Component, public kernel::IInjectable, public platform::IScrollListDelegate {
public:
    enum class eCellType { TIER = 0, RESEARCH = 1, MANAGER_RESEARCH = 2 };
    static constexpr float kTierHeight = 80.0f;
    static constexpr float kResearchHeight = 212.0f;
    static constexpr float kManagerHeight = 313.61f;

    platform::Ref<platform::UiScrollList> scroller;
    platform::Ref<ResearchCellView> researchCellViewPrefab;
    platform::Ref<ManagerResearchCellView> managerResearchCellViewPrefab;
    platform::Ref<ResearchTierCellView> researchTierCellViewPrefab;
    GameController* _gameController = nullptr;
    std::shared_ptr<GameStaticModel> _gameStaticModel;
    // The popup's research mode, handed to every research row.
    const int* researchMode = nullptr;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Update() override;

    void SetFarmModel(FarmModel* farm) { _farmModel = farm; }
    FarmModel* farmModel() const { return _farmModel; }
    void SetClickCallback(ResearchRowBase::ClickCallback callback) { _clickCallback = std::move(callback); }
    void SetStartingScrollPosition(float position) { _startingScrollPosition = position; }
    void Show();
    void Hide();
    void RefreshResearchPrices();
    void RefreshResearchRequired();
    float NormalizedScrollPosition() const;
    void SetNormalizedScrollPosition(float position);

    const std::vector<eCellType>& cellTypes() const { return _cellTypes; }
    const std::vector<int>& researchIndexes() const { return _researchIndexes; }
    eCellType CellType(int dataIndex) const { return _cellTypes[static_cast<size_t>(dataIndex)]; }
    // The tier record of a tier number (its decimal text is the key).
    std::shared_ptr<ResearchTierStaticModel> Tier(int tier) const;

    int GetNumberOfCells(platform::UiScrollList& list) override;
    float GetCellViewSize(platform::UiScrollList& list, int dataIndex) override;
    platform::UiScrollCell* GetCellView(platform::UiScrollList& list, int dataIndex, int cellIndex) override;

private:
    template <typename Row>
    std::vector<Row*> Visible() const;

    ResearchRowBase::ClickCallback _clickCallback;
    FarmModel* _farmModel = nullptr;
    std::vector<eCellType> _cellTypes;
    std::vector<int> _researchIndexes;
    int _previousResearchLevelsCount = 0;
    float _startingScrollPosition = 0;
};

class ResearchModeTabButton : public presentation::RadioButton {
public:
    platform::Ref<platform::Image> frame;
    platform::Ref<presentation::QuorvantaButtonTween> buttonTween;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Show();
    void Hide() { gameObject()->SetActive(false); }
    static void ResetSharedColors();

private:
    void Paint(bool selected);
    bool _tweensMade = false;
};

class ResearchPopup : public presentation::QuorvantaBasicPopup, public IResearchPopup {
public:
    static constexpr const char* KEY_RESEARCH_MODE = "ResearchMode";

    platform::Ref<platform::Image> topFrame;
    platform::Ref<ResearchesScroller> researchesScroller;
    platform::Ref<platform::GameObject> tabsLayout;
    std::vector<platform::Ref<TabButton>> farmTabs;
    std::vector<platform::Ref<ResearchModeTabButton>> researchModeTabButtons;
    FarmSystem* _farmSystem = nullptr;
    MapSystem* _mapSystem = nullptr;
    GameController* _gameController = nullptr;
    std::shared_ptr<platform::IPreferenceStore> _preferences;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnInAnimationStart() override;
    void OnOutAnimationStart() override;
    void OnOutAnimationFinish() override;

    // The map's laboratory tap, and the HUD through SetModel (a FarmModel* or nothing).
    void SetFarmModel(FarmModel& farm) override { _farmModel = &farm; }
    void SetModel(const std::any& model) override;
    void Show() override { QuorvantaBasicPopup::Show(); }

    void ResetAllScrollHistory();
    void ResetScrollHistory(int typeIndex);
    void OnTabButtonClick(TabButton& tab);
    void OnResearchModeTabButton(presentation::RadioButton& button);
    void SetResearchMode(int mode);
    void OnResearchCellViewClick(ResearchRowBase& row);
    void Refresh();

    int researchMode() const { return _researchMode; }
    FarmModel* farmModel() const { return _farmModel; }
    const std::vector<float>& tabScrollPositions() const { return _tabScrollPositions; }
    int lastTypeIndex() const { return _lastTypeIndex; }

private:
    void StoreScrollPosition();

    FarmModel* _farmModel = nullptr;
    std::vector<float> _tabScrollPositions;
    int _lastTypeIndex = 0;
    int _researchMode = 0;
};

}  // namespace quorvanta
