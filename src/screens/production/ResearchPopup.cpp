/*
 * Runs the research popup of a farm: a scrolling list of tier headers, research rows and manager
 * rows, with tabs for the farm and the research mode. The popup chooses the farm and gives the
 * scroller that farm, a click callback and a pointer to the mode; the scroller flattens the
 * researches into cells and fills rows as the list asks for them. Clicks come back to the popup,
 * which upgrades through FarmSystem and then refreshes rows and prices. Farm, callback and mode
 * must be set before the scroller is shown, since rows copy them while being filled. Scroll
 * positions are kept per farm type across openings.
 */
#include "screens/production/ResearchPopup.h"

#include "game/GameController.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameModel.h"
#include "kernel/di/InjectionSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/tween/Tween.h"
#include "screens/production/FarmTabs.h"
#include "world/map/MapSystem.h"

namespace quorvanta {

namespace {

// One copy serves all the mode tabs. The loaded flag tells colours read from the library apart
// from default ones.
struct ModeTabColors {
    bool loaded = false;
    platform::Color selected, deselected;
};

ModeTabColors& ModeColors() {
    static ModeTabColors colors;
    return colors;
}

// A recycled row gets the scene's collaborators on its first use.
template <typename Row>
void InjectRowOnce(Row& row) {
    if (row.isInjected) return;
    row.isInjected = true;
    if (auto container = kernel::InjectionSystem::Container()) container->InjectGameObject(*row.gameObject());
}

}  // namespace

// The list.

void ResearchesScroller::Deserialize(platform::SceneFields& fields) {
    fields.Ref("scroller", scroller);
    fields.Ref("researchCellViewPrefab", researchCellViewPrefab);
    fields.Ref("managerResearchCellViewPrefab", managerResearchCellViewPrefab);
    fields.Ref("researchTierCellViewPrefab", researchTierCellViewPrefab);
}

void ResearchesScroller::Inject(kernel::DiContainer& container) {
    // Only the raw pointer is kept, so the controller must have another owner that outlives this
    // scroller.
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
    _gameStaticModel = container.TryResolve<GameStaticModel>();
}

std::shared_ptr<ResearchTierStaticModel> ResearchesScroller::Tier(int tier) const {
    // Tiers are looked up by their number as text, so tier 3 is asked for as "3". Without a static
    // model the result is null.
    return _gameStaticModel ? _gameStaticModel->GetResearchTier(std::to_string(tier)) : nullptr;
}

void ResearchesScroller::Show() {
    gameObject()->SetActive(true);
    auto* list = scroller.Get();
    if (list) list->SetDelegate(this);
    // The two vectors run in parallel and must be filled together. For a TIER cell the second
    // holds the tier number, for the other kinds the index into the farm's researches. Researches
    // of tiers 1, 1, 2 give the cells TIER, RESEARCH, RESEARCH, TIER, RESEARCH with the values 1,
    // 0, 1, 2, 2.
    _cellTypes.clear();
    _researchIndexes.clear();
    if (_farmModel) {
        int runningTier = 0;
        for (size_t i = 0; i < _farmModel->researches.size(); ++i) {
            const ResearchModel& research = _farmModel->researches[i];
            // A header appears only when the tier rises above the highest seen so far, starting
            // from 0. The researches therefore have to be sorted by tier: with tiers 2, 1 the
            // second one would get no header of its own.
            if (research.tier() > runningTier) {
                _cellTypes.push_back(eCellType::TIER);
                _researchIndexes.push_back(research.tier());
                runningTier = research.tier();
            }
            _cellTypes.push_back(research.templateId() == FarmSystem::MANAGER_RESEARCH_ID ? eCellType::MANAGER_RESEARCH
                                                                                           : eCellType::RESEARCH);
            _researchIndexes.push_back(static_cast<int>(i));
        }
        // Taken at the moment the rows are built, so Update reacts only to levels gained after
        // that.
        _previousResearchLevelsCount = _farmModel->researchLevelsCount;
    }
    // Reload comes last, because the list takes its cell count and sizes from the vectors filled
    // above.
    if (list) list->ReloadData(_startingScrollPosition);
}

void ResearchesScroller::Hide() {
    gameObject()->SetActive(false);
    // The callback is dropped along with the farm, so each opening has to set it again before
    // Show.
    _clickCallback = nullptr;
    _farmModel = nullptr;
    _cellTypes.clear();
    _researchIndexes.clear();
    if (auto* list = scroller.Get()) list->ClearAll();
}

template <typename Row>
std::vector<Row*> ResearchesScroller::Visible() const {
    // Gathers the rows on screen that are of the wanted class and active. Asking for the base
    // class returns headers, researches and managers alike. The template's body lives in this
    // source file, so its callers must too.
    std::vector<Row*> rows;
    if (auto* list = scroller.Get())
        for (auto* cell : list->VisibleCells())
            if (auto* row = dynamic_cast<Row*>(cell); row && row->active) rows.push_back(row);
    return rows;
}

void ResearchesScroller::Update() {
    if (!_farmModel) return;
    // Tier states depend on the farm's total of research levels, so they are refreshed only when
    // that count changes. Prices and buttons below are checked on every call.
    if (_farmModel->researchLevelsCount != _previousResearchLevelsCount) {
        _previousResearchLevelsCount = _farmModel->researchLevelsCount;
        for (auto* row : Visible<ResearchRowBase>()) row->RefreshTierState();
    }
    // RefreshPrice reports whether it dealt with the row; on false the button is refreshed
    // separately. Manager rows have no price step here and go straight to the button.
    for (auto* row : Visible<ResearchCellView>())
        if (!row->RefreshPrice()) row->RefreshButton();
    for (auto* row : Visible<ManagerResearchCellView>()) row->RefreshButton();
}

void ResearchesScroller::RefreshResearchPrices() {
    for (auto* row : Visible<ResearchCellView>()) row->ForceRefreshPrice();
}

void ResearchesScroller::RefreshResearchRequired() {
    // Only rows that still report a required research are touched. The popup calls this after a
    // manager upgrade, which may have met that requirement.
    for (auto* row : Visible<ResearchCellView>())
        if (row->requiresResearch()) row->RefreshButton();
}

float ResearchesScroller::NormalizedScrollPosition() const {
    auto* list = scroller.Get();
    return list ? list->NormalizedScrollPosition() : 0;
}

void ResearchesScroller::SetNormalizedScrollPosition(float position) {
    if (auto* list = scroller.Get()) list->SetNormalizedScrollPosition(position);
}

int ResearchesScroller::GetNumberOfCells(platform::UiScrollList&) { return static_cast<int>(_cellTypes.size()); }

float ResearchesScroller::GetCellViewSize(platform::UiScrollList&, int dataIndex) {
    // The negative test must come before the cast, because a negative index turned into size_t
    // becomes a huge number.
    if (dataIndex < 0 || static_cast<size_t>(dataIndex) >= _cellTypes.size()) return 0;
    switch (_cellTypes[static_cast<size_t>(dataIndex)]) {
        case eCellType::TIER: return kTierHeight;
        case eCellType::RESEARCH: return kResearchHeight;
        case eCellType::MANAGER_RESEARCH: return kManagerHeight;
    }
    return 0;
}

platform::UiScrollCell* ResearchesScroller::GetCellView(platform::UiScrollList& list, int dataIndex, int cellIndex) {
    // Returning null for a missing farm or an index out of range also protects the two vector
    // reads below.
    if (!_farmModel || dataIndex < 0 || static_cast<size_t>(dataIndex) >= _cellTypes.size()) return nullptr;
    const eCellType type = _cellTypes[static_cast<size_t>(dataIndex)];
    const int value = _researchIndexes[static_cast<size_t>(dataIndex)];
    ResearchRowBase* row = nullptr;
    switch (type) {
        // The casts rely on each prefab carrying a row class derived from ResearchRowBase. A null
        // cell stays null through the cast and is caught below.
        case eCellType::TIER: row = static_cast<ResearchRowBase*>(list.GetCellView(researchTierCellViewPrefab.Get())); break;
        case eCellType::RESEARCH: row = static_cast<ResearchRowBase*>(list.GetCellView(researchCellViewPrefab.Get())); break;
        case eCellType::MANAGER_RESEARCH:
            row = static_cast<ResearchRowBase*>(list.GetCellView(managerResearchCellViewPrefab.Get()));
            break;
    }
    if (!row) return nullptr;
    // Injection comes before any setter or Show, so the row has its collaborators by the time it
    // draws.
    InjectRowOnce(*row);
    row->gameObject()->SetName("Cell " + std::to_string(dataIndex));
    row->cellIndex = cellIndex;
    row->dataIndex = dataIndex;
    row->SetClickCallback(_clickCallback);
    row->SetFarmModel(_farmModel);
    if (type == eCellType::TIER) {
        // Clears the research a recycled row may still hold. It also makes the popup's click
        // handler ignore headers, as that handler returns when there is no research.
        row->SetResearchModel(nullptr);
        row->SetResearchTierStaticModel(Tier(value));
    } else {
        ResearchModel& research = _farmModel->researches[static_cast<size_t>(value)];
        // The row keeps the address of an element in the farm's researches, so that container must
        // not reallocate while rows are shown.
        row->SetResearchModel(&research);
        row->SetResearchTierStaticModel(Tier(research.tier()));
    }
    // The row receives a pointer to the mode, not a copy, so a change of mode needs only a price
    // refresh and no new rows.
    if (auto* research = dynamic_cast<ResearchCellView*>(row)) research->researchMode = researchMode;
    row->Show();
    return row;
}

// Mode tabs.

void ResearchModeTabButton::ResetSharedColors() { ModeColors() = ModeTabColors{}; }

void ResearchModeTabButton::Deserialize(platform::SceneFields& fields) {
    RadioButton::Deserialize(fields);
    fields.Ref("frame", frame);
    fields.Ref("buttonTween", buttonTween);
}

void ResearchModeTabButton::Inject(kernel::DiContainer& container) {
    RadioButton::Inject(container);
    _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
}

void ResearchModeTabButton::Paint(bool selected) {
    const platform::Color& color = selected ? ModeColors().selected : ModeColors().deselected;
    if (auto* f = frame.Get()) {
        f->SetColor(color);
        f->gameObject()->transform.localScale = {1, 1, 1};
    }
    // The tween is given the same colour as its original, so that it does not bring back the
    // colour of the previous state.
    if (auto* tween = buttonTween.Get()) tween->SetOriginalColor(color);
}

void ResearchModeTabButton::Show() {
    gameObject()->SetActive(true);
    ModeTabColors& colors = ModeColors();
    // Without a colour library the flag stays false, and a later Show tries again.
    if (!colors.loaded && _colorLibrary) {
        colors.loaded = true;
        colors.selected = _colorLibrary->GetAssociatedColor("researchModeTabButtonSelected");
        colors.deselected = _colorLibrary->GetAssociatedColor("researchModeTabButtonDeselected");
    }
    // The sequences are built once per tab, however often it is shown.
    if (_tweensMade) return;
    _tweensMade = true;
    platform::Ref<ResearchModeTabButton> self = this;
    auto make = [self](bool selected) {
        platform::Sequence s = platform::Tweens::MakeSequence();
        // Paint looks the colours up when the sequence runs, not when it is built, so reloaded
        // colours need no new sequences. The tab is fetched through its Ref in case it no longer
        // exists.
        s.AppendCallback([self, selected] {
            if (auto* b = self.Get()) b->Paint(selected);
        });
        // Without auto kill a sequence can be played again at each selection, and the pause keeps
        // it from running as soon as it is made.
        s.SetAutoKill(false);
        s.Pause();
        return s;
    };
    SetSelectedTween(make(true));
    SetDeselectedTween(make(false));
}

// The popup.

void ResearchPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.Ref("topFrame", topFrame);
    fields.Ref("researchesScroller", researchesScroller);
    fields.Ref("tabsLayout", tabsLayout);
    fields.RefList("farmTabs", farmTabs);
    fields.RefList("researchModeTabButtons", researchModeTabButtons);
}

void ResearchPopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    if (auto f = container.TryResolve<FarmSystem>()) _farmSystem = f.get();
    if (auto m = container.TryResolve<MapSystem>()) _mapSystem = m.get();
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
    _preferences = container.TryResolve<platform::IPreferenceStore>();
    // The mode chosen last is read back here, with 0 as the default when nothing has been stored.
    if (_preferences) _researchMode = _preferences->GetInt(KEY_RESEARCH_MODE, 0);
}

void ResearchPopup::SetModel(const std::any& model) {
    // The cast matches the exact type only: a model holding anything but a FarmModel* leaves the
    // farm null, and the opening then falls back to the last farm shown.
    const auto* farm = std::any_cast<FarmModel*>(&model);
    _farmModel = farm ? *farm : nullptr;
}

void ResearchPopup::OnInAnimationStart() {
    // The positions only grow to match the number of farms, so those stored in earlier openings
    // survive.
    const size_t farms = _farmSystem ? _farmSystem->modelManager.models.size() : 0;
    while (_tabScrollPositions.size() < farms) _tabScrollPositions.push_back(0);
    if (_farmModel) {
        _lastTypeIndex = _farmModel->staticModel->type_index;
    } else {
        // Opened without a farm, the popup returns to the last farm type shown, and to type 0 if
        // that one has no model.
        _farmModel = _farmSystem ? _farmSystem->GetModel(_lastTypeIndex) : nullptr;
        if (!_farmModel) {
            _lastTypeIndex = 0;
            _farmModel = _farmSystem ? _farmSystem->GetModel(0) : nullptr;
        }
    }
    ShowFarmTabs(farmTabs, _farmSystem, _farmModel, this, &ResearchPopup::OnTabButtonClick);
    if (auto* list = researchesScroller.Get()) {
        // Mode pointer, start position and callback must all be in place before Refresh, which
        // shows the list and so fills the rows.
        list->researchMode = &_researchMode;
        const size_t at = static_cast<size_t>(_lastTypeIndex);
        // The position is stored by farm type: with positions 0, 0, 0.4 a farm of type 2 opens at
        // 0.4. An index outside the vector opens at 0.
        list->SetStartingScrollPosition(at < _tabScrollPositions.size() ? _tabScrollPositions[at] : 0);
        platform::Ref<ResearchPopup> self = this;
        list->SetClickCallback([self](ResearchRowBase& row) {
            if (auto* popup = self.Get()) popup->OnResearchCellViewClick(row);
        });
    }
    Refresh();
    for (size_t i = 0; i < researchModeTabButtons.size(); ++i) {
        auto* tab = researchModeTabButtons[i].Get();
        if (!tab) continue;
        tab->SetIndex(static_cast<int>(i));
        platform::Ref<ResearchPopup> self = this;
        tab->SetRadioButtonCallback([self](presentation::RadioButton* button) {
            if (auto* popup = self.Get(); popup && button) popup->OnResearchModeTabButton(*button);
        });
        tab->Show();
    }
    // Runs after the loop, because selecting a tab needs the index and the tweens set up there.
    SetResearchMode(_researchMode);
    if (_farmModel) platform::Log::Info("ResearchPopup: shown for the farm " + std::to_string(_farmModel->id()));
}

