#pragma once
// The quest's two marks: the quest sign (a pending and a completed look, one
// shown at a time) and the quest bubble, a menu that shows a text and an
// icon and hides itself 3 s after it was last asked to show; asked while its
// parent is hidden, it hides again at once and waits for nothing.
#include "platform/core/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "presentation/kit/QuorvantaBasicMenu.h"

namespace quorvanta {

class QuestSign : public platform::Component {
public:
    platform::Ref<platform::GameObject> questPendingObject;
    platform::Ref<platform::GameObject> questCompletedObject;

    void Deserialize(platform::SceneFields& fields) override;
    void SetQuestAsCompleted();
    void SetQuestAsPending();
};

class QuestInfoWidget : public presentation::QuorvantaBasicMenu {
public:
    static constexpr float AUTO_HIDE_SECONDS = 3;

    platform::Ref<platform::Label> label;
    platform::Ref<platform::Image> icon;

    void Deserialize(platform::SceneFields& fields) override;
    void ShowInfo(const std::string& text, const std::string& spriteName);
    bool isWaitingToHide() const { return autoHide_.IsRunning(); }

private:
    platform::Routine WaitAndHide();
    platform::RoutineHandle autoHide_;
};

}  // namespace quorvanta
