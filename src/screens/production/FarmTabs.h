#pragma once
// The farm tabs of the production popups: one tab per owned farm (none with
// a single farm), each calling the popup's tab handler, the shown farm's tab
// selected.
#include <vector>

#include "game/model/FarmSystem.h"
#include "platform/scene/Object.h"
#include "screens/TabButton.h"

namespace quorvanta {

template <typename Popup>
void ShowFarmTabs(std::vector<platform::Ref<TabButton>>& tabs, FarmSystem* farms, FarmModel* shown, Popup* popup,
                  void (Popup::*onClick)(TabButton&)) {
    const size_t count = farms ? farms->modelManager.models.size() : 0;
    for (size_t i = 0; i < tabs.size(); ++i) {
        TabButton* tab = tabs[i].Get();
        if (!tab) continue;
        FarmModel* farm = count > 1 && i < count ? farms->GetModel(static_cast<int>(i)) : nullptr;
        if (!farm) {
            tab->Hide();
            continue;
        }
        tab->SetFarmModel(farm);
        tab->SetIndex(static_cast<int>(i));
        platform::Ref<Popup> self = popup;
        tab->SetRadioButtonCallback([self, onClick](presentation::RadioButton* button) {
            Popup* p = self.Get();
            auto* t = dynamic_cast<TabButton*>(button);
            if (p && t) (p->*onClick)(*t);
        });
        tab->Show();
    }
    (void)shown;
}

inline void SelectFarmTab(std::vector<platform::Ref<TabButton>>& tabs, FarmModel* shown) {
    for (auto& t : tabs)
        if (TabButton* tab = t.Get(); tab && tab->farmModel) {
            if (tab->farmModel == shown)
                tab->Select();
            else
                tab->Deselect();
        }
}

}  // namespace quorvanta
