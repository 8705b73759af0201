/*
 * Holds three independent components. The label copier returns the text of the first label
 * present, and the drag handler turns its target about y. The snapshot camera needs Awake first,
 * to size the texture and find the camera; TakeSnapshot then opens the exposure and Update closes
 * it once enough time has passed.
 */
#include "kernel/scenes/SceneUtilities.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Screen.h"

namespace kernel {

void CopyToClipboard::Deserialize(platform::SceneFields& fields) {
    fields.Ref("_textLabel", _textLabel);
    fields.Ref("_richTextLabel", _richTextLabel);
}

std::string CopyToClipboard::Copy() {
    if (auto* label = _textLabel.Get()) return label->text;
    if (auto* label = _richTextLabel.Get()) return label->text;
    return {};
}

void SnapshotCamera::Deserialize(platform::SceneFields& fields) {
    resolutionDownsampling = fields.Int("resolutionDownsampling", resolutionDownsampling);
    exposureTime = fields.Float("exposureTime", exposureTime);
    // The size stays 0 by 0 until Awake fills it in from the screen.
    if (std::string texture = fields.String("targetTexture"); !texture.empty())
        targetTexture = std::make_shared<platform::RenderTexture>(platform::RenderTexture{texture, 0, 0});
}

void SnapshotCamera::Awake() {
    if (_isInitialized) return;
    _isInitialized = true;
    if (!targetTexture) targetTexture = std::make_shared<platform::RenderTexture>();
    // Zero or a negative setting counts as 1, which keeps the division below valid.
    const int divisor = resolutionDownsampling > 0 ? resolutionDownsampling : 1;
    // Nearest integer, halves to even.
    targetTexture->width = static_cast<int>(std::nearbyint(platform::Screen::Current().width() / divisor));
    targetTexture->height = static_cast<int>(std::nearbyint(platform::Screen::Current().height() / divisor));
    _camera = gameObject()->GetComponent<platform::Camera>();
    if (_camera) {
        // The camera is switched on only for the length of a snapshot.
        _camera->SetEnabled(false);
        _camera->targetTexture = targetTexture;
    }
}

void SnapshotCamera::TakeSnapshot() {
    if (_camera) _camera->SetEnabled(true);
    // A call during an open exposure starts its time again from zero.
    _elapsedTime = 0;
    _isOpen = true;
}

void SnapshotCamera::Update() {
    if (!_isOpen) return;
    // Time is tested before it is added. With an exposure of 0.05 and frames of 0.02, three
    // updates add up to 0.06 and the fourth closes; with 0, the first update closes.
    if (_elapsedTime >= exposureTime) {
        if (_camera) _camera->SetEnabled(false);
        _isOpen = false;
    } else {
        _elapsedTime += platform::Engine::Current().deltaTime();
    }
}

void RotateTargetByTouch::Deserialize(platform::SceneFields& fields) {
    fields.Object("target", [this](platform::GameObject* o) { target = o; });
}

// Vertical movement is ignored; a delta of 10 to the right takes 10 from y.
void RotateTargetByTouch::OnDrag(const platform::PointerEventData& data) {
    // One degree per pixel; dragging right turns it the other way.
    if (auto* t = target.Get()) t->transform.localEulerAngles.y -= data.delta.x;
}

}  // namespace kernel
