#pragma once
// The prize panel ("GachaPanel"): given the prizes of a draw, a purchase or
// a chest, it lays out one icon with its amount per resource prize in its
// grid and a preview of a won character under its character placeholder,
// seen by its preview camera; when closed it destroys what it created and
// runs the actions registered for the close.
//
//   panel->Setup(prizes);          // builds a view per prize, in order
//   panel->Show();                 // OnShow: camera on, close actions reset
//   panel->OnClose([] { ... });    // register after the show
//   ...
//   panel->OnClose();              // close button, background, back key
//
// Prizes of a kind without a builder (NONE, ITEMS, SKINS) show nothing and
// are logged. A panel hidden some other way tears down as it starts hiding.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/GachaRecords.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "presentation/PopupMenu.h"

namespace corebase {

class IGameDynamicModel;
class IGameStaticModel;

class GachaPanel : public presentation::PopupMenu {
public:
    static constexpr const char* kMenuName = "GachaPanel";

    GachaPanel();

    std::shared_ptr<IGameDynamicModel> model;
    std::shared_ptr<IGameStaticModel> staticModel;
    std::vector<GachaPrizesModel> prizes;
    std::map<GachaType, std::function<void(const GachaPrizesModel&)>> creationFunctions;
    std::vector<platform::Ref<platform::GameObject>> iconsCreated;
    platform::Ref<platform::GameObject> createdCharacter;
    platform::Ref<platform::GameObject> iconsGrid;
    platform::Ref<platform::Camera> previewCamera;
    platform::Ref<platform::GameObject> characterPlaceHolder;
    platform::GameObject* IconGachaView = nullptr;       // template
    platform::GameObject* CharacterGachaView = nullptr;  // template
    std::function<void()> onCloseEvent;

    void Deserialize(platform::SceneFields& fields) override;
    void Awake() override;
    void Inject(kernel::DiContainer& container) override;

    void Setup(const std::vector<GachaPrizesModel>& newPrizes);
    void OnShow();
    void OnClose(std::function<void()> action);
    void OnClose();

    void OnInAnimationStart() override { OnShow(); }
    void OnOutAnimationStart() override { TearDown(); }
    void OnPopupBackgroundClick() override { OnClose(); }
    void OnNativeBackButtonClick() override { OnClose(); }

private:
    void CreateIcon(const GachaPrizesModel& prize);
    void CreateCharacter(const GachaPrizesModel& prize);
    void TearDown();
};

}  // namespace corebase
