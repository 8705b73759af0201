/*
 * Builds a view for each prize it can show and takes them all down again on closing. Setup picks a
 * builder by prize type, and the builders record their copies in iconsCreated and
 * createdCharacter. TearDown uses those records to destroy the copies, then runs the close
 * actions. It is reached from OnClose and from the start of the hide animation, so it has to cope
 * with being run twice.
 */
#include "screens/gacha/GachaPanel.h"

#include <utility>

#include "data/IGameDynamicModel.h"
#include "data/IGameStaticModel.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"
#include "platform/scene/Templates.h"
#include "screens/gacha/GachaPrizeViews.h"

namespace corebase {
namespace {

// Every child of `parent` moved to its scene's root, so that destroying what
// the panel made leaves nothing of it in the panel.
void DetachChildren(platform::GameObject* parent) {
    // Each pass unparents the last child, which lowers the count until the loop ends.
    if (!parent) return;
    while (parent->childCount() > 0) parent->GetChild(parent->childCount() - 1)->SetParent(nullptr);
}

void DestroyObject(platform::GameObject* object) {
    if (object) platform::Engine::Current().Destroy(object);
}

}  // namespace

// The builders capture this panel, so a copied map would still build into the original one.
GachaPanel::GachaPanel() {
    creationFunctions[GachaType::RESOURCES] = [this](const GachaPrizesModel& prize) { CreateIcon(prize); };
    creationFunctions[GachaType::CHARACTERS] = [this](const GachaPrizesModel& prize) { CreateCharacter(prize); };
}

void GachaPanel::Deserialize(platform::SceneFields& fields) {
    PopupMenu::Deserialize(fields);
    fields.Ref("iconsGrid", iconsGrid);
    fields.Ref("previewCamera", previewCamera);
    fields.Ref("characterPlaceHolder", characterPlaceHolder);
    platform::Templates::Read(fields, "IconGachaView", [this](platform::GameObject* t) { IconGachaView = t; });
    platform::Templates::Read(fields, "CharacterGachaView",
                              [this](platform::GameObject* t) { CharacterGachaView = t; });
}

void GachaPanel::Awake() {
    PopupMenu::Awake();
    if (auto* camera = previewCamera.Get()) camera->SetEnabled(false);
}

void GachaPanel::Inject(kernel::DiContainer& container) {
    PopupMenu::Inject(container);
    model = container.TryResolve<IGameDynamicModel>("localplayer");
    staticModel = container.TryResolve<IGameStaticModel>();
}

void GachaPanel::Setup(const std::vector<GachaPrizesModel>& newPrizes) {
    prizes = newPrizes;
    for (const GachaPrizesModel& prize : prizes) {
        // Looked up with find, as operator[] would add an empty entry for an unknown type. One
        // prize without a builder does not stop the rest.
        auto builder = creationFunctions.find(prize.Type());
        if (builder == creationFunctions.end() || !builder->second) {
            platform::Log::Warning("#Gacha# the panel shows no prize of type " + prize.type + " (" + prize.json + ")");
            continue;
        }
        builder->second(prize);
    }
}

void GachaPanel::CreateIcon(const GachaPrizesModel& prize) {
    platform::GameObject* copy = platform::Templates::Instantiate(IconGachaView, iconsGrid.Get());
    if (!copy) return;
    // The member IconGachaView hides the class of the same name, hence the qualified name. The
    // copy is recorded even without a view component, so TearDown still destroys it.
    if (auto* view = copy->GetComponent<corebase::IconGachaView>()) view->Setup(prize);
    iconsCreated.emplace_back(copy);
}

void GachaPanel::CreateCharacter(const GachaPrizesModel& prize) {
    platform::GameObject* copy = platform::Templates::Instantiate(CharacterGachaView, characterPlaceHolder.Get());
    if (!copy) return;
    if (auto* view = copy->GetComponent<corebase::CharacterGachaView>()) view->Setup(prize);
    createdCharacter = copy;
}

void GachaPanel::OnShow() {
    if (auto* camera = previewCamera.Get()) camera->SetEnabled(true);
    // Replaces whatever was registered before the show, so close actions have to be added
    // afterwards.
    onCloseEvent = [] {};
}

void GachaPanel::OnClose(std::function<void()> action) {
    if (!action) return;
    if (!onCloseEvent) {
        onCloseEvent = std::move(action);
        return;
    }
    // Wraps the old chain and the new action in one function: registering A, B and C runs them in
    // that order. Null actions were turned away above, since calling an empty function throws.
    onCloseEvent = [first = std::move(onCloseEvent), then = std::move(action)] {
        first();
        then();
    };
}

void GachaPanel::OnClose() {
    TearDown();
    Hide();
}

void GachaPanel::TearDown() {
    if (auto* camera = previewCamera.Get()) camera->SetEnabled(false);
    DetachChildren(characterPlaceHolder.Get());
    DestroyObject(createdCharacter.Get());
    createdCharacter = nullptr;
    DetachChildren(iconsGrid.Get());
    for (auto& icon : iconsCreated) DestroyObject(icon.Get());
    iconsCreated.clear();
    prizes.clear();
    // Taken out and cleared before the call, so a second TearDown, or an action that closes the
    // panel again, does not run the actions twice. They run once the views and prizes are gone.
    auto actions = std::move(onCloseEvent);
    onCloseEvent = nullptr;
    if (actions) actions();
}

}  // namespace corebase
