/*
 * Builds two tween sequences for a button's frame and hands them to the button, which plays them.
 * Both depend on the rest colour, so setting that colour rebuilds the pair. Initialize runs its
 * body once and is called from each entry point, so Start, OnEnable and SetOriginalColor may come
 * in any order.
 */
#include "presentation/kit/QuorvantaButtonTween.h"

#include "kernel/di/InjectionSystem.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/UiTweens.h"

namespace presentation {

void QuorvantaButtonTween::Deserialize(platform::SceneFields& fields) {
    fields.Ref("button", button);
    fields.Ref("frame", frame);
    shouldColorTween = fields.Bool("shouldColorTween", shouldColorTween);
}

void QuorvantaButtonTween::Inject(kernel::DiContainer& container) {
    _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
}

void QuorvantaButtonTween::Initialize() {
    if (_isInitialized) return;
    // Set before the work below because SetOriginalColor calls back into Initialize; that nested
    // call then returns at once.
    _isInitialized = true;
    if (!_colorLibrary)
        if (auto container = kernel::InjectionSystem::Container())
            _colorLibrary = container->TryResolve<kernel::IColorLibrary>();
    if (!_isOriginalColorSet && frame) SetOriginalColor(frame->color);
}

void QuorvantaButtonTween::SetOriginalColor(const platform::Color& color) {
    _originalColor = color;
    // Marked before Initialize runs, so a colour given by a caller is not replaced by the frame's
    // own. Initialize must still precede the sequences, since the pressed one reads the colour
    // library it fetches.
    _isOriginalColorSet = true;
    Initialize();
    CreatePressedSequence();
    CreateReleasedSequence();
}

void QuorvantaButtonTween::CreatePressedSequence() {
    _pressedSequence.Kill();
    _pressedSequence = platform::Tweens::MakeSequence();
    if (auto* f = frame.Get()) {
        if (shouldColorTween) {
            // Without a library the factor is white, which leaves the rest colour as it is, so
            // only the scale changes.
            platform::Color pressed =
                (_colorLibrary ? _colorLibrary->GetAssociatedColor("buttonPressed") : platform::Color::White()) *
                _originalColor;
            pressed.a = _originalColor.a;
            _pressedSequence.Join(platform::UiTweens::ColorTo(f, pressed, TWEEN_DURATION));
        }
        _pressedSequence.Join(platform::UiTweens::ScaleTo(f->gameObject(), TWEEN_SCALE, TWEEN_DURATION));
    }
    // Kept after it ends so that the button can replay it, and paused so that it does not run on
    // creation.
    _pressedSequence.SetAutoKill(false);
    _pressedSequence.Pause();
    if (auto* b = button.Get()) b->SetPressedTween(_pressedSequence);
}

void QuorvantaButtonTween::CreateReleasedSequence() {
    _releasedSequence.Kill();
    _releasedSequence = platform::Tweens::MakeSequence();
    if (auto* f = frame.Get()) {
        if (shouldColorTween) _releasedSequence.Join(platform::UiTweens::ColorTo(f, _originalColor, TWEEN_DURATION));
        _releasedSequence.Join(platform::UiTweens::ScaleTo(f->gameObject(), {1, 1, 1}, TWEEN_DURATION));
    }
    _releasedSequence.SetAutoKill(false);
    _releasedSequence.Pause();
    if (auto* b = button.Get()) b->SetReleasedTween(_releasedSequence);
}

void QuorvantaButtonTween::Start() {
    Initialize();
    // With a frame, Initialize has already built both sequences; these two checks serve a button
    // without one, whose sequences stay empty.
    if (!_pressedSequence) CreatePressedSequence();
    if (!_releasedSequence) CreateReleasedSequence();
}

void QuorvantaButtonTween::OnEnable() {
    Initialize();
    auto* f = frame.Get();
    if (!f) return;
    // Returns to the rest look at once, so a button disabled in the middle of a press does not
    // come back tinted or shrunk.
    if (shouldColorTween) f->color = _originalColor;
    f->gameObject()->transform.localScale = {1, 1, 1};
}

}  // namespace presentation
