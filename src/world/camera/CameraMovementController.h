#pragma once
// The map camera's panning: a swipe drags the ground point under the finger
// along with it, the camera coasts on after release, and it is kept at the
// zoom's distance from the ground point at the screen centre and pushed back
// inside the area between two marker objects, an area that shrinks as the
// player zooms out. Automatic moves bring a point of the map to the centre.
#include <array>
#include <optional>
#include <vector>

#include "platform/graphics/Camera.h"
#include "platform/input/CameraRays.h"
#include "platform/input/TouchGestures.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace quorvanta {

class CameraZoomController;

class CameraMovementController : public platform::Component {
public:
    enum class enumStatus { NONE = 0, SWIPE = 1, INTERTIA = 2, AUTOMOVE = 3 };
    enum class enumAxis { BOTH = 0, HORIZONTAL = 1, VERTICAL = 2 };

    platform::Ref<CameraZoomController> cameraZoom;
    enumStatus status = enumStatus::NONE;
    enumAxis Axis = enumAxis::BOTH;
    float inertia = 5;
    bool ListeningEvents = false;
    std::array<platform::Vector2, 2> touch2D{};
    std::array<platform::Vector3, 2> touch3D{};
    platform::Plane plane{{0, 1, 0}, 0};
    platform::Vector3 targetPosition;
    platform::Vector3 lastMove;
    platform::Ref<platform::GameObject> cameraBound1, cameraBound2;
    float horizontalMargin = 0;
    float depthMargin = 0;
    platform::Ref<platform::Camera> UICamera;
    std::vector<platform::Ref<platform::GameObject>> NonGUIObjects;
    bool lastSwipeStartOk = false;
    bool IsInitialized = false;

    platform::Camera* CurrentCamera() const { return currentCamera.Get(); }
    void SetCurrentCamera(platform::Camera* camera);

    void Deserialize(platform::SceneFields& fields) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The per-frame step with a given frame time.
    void Step(float deltaTime);

    void OnEnableFromTutorial() { StartListening(); }
    void OnDisableFromTutorial() { StopListening(); }
    void StartListening();
    void StopListening();

    platform::Vector3 SetCameraPosition(platform::Vector3 position);
    platform::Vector3 GetCorrectedCameraPosition(platform::Vector3 position);
    void RepositionCamera();
    void MoveTween(platform::Vector3 target, float seconds, bool limitAxis);
    void ApplyMovement(platform::Vector2 delta);
    bool CheckUI(platform::Vector2 screenPosition) const;
    void RefreshBounds();
    void IteratePosition(platform::Vector3 start, platform::Vector3 direction, bool testX, bool testY);
    bool IsValidPosition(bool testX, bool testY);

    // The area in the camera's own coordinates, as RefreshBounds last found it.
    platform::Vector3 lowerBound() const { return lower_; }
    platform::Vector3 upperBound() const { return upper_; }
    // The ground point under a screen point; none when the ray misses the ground.
    std::optional<platform::Vector3> GroundPoint(platform::Vector2 screenPoint) const;
    platform::Vector2 ScreenCentre() const;

    void OnSwipeStart(const platform::Gesture& gesture);
    void OnSwipe(const platform::Gesture& gesture);
    void OnSwipeEnd(const platform::Gesture& gesture);

private:
    platform::Vector3 CameraPosition() const;
    void PlaceCamera(platform::Vector3 position);
    float CameraDistance() const;
    void MoveTowardTarget(float deltaTime);

    platform::Ref<platform::Camera> currentCamera;
    platform::GameObject* currentCameraTransform = nullptr;
    platform::Vector3 lower_, upper_;
    int listeners_[3] = {0, 0, 0};
};

}  // namespace quorvanta
