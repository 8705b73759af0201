#pragma once
// Scrolls an image down endlessly: once started, each frame the image sits at
// its start x and z with y = minus the scroll, and the scroll advances by
// ScrollSpeed per second, wrapped by jumpOffset (a seamless tile).
#include "platform/core/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

namespace presentation {

class ScrollingEffectMgr : public platform::Component {
public:
    platform::Ref<platform::Image> image;
    float ScrollSpeed = 1;
    float jumpOffset = 1;

    void Deserialize(platform::SceneFields& fields) override;
    void Awake() override;
    void StartAnimation();

private:
    platform::Routine Scroll();
    platform::Ref<platform::GameObject> _imageRectTransform;
};

}  // namespace presentation