void ResearchPopup::Refresh() {
    auto* list = researchesScroller.Get();
    if (!list) return;
    list->SetFarmModel(_farmModel);
    list->Show();
    SelectFarmTab(farmTabs, _farmModel);
}

void ResearchPopup::StoreScrollPosition() {
    // A negative type index becomes a huge size_t and fails the bounds test, so nothing is
    // written.
    const size_t at = static_cast<size_t>(_lastTypeIndex);
    if (auto* list = researchesScroller.Get(); list && at < _tabScrollPositions.size())
        _tabScrollPositions[at] = list->NormalizedScrollPosition();
}

void ResearchPopup::OnTabButtonClick(TabButton& tab) {
    if (!tab.farmModel) return;
    // Must come before _lastTypeIndex changes, or the old farm's position would be stored under
    // the new farm's type.
    StoreScrollPosition();
    _lastTypeIndex = tab.farmModel->staticModel->type_index;
    _farmModel = tab.farmModel;
    Refresh();
    const size_t at = static_cast<size_t>(_lastTypeIndex);
    const float position = at < _tabScrollPositions.size() ? _tabScrollPositions[at] : 0;
    if (auto* list = researchesScroller.Get()) {
        list->SetStartingScrollPosition(position);
        // Refresh has just reloaded the list with the previous start position, so the new one must
        // also be applied to the live list. Setting the start position alone would show only at
        // the next reload.
        list->SetNormalizedScrollPosition(position);
    }
}

