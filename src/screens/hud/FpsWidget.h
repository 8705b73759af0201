#pragma once
// Frames per second for development builds ("{0} FPS"): frames are counted
// over periods of 0.5 s of real time, and the count of the last period,
// doubled, is shown. Outside a development build it switches itself off.
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

namespace quorvanta {

class FpsWidget : public platform::Component {
public:
    static constexpr float fpsMeasurePeriod = 0.5f;
    static constexpr const char* display = "{0} FPS";

    platform::Ref<platform::Label> fpsLabel;

    void Deserialize(platform::SceneFields& fields) override;
    void Start() override;
    void Update() override;
    int currentFps() const { return m_CurrentFps; }

private:
    int m_FpsAccumulator = 0;
    double m_FpsNextPeriod = 0;
    int m_CurrentFps = 0;
};

}  // namespace quorvanta
