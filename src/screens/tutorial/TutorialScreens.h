#pragma once
// The four small screens of the tutorial steps, each a menu registered under
// its class name:
//
//   TutorialDialogMenu     a character's face and words, on the left or the right
//   TutorialGoalMenu       a goal title over a bar from 0 to 1
//   TutorialLoadingScreen  a full-screen cover (its look is scene content)
//   UITutorialArrowWidget  an arrow bouncing at an interface element
//
// The dialog keeps its side between uses; side, text and face are set apart,
// text and face going to the side set last.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "presentation/BasicMenu.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/QuorvantaBasicMenu.h"

namespace quorvanta {

class MusicSystem;

class TutorialDialogMenu : public presentation::QuorvantaBasicMenu {
public:
    static constexpr const char* kMenuName = "TutorialDialogMenu";
    enum class eType { MAYOR = 0, SCIENTIST = 1, ENGINEER = 2 };
    enum class side { LEFT = 0, RIGHT = 1 };
    static constexpr const char* kVoicePrefix = "voice_character_";

    std::shared_ptr<MusicSystem> _musicSystem;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;
    std::vector<platform::Ref<platform::Label>> dialogLabels;  // 0 left, 1 right
    std::vector<platform::Ref<platform::Image>> faceImages;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    // The back key does nothing while a character speaks.
    void OnNativeBackButtonClick() override {}

    void SetSide(side value);
    void SetText(const std::string& text);
    void PlaySound(const std::string& sound);
    void SetImage(eType face);
    side currentSide() const { return _side; }
    static const char* FaceSprite(eType face);

private:
    side _side = side::LEFT;
};

class TutorialGoalMenu : public presentation::QuorvantaBasicMenu {
public:
    static constexpr const char* kMenuName = "TutorialGoalMenu";

    platform::Ref<platform::Label> titleLabel;
    platform::Ref<platform::Slider> slider;

    void Deserialize(platform::SceneFields& fields) override;
    void OnNativeBackButtonClick() override {}
    void SetTitle(const std::string& text);
    void SetFillAmount(float fraction);
};

class TutorialLoadingScreen : public presentation::QuorvantaBasicMenu {
public:
    static constexpr const char* kMenuName = "TutorialLoadingScreen";
    void OnNativeBackButtonClick() override {}
};

// The arrow's outer rectangle is placed at the target and turned by the
// angle about the screen axis; the inner rectangle keeps the arrow at its
// authored distance from the target and the arrow bounces along its own X
// axis, both turned with the outer one. The UI draws no rotation, so the turn
// is applied to their offsets: the inner rectangle's authored offset and the
// bounce come out turned by the angle.
class UITutorialArrowWidget : public presentation::BasicMenu {
public:
    static constexpr const char* kMenuName = "UITutorialArrowWidget";
    static constexpr float TWEEN_DURATION = 0.5f;
    static constexpr float TWEEN_DISTANCE = 60;

    platform::Ref<platform::RectTransform> arrowOutTransform;
    platform::Ref<platform::RectTransform> arrowLocalTransform;
    platform::Ref<platform::RectTransform> arrowTransform;

    void Deserialize(platform::SceneFields& fields) override;
    void Awake() override;
    void OnDestroy() override;
    void OnInAnimationStart() override { ArrowShowStart(); }
    void OnNativeBackButtonClick() override {}

    // At an interface element (its pivot), in the widget's own space.
    void ShowArrow(platform::GameObject& target, float angle);
    void ShowArrow(platform::Vector3 localPosition, float angle);

    platform::Vector3 position() const { return _position; }
    float arrowAngle() const { return _arrowAngle; }
    // How far along its axis the arrow is now.
    float bounce() const { return _bounce; }

private:
    void ArrowShowStart();
    void PlaceArrow();

    platform::Sequence _sequence;
    bool _sequenceBuilt = false;
    platform::Vector3 _position;
    float _arrowAngle = 0;
    float _bounce = 0;
    platform::Vector2 _localOffset;  // the inner rectangle's, as authored
};

}  // namespace quorvanta

template <>
struct platform::EnumNames<quorvanta::TutorialDialogMenu::eType> {
    static constexpr std::array<std::string_view, 3> names{"MAYOR", "SCIENTIST", "ENGINEER"};
};

template <>
struct platform::EnumNames<quorvanta::TutorialDialogMenu::side> {
    static constexpr std::array<std::string_view, 2> names{"LEFT", "RIGHT"};
};
