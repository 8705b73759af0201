/*
 * Builds two parallel lists from the quest group, one with the kind of each row and one with its
 * index, and answers a recycling scroll list from them. The index depends on the kind: a position
 * among the player's held quests for an open row, a position in the template's quest list for a
 * finished one. The popup gives the scroller its claim callback and shows it as the opening
 * animation starts, then empties it when the closing animation ends. The banner menu works apart
 * from both and restarts its hide timer on each request.
 */
#include "screens/quests/ChallengesPopup.h"

#include "game/model/LocalQuestModel.h"
#include "liveops/QuestsWarehouses.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "screens/quests/RewardFlights.h"

namespace quorvanta {

// ---- the list ----------------------------------------------------------------

void ChallengesScroller::Deserialize(platform::SceneFields& fields) {
    fields.Ref("list", list);
    fields.Ref("challengeCell", challengeCell);
    fields.Ref("completedCell", completedCell);
}

void ChallengesScroller::Inject(kernel::DiContainer& container) {
    _questsGroupsWarehouse = container.TryResolve<corebase::IWarehouse<corebase::QuestGroup>>();
    _gameStaticModel = container.TryResolve<corebase::IGameStaticModel>();
    // Kept as a raw pointer for TakeCell, which needs it whenever the list asks for a cell, so the
    // container has to outlive this scroller's use of it.
    _container = &container;
}

void ChallengesScroller::Show() {
    gameObject()->SetActive(true);
    auto* scroll = list.Get();
    if (scroll) scroll->SetDelegate(this);
    _questGroup = _questsGroupsWarehouse
                      ? _questsGroupsWarehouse->Find(std::string_view(LocalQuestModel::CHALLENGE_GROUP))
                      : nullptr;
    // The two lists are filled in step, so entry i of one belongs to entry i of the other. They
    // are cleared even when no group is found, which leaves an empty list.
    _cellTypes.clear();
    _challengeIndexes.clear();
    if (_questGroup && _questGroup->Template) {
        // The conditional yields a temporary copy, which the const reference keeps alive to the
        // end of the block. Without player data it is empty, and every group below then counts as
        // finished.
        const auto& held = _questGroup->Data ? _questGroup->Data->quests : std::vector<std::string>{};
        const auto& all = _questGroup->Template->quests;
        auto templateOf = [&](const std::string& questId) -> const corebase::QuestStaticModel* {
            auto it = _questGroup->Quests.find(questId);
            return it != _questGroup->Quests.end() && it->second ? it->second->Template.get() : nullptr;
        };
        // Open rows wait here until the loop ends. With groups 0, 1 and 2 and only group 1 open,
        // the rows become finished 0, finished 2, open 1.
        std::vector<int> open;
        for (int group = 0; group < _questGroup->Template->groups_count; ++group) {
            int found = -1;
            // The search stops at the first match, so of several held quests in one group the
            // earliest in the player's list is shown.
            for (size_t j = 0; j < held.size() && found < 0; ++j)
                if (const auto* t = templateOf(held[j]); t && t->group_id == group) found = static_cast<int>(j);
            if (found >= 0) {
                open.push_back(found);
                continue;
            }
            // A finished group shows its last challenge: the one before the first of a later group.
            int last = static_cast<int>(all.size()) - 1;
            // This relies on the template listing its quests in group order. With group ids 0, 0,
            // 1, 1, 2 and group 1 finished, the scan stops at k = 4 and last is 3. The final group
            // finds no later one and keeps the last index. An empty list gives -1, which
            // GetCellView turns into a null model.
            for (size_t k = 0; k < all.size(); ++k) {
                auto definition = _gameStaticModel ? _gameStaticModel->GetQuest(all[k]) : nullptr;
                if (definition && definition->group_id > group) {
                    last = static_cast<int>(k) - 1;
                    break;
                }
            }
            _cellTypes.push_back(eCellType::COMPLETED);
            _challengeIndexes.push_back(last);
        }
        for (int j : open) {
            _cellTypes.push_back(eCellType::CHALLENGE);
            _challengeIndexes.push_back(j);
        }
    }
    if (scroll) scroll->ReloadData(0);
}

// The callback is dropped along with the rows, so the owner has to set it again before the next
// Show.
void ChallengesScroller::Hide() {
    gameObject()->SetActive(false);
    _cellTypes.clear();
    _challengeIndexes.clear();
    _questGroup.reset();
    claimCallback_ = {};
}

void ChallengesScroller::Update() {
    auto* scroll = list.Get();
    if (!scroll) return;
    for (auto* cell : scroll->VisibleCells())
        if (auto* challenge = dynamic_cast<ChallengeWidget*>(cell)) challenge->RefreshProgress();
}

float ChallengesScroller::GetCellViewSize(platform::UiScrollList&, int dataIndex) {
    // An index out of range gets the size of an open challenge.
    const bool completed = dataIndex >= 0 && dataIndex < static_cast<int>(_cellTypes.size()) &&
                           _cellTypes[static_cast<size_t>(dataIndex)] == eCellType::COMPLETED;
    return completed ? kCompletedCellSize : kChallengeCellSize;
}

platform::UiScrollCell* ChallengesScroller::GetCellView(platform::UiScrollList& scroll, int dataIndex, int cellIndex) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_cellTypes.size()) || !_questGroup) return nullptr;
    const int index = _challengeIndexes[static_cast<size_t>(dataIndex)];
    if (_cellTypes[static_cast<size_t>(dataIndex)] == eCellType::CHALLENGE) {
        auto* cell = TakeCell(scroll, challengeCell.Get(), dataIndex, cellIndex, _container);
        if (!cell) return nullptr;
        const auto& held = _questGroup->Data->quests;
        auto it = _questGroup->Quests.find(held.at(static_cast<size_t>(index)));
        // Cells are recycled and may have shown another row, so group, quest and callback are all
        // set again before Show.
        cell->SetQuestGroup(_questGroup);
        cell->SetQuestModel(it == _questGroup->Quests.end() ? nullptr : it->second);
        cell->SetClaimCallback(claimCallback_);
        cell->Show();
        return cell;
    }
    auto* cell = TakeCell(scroll, completedCell.Get(), dataIndex, cellIndex, _container);
    if (!cell) return nullptr;
    const auto& all = _questGroup->Template->quests;
    cell->SetQuestStaticModel(index >= 0 && index < static_cast<int>(all.size()) && _gameStaticModel
                                  ? _gameStaticModel->GetQuest(all[static_cast<size_t>(index)])
                                  : nullptr);
    cell->Show();
    return cell;
}

