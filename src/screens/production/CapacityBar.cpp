/*
 * Paints a storage's fill ratio on a slider and colours the fill by band. Show reads the three
 * band colours once into a store shared by the engine's bars; SetValue then turns a ratio, as
 * computed by Fraction, into a band and a slider value. Show must come before the first SetValue:
 * the band is remembered, so a fill painted before the colours were loaded keeps that colour until
 * the band changes.
 */
#include "screens/production/CapacityBar.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"

namespace quorvanta {

namespace {

struct BarColors {
    bool loaded = false;
    platform::Color green, yellow, red;
};

// Shared by the bars of one engine; without an engine, by the process.
BarColors& Colors() {
    static BarColors outsideAnEngine;
    auto* engine = platform::Engine::TryCurrent();
    return engine ? engine->Service<BarColors>() : outsideAnEngine;
}

}  // namespace

void CapacityBar::Deserialize(platform::SceneFields& fields) {
    fields.Ref("progressBar", progressBar);
    fields.Ref("fillSprite", fillSprite);
}

void CapacityBar::Inject(kernel::DiContainer& container) { _colorLibrary = container.TryResolve<kernel::IColorLibrary>(); }

void CapacityBar::Show() {
    BarColors& colors = Colors();
    // Without a library the flag stays false, so a later Show can still load the colours.
    if (!colors.loaded && _colorLibrary) {
        colors.loaded = true;
        colors.green = _colorLibrary->GetAssociatedColor("capacityBarGreen");
        colors.yellow = _colorLibrary->GetAssociatedColor("capacityBarYellow");
        colors.red = _colorLibrary->GetAssociatedColor("capacityBarRed");
    }
    gameObject()->SetActive(true);
}

void CapacityBar::Hide() { gameObject()->SetActive(false); }

float CapacityBar::Fraction(double stored, double capacity) {
    // The negated test also turns away a capacity that is not a number.
    if (!(capacity > 0) || !std::isfinite(stored)) return 0;
    return static_cast<float>(stored / capacity);
}

CapacityBar::eMode CapacityBar::BandOf(float value) {
    if (value >= RED_BAR_PERCENTAGE) return eMode::RED;
    if (value >= YELLOW_BAR_PERCENTAGE) return eMode::YELLOW;
    return eMode::GREEN;
}

void CapacityBar::SetValue(float value) {
    if (!std::isfinite(value)) value = 0;  // a ratio over a zero capacity: an empty bar
    const eMode band = BandOf(value);
    // _mode starts as NONE, which BandOf does not return, so the first value is painted too.
    if (band != _mode) {
        _mode = band;
        const BarColors& colors = Colors();
        if (auto* fill = fillSprite.Get())
            fill->SetColor(band == eMode::RED ? colors.red : band == eMode::YELLOW ? colors.yellow : colors.green);
    }
    if (auto* bar = progressBar.Get()) bar->SetValue(value);
}

}  // namespace quorvanta
