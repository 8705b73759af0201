#pragma once
// The fill bar of the kitchen and shipping screens: how full a storage is,
// green up to three quarters, yellow from 0.75 and red from 0.9 of it. The
// value is stored / capacity and may pass 1 (the bar stays full); an empty
// or nonsensical ratio (zero capacity, not a number) shows an empty green bar.
#include <memory>

#include "kernel/extensions/ColorLibrary.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "kernel/di/DiContainer.h"

namespace quorvanta {

class CapacityBar : public platform::Component, public kernel::IInjectable {
public:
    enum class eMode { NONE = 0, GREEN = 1, YELLOW = 2, RED = 3 };
    static constexpr float YELLOW_BAR_PERCENTAGE = 0.75f;
    static constexpr float RED_BAR_PERCENTAGE = 0.9f;

    platform::Ref<platform::Slider> progressBar;
    platform::Ref<platform::Image> fillSprite;
    std::shared_ptr<kernel::IColorLibrary> _colorLibrary;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;

    void Show();
    void Hide();
    void SetValue(float value);
    // stored / capacity as SetValue takes it: 0 when the capacity is 0 or less.
    static float Fraction(double stored, double capacity);
    static eMode BandOf(float value);
    eMode mode() const { return _mode; }

private:
    eMode _mode = eMode::NONE;
};

}  // namespace quorvanta