// ---- the popup ---------------------------------------------------------------

void ChallengesPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.Ref("challengesScroller", challengesScroller);
}

void ChallengesPopup::OnPopupInAnimationStart() {
    QuorvantaBasicPopup::OnPopupInAnimationStart();
    ChallengesScroller* scroller = challengesScroller.Get();
    if (!scroller) return;
    platform::Ref<ChallengesPopup> self = this;
    // The callback must be set before Show, because GetCellView copies it into each open cell it
    // fills. It holds a Ref, so a popup that is gone by then is skipped.
    scroller->SetClaimCallback([self] {
        if (auto* popup = self.Get()) popup->Hide();
    });
    scroller->Show();
}

void ChallengesPopup::OnOutAnimationFinish() {
    QuorvantaBasicPopup::OnOutAnimationFinish();
    // Waiting for the end of the animation keeps the rows in place while the popup moves out.
    if (auto* scroller = challengesScroller.Get()) scroller->Hide();
}

// ---- the banner --------------------------------------------------------------

void ChallengeNotificationMenu::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicMenu::Deserialize(fields);
    openSound = fields.String("openSound", openSound);
    fields.Ref("title", title);
    fields.Ref("rankIcon", rankIcon);
}

void ChallengeNotificationMenu::Inject(kernel::DiContainer& container) {
    QuorvantaBasicMenu::Inject(container);
    _musicSystem = container.TryResolve<presentation::IUISoundPlayer>();
    _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
}

void ChallengeNotificationMenu::SetModel(const std::any& model) {
    // The pointer form of any_cast gives null instead of throwing, so an empty model or one of
    // another type, even a long, shows the banner as available.
    if (const int* tier = std::any_cast<int>(&model)) ShowAsCompleted(*tier);
    else ShowAsAvailable();
}

void ChallengeNotificationMenu::ShowAsCompleted(int tier) {
    // Tier 3 gives "icon_emblem_3". Having a value here is also what marks the banner as completed
    // when its text and colour are chosen.
    _rankIcon = "icon_emblem_" + std::to_string(tier);
    ShowBanner();
}

void ChallengeNotificationMenu::ShowAsAvailable() {
    _rankIcon.reset();
    ShowBanner();
}

void ChallengeNotificationMenu::ShowBanner() {
    // The old timer is stopped first so that it cannot cut a renewed banner short: asked at 0 s
    // and again at 2 s, the banner hides at 5 s, not 3 s.
    StopRoutine(autoHide_);
    // A banner already on screen only reruns the start hook, which replays the sound and updates
    // text, colour and icon.
    if (isVisible()) OnInAnimationStart();
    else Show();
    if (gameObject()->activeInHierarchy()) autoHide_ = StartRoutine(WaitAndHide());
}

void ChallengeNotificationMenu::OnInAnimationStart() {
    QuorvantaBasicMenu::OnInAnimationStart();
    if (_musicSystem) _musicSystem->PlayUISound(openSound.empty() ? "ui_menu_open" : openSound, "");
    struct BannerColours {
        bool loaded = false;
        platform::Color available, completed;
    };
    static BannerColours colours;
    // The colours are shared by all instances. Until a library is available the flag stays false,
    // so a later showing tries again.
    if (!colours.loaded && _colorLibrary) {
        colours.available = _colorLibrary->GetAssociatedColor("challengeNotificationMenuAvailable");
        colours.completed = _colorLibrary->GetAssociatedColor("challengeNotificationMenuCompleted");
        colours.loaded = true;
    }
    if (auto* t = title.Get()) {
        t->SetText(SheetText(_rankIcon ? "UI_CHALLENGE_NOTIFICATION_MENU_COMPLETED" : "UI_CHALLENGE_NOTIFICATION_MENU_AVAILABLE",
                             "UI"));
        t->SetColor(_rankIcon ? colours.completed : colours.available);
    }
    ShowSprite(rankIcon.Get(), _assetProvider.get(), _rankIcon.value_or(DEFAULT_RANK_ICON));
}

platform::Routine ChallengeNotificationMenu::WaitAndHide() {
    co_await platform::WaitSeconds(AUTO_HIDE_SECONDS);
    Hide();
}

}  // namespace quorvanta