void ResearchPopup::OnResearchModeTabButton(presentation::RadioButton& button) { SetResearchMode(button.index); }

void ResearchPopup::SetResearchMode(int mode) {
    // Stored before the prices are refreshed, since the rows read this very field through their
    // pointer. If no tab has this index, all of them end up deselected.
    _researchMode = mode;
    if (_preferences) _preferences->SetInt(KEY_RESEARCH_MODE, mode);
    for (auto& t : researchModeTabButtons)
        if (auto* tab = t.Get()) {
            if (tab->index == mode)
                tab->Select();
            else
                tab->Deselect();
        }
    if (auto* list = researchesScroller.Get()) list->RefreshResearchPrices();
}

void ResearchPopup::OnResearchCellViewClick(ResearchRowBase& row) {
    auto* list = researchesScroller.Get();
    // Header rows stop here, as they carry no research.
    if (!list || !_farmModel || !_farmSystem || !row.active || !row.researchModel) return;
    if (row.dataIndex < 0 || static_cast<size_t>(row.dataIndex) >= list->cellTypes().size()) return;
    switch (list->CellType(row.dataIndex)) {
        case ResearchesScroller::eCellType::RESEARCH: {
            auto* research = dynamic_cast<ResearchCellView*>(&row);
            if (!research) return;
            // Read before the upgrade, which can raise it. A rise from 2 to 3 refreshes the
            // laboratory on the map, while a further level within tier 2 does not.
            const int highestTier = _farmModel->researchHighestTier;
            // The number of levels comes from the row's levelsEarned, whereas a manager is
            // upgraded by exactly one. A refused upgrade returns before any refresh or effect.
            if (!_farmSystem->UpgradeResearch(*_farmModel, *row.researchModel, research->levelsEarned)) return;
            research->Refresh();
            research->ShowUpgradeFx();
            if (_farmModel->researchHighestTier > highestTier && _mapSystem) _mapSystem->RefreshMapLaboratory(*_farmModel);
            break;
        }
        case ResearchesScroller::eCellType::MANAGER_RESEARCH: {
            auto* manager = dynamic_cast<ManagerResearchCellView*>(&row);
            if (!manager || !_farmSystem->UpgradeResearch(*_farmModel, *row.researchModel, 1)) return;
            manager->Refresh();
            manager->ShowUpgradeFx();
            list->RefreshResearchRequired();
            break;
        }
        case ResearchesScroller::eCellType::TIER: return;
    }
    // The money fell: every visible price is measured again.
    list->RefreshResearchPrices();
}

void ResearchPopup::ResetAllScrollHistory() {
    // Entries go to 0 but are not removed, so the vector keeps its size. Together with the type
    // index this makes the next opening without a farm start at type 0, scrolled to position 0.
    for (float& p : _tabScrollPositions) p = 0;
    _lastTypeIndex = 0;
}

void ResearchPopup::ResetScrollHistory(int typeIndex) {
    if (typeIndex >= 0 && static_cast<size_t>(typeIndex) < _tabScrollPositions.size())
        _tabScrollPositions[static_cast<size_t>(typeIndex)] = 0;
}

void ResearchPopup::OnOutAnimationStart() {
    if (_gameController) _gameController->RefreshQuestProgress();
    // Forgetting the farm means the next opening uses a newly set model or the last type index.
    // Storing the position still works, as it needs only that index and the list.
    _farmModel = nullptr;
    StoreScrollPosition();
}

void ResearchPopup::OnOutAnimationFinish() {
    // The list is cleared only once the closing animation ends, so the rows stay visible during it
    // and the scroll position could still be read at its start.
    if (auto* list = researchesScroller.Get()) list->Hide();
}

}  // namespace quorvanta
