/*
 * Fills and drives the tutorial's dialog, goal and arrow menus. Deserialize takes the scene
 * references, and the setters check them on use, so a missing one makes the call do nothing. The
 * dialog's text and face go to the side set last, so SetSide has to come before SetText and
 * SetImage. The arrow stores its position and angle first; ArrowShowStart then places the
 * rectangles and restarts one looping bounce, built on first use.
 */
#include "screens/tutorial/TutorialScreens.h"

#include <cmath>

#include "game/audio/MusicSystem.h"
#include "platform/assets/Asset.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"

namespace quorvanta {

void TutorialDialogMenu::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicMenu::Deserialize(fields);
    fields.RefList("dialogLabels", dialogLabels);
    fields.RefList("faceImages", faceImages);
}

// Both services are optional: without the music system PlaySound does nothing, and without the
// asset provider SetImage falls back to the bare sprite name.
void TutorialDialogMenu::Inject(kernel::DiContainer& container) {
    QuorvantaBasicMenu::Inject(container);
    _musicSystem = container.TryResolve<MusicSystem>();
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
}

void TutorialDialogMenu::SetSide(side value) {
    _side = value;
    const size_t shown = static_cast<size_t>(value);
    // The side's enum value is also its index in both lists, and this gives the opposite one:
    // RIGHT is 1, so (1 + 1) % 2 = 0, the left.
    const size_t other = (shown + 1) % 2;
    auto activate = [](auto& refs, size_t i, bool active) {
        if (i < refs.size())
            if (auto* c = refs[i].Get()) c->gameObject()->SetActive(active);
    };
    activate(faceImages, shown, true);
    activate(dialogLabels, shown, true);
    activate(faceImages, other, false);
    activate(dialogLabels, other, false);
}

// Writes only the current side's label; the hidden side keeps its old text until it is selected
// and written again.
void TutorialDialogMenu::SetText(const std::string& text) {
    const size_t i = static_cast<size_t>(_side);
    if (i < dialogLabels.size())
        if (auto* label = dialogLabels[i].Get()) label->SetText(text);
}

void TutorialDialogMenu::PlaySound(const std::string& sound) {
    if (!_musicSystem) return;
    _musicSystem->PlayUISound(sound, sound);
    _musicSystem->PlayCharacterVoice();
}

const char* TutorialDialogMenu::FaceSprite(eType face) {
    switch (face) {
        case eType::SCIENTIST: return "icon_scientific_face";
        case eType::ENGINEER: return "icon_engineer_face";
        // MAYOR has no case of its own and gets its face here, as would a value outside the enum.
        default: return "icon_fox_face";
    }
}

void TutorialDialogMenu::SetImage(eType face) {
    const size_t i = static_cast<size_t>(_side);
    platform::Image* image = i < faceImages.size() ? faceImages[i].Get() : nullptr;
    if (!image) return;
    const std::string name = FaceSprite(face);
    auto* sprite = _assetProvider ? _assetProvider->ProvideResourceByName<platform::Sprite>(name) : nullptr;
    // A sprite that was found passes on its own name; otherwise the requested name goes to the
    // image unresolved.
    image->SetSprite(sprite ? sprite->name() : name);
}

void TutorialGoalMenu::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicMenu::Deserialize(fields);
    fields.Ref("titleLabel", titleLabel);
    fields.Ref("slider", slider);
}

void TutorialGoalMenu::SetTitle(const std::string& text) {
    if (auto* label = titleLabel.Get()) label->SetText(text);
}

// The fraction is passed on unclamped, so the caller has to keep it between 0 and 1.
void TutorialGoalMenu::SetFillAmount(float fraction) {
    if (auto* bar = slider.Get()) bar->SetValue(fraction);
}

void UITutorialArrowWidget::Deserialize(platform::SceneFields& fields) {
    BasicMenu::Deserialize(fields);
    fields.Ref("arrowOutTransform", arrowOutTransform);
    fields.Ref("arrowLocalTransform", arrowLocalTransform);
    fields.Ref("arrowTransform", arrowTransform);
}

void UITutorialArrowWidget::Awake() {
    BasicMenu::Awake();
    // Has to be read before PlaceArrow first overwrites this position; read later, an already
    // turned offset would be turned again.
    if (platform::RectTransform* inner = arrowLocalTransform.Get()) _localOffset = inner->anchoredPosition;
}

void UITutorialArrowWidget::OnDestroy() {
    // The sequence loops without end and its callbacks hold this widget's pointer, so it has to be
    // killed before the widget goes.
    if (_sequenceBuilt) _sequence.Kill();
    BasicMenu::OnDestroy();
}

void UITutorialArrowWidget::ShowArrow(platform::GameObject& target, float angle) {
    platform::Vector2 screen = platform::RectTransform::FrameOf(target).origin;
    platform::Vector2 local = screen;
    // Without a rectangle of its own, the widget uses the screen point unconverted.
    if (auto* own = gameObject()->GetComponent<platform::RectTransform>()) local = own->ScreenToLocalPoint(screen);
    ShowArrow(platform::Vector3{local.x, local.y, 0}, angle);
}

void UITutorialArrowWidget::ShowArrow(platform::Vector3 localPosition, float angle) {
    _position = localPosition;
    _arrowAngle = angle;
    // Position and angle are stored above because ArrowShowStart reads them. A visible widget
    // restarts at once; a hidden one gets there through OnInAnimationStart.
    if (isVisible()) ArrowShowStart();
    else Show();
}

// The inner rectangle's offset and the bounce along the arrow's X axis, turned by the angle.
void UITutorialArrowWidget::PlaceArrow() {
    const float radians = _arrowAngle * 3.14159265f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    // Plain rotation about the origin: at 90 degrees c is 0 and s is 1, so a bounce of (60, 0)
    // becomes (0, 60).
    auto turned = [c, s](platform::Vector2 v) { return platform::Vector2{v.x * c - v.y * s, v.x * s + v.y * c}; };
    if (platform::RectTransform* inner = arrowLocalTransform.Get()) inner->anchoredPosition = turned(_localOffset);
    if (platform::RectTransform* arrow = arrowTransform.Get()) arrow->anchoredPosition = turned({_bounce, 0});
}

void UITutorialArrowWidget::ArrowShowStart() {
    if (!_sequenceBuilt) {
        _sequenceBuilt = true;
        auto set = [this](float x) {
            _bounce = x;
            PlaceArrow();
        };
        _sequence = platform::Tweens::MakeSequence();
        // Half a second out to 60, slowing towards the end, then half a second back to 0, speeding
        // up: one loop takes a second.
        _sequence.Append(platform::Tweens::To([this] { return _bounce; }, set, TWEEN_DISTANCE, TWEEN_DURATION)
                             .SetEase(platform::Ease::OutQuad));
        _sequence.Append(
            platform::Tweens::To([this] { return _bounce; }, set, 0, TWEEN_DURATION).SetEase(platform::Ease::InQuad));
        // With auto-kill off the sequence stays usable, so later shows can restart it instead of
        // building another.
        _sequence.SetLoops(-1).SetAutoKill(false).SetTarget(this);
        _sequence.Pause();
    }
    if (platform::RectTransform* out = arrowOutTransform.Get()) {
        out->anchoredPosition = {_position.x, _position.y};
        out->gameObject()->transform.localEulerAngles = {0, 0, _arrowAngle};
    }
    // Placed at once, so a new angle shows from the start position without waiting for the first
    // tween update.
    _bounce = 0;
    PlaceArrow();
    _sequence.Restart();
}

}  // namespace quorvanta
