/*
 * Counts frames against a real-time deadline: Start sets the first one, and Update rewrites the
 * label when a deadline has passed.
 */
#include "screens/hud/FpsWidget.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/CompositeFormat.h"

namespace quorvanta {

void FpsWidget::Deserialize(platform::SceneFields& fields) { fields.Ref("fpsLabel", fpsLabel); }

void FpsWidget::Start() {
    m_FpsNextPeriod = platform::Engine::Current().realtimeSinceStartup() + fpsMeasurePeriod;
    if (!platform::Application::Current().isDevelopmentBuild) gameObject()->SetActive(false);
}

void FpsWidget::Update() {
    ++m_FpsAccumulator;
    const double now = platform::Engine::Current().realtimeSinceStartup();
    if (now <= m_FpsNextPeriod) return;
    // Stepping from the old deadline, not from now, keeps a late frame from shifting later
    // periods.
    m_FpsNextPeriod += fpsMeasurePeriod;
    // 31 frames in a period give 31 / 0.5 = 62.
    m_CurrentFps = static_cast<int>(m_FpsAccumulator / fpsMeasurePeriod);
    m_FpsAccumulator = 0;
    if (auto* l = fpsLabel.Get()) l->SetText(platform::Format(display, m_CurrentFps));
}

}  // namespace quorvanta
